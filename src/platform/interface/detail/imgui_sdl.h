// Dear ImGui's output on the engine's SDL renderer: the letters' texture and the triangles of a
// frame's panels. Engine layer only (it talks SDL and ImGui); the game reaches the panels
// through platform/interface/dev_gui.h.
//
// ImGui hands over triangles with a texture (the font atlas, or none) and a clip rectangle per
// draw command; each command is one SDL_RenderGeometryRaw call, which every SDL renderer has
// (also the software one of headless runs), so panels look the same in a window and in a
// headless screenshot. The letters' texture belongs to the renderer it was made with, which
// frees it when it goes (the display may go before the panels).
#pragma once

#include <SDL.h>
#include <imgui.h>

namespace zg::engine {

class ImGuiSdlRenderer {
 public:
  ImGuiSdlRenderer() = default;
  ImGuiSdlRenderer(const ImGuiSdlRenderer&) = delete;
  ImGuiSdlRenderer& operator=(const ImGuiSdlRenderer&) = delete;

  // Makes the current context's font atlas a texture of `renderer` (once per renderer) and gives
  // the atlas its id. Before the frame's widgets: the text they draw refers to it.
  void Prepare(SDL_Renderer* renderer);
  // Draws the panels; returns the triangles drawn. The renderer's clip is as it was afterwards.
  int Render(const ImDrawData& data, SDL_Renderer* renderer);

 private:
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* font_ = nullptr;
};

}  // namespace zg::engine
