// The engine's sources may use its detail headers and the libraries.
#include "platform/x/detail/e.h"
#include <SDL.h>
