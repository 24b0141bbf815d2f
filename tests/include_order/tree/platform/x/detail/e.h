// A header that includes a library directly.
#pragma once
#include <SDL.h>
