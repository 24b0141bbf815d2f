// Against the order: low may not include high, however the path is written.
#include "high/b.h"
#include <high/b.h>
#include "low/../high/b.h"
