// Against the order: low may not include high.
#include "high/b.h"
