// A file that is not there.
#include "low/missing.h"
