// Only the engine includes SDL.
#include <SDL.h>
#include <vector>
