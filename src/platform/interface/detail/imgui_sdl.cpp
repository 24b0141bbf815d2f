#include "platform/interface/detail/imgui_sdl.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/log.h"

namespace zg::engine {

void ImGuiSdlRenderer::Prepare(SDL_Renderer* renderer) {
  if (renderer_ == renderer && font_ != nullptr) return;
  // A texture made for another renderer went (or goes) with it.
  font_ = nullptr;
  renderer_ = renderer;
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int w = 0;
  int h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  font_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (font_ == nullptr) {
    Log::Warningf("The development panels have no letters: {}", SDL_GetError());
  } else {
    SDL_UpdateTexture(font_, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(font_, SDL_ScaleModeLinear);
  }
  io.Fonts->SetTexID(static_cast<ImTextureID>(font_));
}

int ImGuiSdlRenderer::Render(const ImDrawData& data, SDL_Renderer* renderer) {
  int triangles = 0;
  SDL_Rect oldClip;
  SDL_RenderGetClipRect(renderer, &oldClip);
  const bool hadClip = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    const ImDrawVert* vertices = list->VtxBuffer.Data;
    const ImDrawIdx* indices = list->IdxBuffer.Data;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr) continue;  // the panels use none
      const float x0 = std::max(cmd.ClipRect.x - data.DisplayPos.x, 0.0f);
      const float y0 = std::max(cmd.ClipRect.y - data.DisplayPos.y, 0.0f);
      const float x1 = std::min(cmd.ClipRect.z - data.DisplayPos.x, data.DisplaySize.x);
      const float y1 = std::min(cmd.ClipRect.w - data.DisplayPos.y, data.DisplaySize.y);
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0),
                          static_cast<int>(std::lround(x1 - x0)),
                          static_cast<int>(std::lround(y1 - y0))};
      SDL_RenderSetClipRect(renderer, &clip);
      const ImDrawVert* first = vertices + cmd.VtxOffset;
      const auto* bytes = reinterpret_cast<const char*>(first);
      const auto* xy = reinterpret_cast<const float*>(bytes + offsetof(ImDrawVert, pos));
      const auto* uv = reinterpret_cast<const float*>(bytes + offsetof(ImDrawVert, uv));
      // ImGui's colours are R, G, B, A bytes in memory order, as SDL_Color is.
      const auto* colour = reinterpret_cast<const SDL_Color*>(bytes + offsetof(ImDrawVert, col));
      const int stride = static_cast<int>(sizeof(ImDrawVert));
      SDL_RenderGeometryRaw(
          renderer, static_cast<SDL_Texture*>(cmd.GetTexID()), xy, stride, colour, stride, uv,
          stride, list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), indices + cmd.IdxOffset,
          static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
      triangles += static_cast<int>(cmd.ElemCount / 3);
    }
  }
  SDL_RenderSetClipRect(renderer, hadClip ? &oldClip : nullptr);
  return triangles;
}

}  // namespace zg::engine
