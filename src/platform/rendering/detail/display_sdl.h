// The SDL side of the display, for drawing code inside the engine layer only.
#pragma once

#include <SDL.h>

#include "platform/rendering/display.h"

namespace zg::engine {

// The renderer everything is drawn with: the window's, or headless the software renderer of the
// off-screen surface. Valid for the display's lifetime.
SDL_Renderer* DisplayRenderer(const Display& display);
// The window, or null when headless.
SDL_Window* DisplayWindow(const Display& display);
// The pixel format of the picture drawn into (textures in it blit without conversion).
Uint32 DisplayPixelFormat(const Display& display);

}  // namespace zg::engine
