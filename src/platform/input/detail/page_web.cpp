// The browser's back gesture and back button (web/phone.js turns them into calls of
// zg_page_back) become the press and release of a phone's back button, queued with SDL's events,
// so the game reads them in its next frame where it reads the keys.
#include <SDL.h>
#include <emscripten/emscripten.h>

#include "platform/input/detail/page.h"

extern "C" EMSCRIPTEN_KEEPALIVE void zg_page_back() {
  for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
  }
}

namespace zg::engine::detail {

void ConnectPage() {
  EM_ASM({
    if (Module.zgPageConnected) Module.zgPageConnected();
  });
}

}  // namespace zg::engine::detail
