// The page around the game in the browser (detail/page_web.cpp): its back gesture and back
// button reach the game as a phone's back button does, an SDL key event of SDL_SCANCODE_AC_BACK,
// which DesktopInput reads as Escape. On the desktop there is no page (detail/page.cpp).
#pragma once

namespace zg::engine::detail {

// Called once the game reads its devices: from then on the page may hand it the back button.
void ConnectPage();

}  // namespace zg::engine::detail
