// Game code may not reach a detail header.
#include "platform/x/detail/e.h"
