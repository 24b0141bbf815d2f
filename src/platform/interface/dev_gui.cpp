#include "platform/interface/dev_gui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/input.h"
#include "platform/interface/detail/imgui_sdl.h"
#include "platform/interface/ui_system.h"
#include "platform/rendering/detail/display_sdl.h"
#include "platform/rendering/detail/fonts.h"
#include "platform/rendering/display.h"

namespace zg::engine {

namespace {

constexpr float kFontPixels = 16.0f;
constexpr Vector2 kFallbackScreen{1280.0f, 720.0f};

// The keys a text field and the panels' navigation use, by the engine's key codes.
constexpr std::array<std::pair<ImGuiKey, KeyCode>, 11> kKeys{{
    {ImGuiKey_Tab, KeyCode::Tab},
    {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow},
    {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow},
    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_A, KeyCode::A},
    {ImGuiKey_C, KeyCode::C},
}};

enum class Scope { Window, Scroll };

}  // namespace

class DevGui::Impl {
 public:
  Impl() : context(ImGui::CreateContext()) {
    Use();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // panels are placed by code; nothing is written to the disk
    io.LogFilename = nullptr;
    io.BackendPlatformName = "zoble-gixo";
    io.BackendRendererName = "zoble-gixo SDL renderer";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    for (const auto& [imguiKey, key] : kKeys) io.KeyMap[imguiKey] = static_cast<int>(key);
    std::error_code ec;
    const std::filesystem::path face = Fonts::File(false);
    if (std::filesystem::is_regular_file(face, ec)) {
      io.Fonts->AddFontFromFileTTF(face.string().c_str(), kFontPixels);
    } else {
      io.Fonts->AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int w = 0;
    int h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // builds the atlas; NewFrame needs it
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.FrameRounding = 3.0f;
  }
  ~Impl() { ImGui::DestroyContext(context); }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  void Use() const { ImGui::SetCurrentContext(context); }

  // Closes what a tool left open, so the frame can end (ImGui stops on unbalanced scopes).
  void CloseScopes() {
    if (!scopes.empty() && !warnedScopes) {
      warnedScopes = true;
      Log::Warningf("A development panel left {} window(s) or scroll region(s) open; closed them",
                    scopes.size());
    }
    while (!scopes.empty()) {
      if (scopes.back() == Scope::Window) {
        ImGui::End();
      } else {
        ImGui::EndChild();
      }
      scopes.pop_back();
    }
  }

  void CloseFrame() {
    if (!frameOpen) return;
    Use();
    CloseScopes();
    ImGui::EndFrame();
    frameOpen = false;
  }

  // The frame's panels into the picture.
  void Render(SDL_Renderer* renderer) {
    Use();
    CloseScopes();
    ImGui::Render();
    frameOpen = false;
    sdl.Prepare(renderer);
    const ImDrawData* data = ImGui::GetDrawData();
    triangles = data != nullptr ? sdl.Render(*data, renderer) : 0;
  }

  ImGuiContext* context;
  bool frameOpen = false;
  bool warnedScopes = false;
  std::vector<Scope> scopes;
  ImGuiSdlRenderer sdl;
  long displayFramesSeen = 0;
  bool waitingForDisplay = false;
  int triangles = 0;
};

DevGui& DevGui::Of(Engine& engine) {
  if (DevGui* gui = Find(engine)) return *gui;
  // Panels go over the world and the interface: those come first in the systems.
  InterfaceSystem::Of(engine);
  auto gui = std::make_shared<DevGui>();
  gui->engine_ = &engine;
  if (const Display* d = engine.GetSystem<Display>())
    gui->impl_->displayFramesSeen = d->framesDrawn();
  DevGui& ref = *gui;
  engine.AddSystem(std::move(gui));
  return ref;
}

DevGui* DevGui::Find(const Engine& engine) {
  return engine.GetSystem<DevGui>();
}

DevGui::DevGui() : impl_(std::make_unique<Impl>()) {}
DevGui::~DevGui() = default;

void DevGui::BeginFrame() {
  if (engine_ == nullptr) return;
  Impl& d = *impl_;
  d.CloseFrame();
  d.Use();
  ImGuiIO& io = ImGui::GetIO();
  Vector2 screen = kFallbackScreen;
  if (const Display* display = engine_->GetSystem<Display>()) {
    if (display->width() > 0 && display->height() > 0) {
      screen = {static_cast<float>(display->width()), static_cast<float>(display->height())};
    }
    // The letters' texture before any widget: text drawn in this frame refers to it.
    d.sdl.Prepare(DisplayRenderer(*display));
  }
  io.DisplaySize = ImVec2(screen.x, screen.y);
  io.DeltaTime = std::max(engine_->time().unscaledDeltaTime, 1.0f / 1000.0f);
  const InputState& input = engine_->input();
  const Vector2 mouse = input.mousePosition();
  io.MousePos = ImVec2(mouse.x, mouse.y);
  io.MouseDown[0] = input.GetMouseButton(MouseButton::Left);
  io.MouseDown[1] = input.GetMouseButton(MouseButton::Right);
  io.MouseDown[2] = input.GetMouseButton(MouseButton::Middle);
  io.MouseWheel = input.mouseWheel();
  for (const auto& [imguiKey, key] : kKeys) {
    io.KeysDown[static_cast<int>(key)] = input.GetKey(key);
  }
  if (!input.typedText().empty()) io.AddInputCharactersUTF8(input.typedText().c_str());
  ImGui::NewFrame();
  d.frameOpen = true;
}

void DevGui::Draw() {
  if (engine_ == nullptr || !impl_->frameOpen) return;
  Display* display = engine_->GetSystem<Display>();
  if (display == nullptr) return;  // EndFrame closes the frame
  if (display->framesDrawn() == impl_->displayFramesSeen) {
    // The display has not cleared this frame's picture yet: it comes after us.
    impl_->waitingForDisplay = true;
    return;
  }
  impl_->displayFramesSeen = display->framesDrawn();
  impl_->Render(DisplayRenderer(*display));
}

void DevGui::EndFrame() {
  if (engine_ == nullptr) return;
  if (impl_->waitingForDisplay) {
    impl_->waitingForDisplay = false;
    Display* display = engine_->GetSystem<Display>();
    if (display != nullptr && display->framesDrawn() != impl_->displayFramesSeen) {
      impl_->displayFramesSeen = display->framesDrawn();
      impl_->Render(DisplayRenderer(*display));
    }
  }
  impl_->CloseFrame();
}

DevGui::Impl* DevGui::OpenFrame() {
  Engine* engine = Engine::TryCurrent();
  if (engine == nullptr) return nullptr;
  DevGui* gui = Find(*engine);
  if (gui == nullptr || !gui->impl_->frameOpen) return nullptr;
  gui->impl_->Use();
  return gui->impl_.get();
}

bool DevGui::BeginWindow(std::string_view title, Vector2 position, Vector2 size, bool titleBar) {
  Impl* d = OpenFrame();
  if (d == nullptr) return false;
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (!titleBar) flags |= ImGuiWindowFlags_NoTitleBar;
  ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_Always);
  if (size.x > 0.0f && size.y > 0.0f) {
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_Always);
  } else {
    flags |= ImGuiWindowFlags_AlwaysAutoResize;
  }
  const std::string name(title);
  d->scopes.push_back(Scope::Window);
  return ImGui::Begin(name.c_str(), nullptr, flags);
}

void DevGui::EndWindow() {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty() || d->scopes.back() != Scope::Window) return;
  d->scopes.pop_back();
  ImGui::End();
}

void DevGui::BeginScroll(std::string_view id, Vector2 size) {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty()) return;  // a scroll region lives inside a window
  const std::string name(id);
  d->scopes.push_back(Scope::Scroll);
  ImGui::BeginChild(name.c_str(), ImVec2(size.x, size.y), true);
}

void DevGui::EndScroll() {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty() || d->scopes.back() != Scope::Scroll) return;
  d->scopes.pop_back();
  ImGui::EndChild();
}

bool DevGui::Button(std::string_view label, bool highlighted) {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty()) return false;
  const std::string text(label);
  if (highlighted) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.85f, 0.55f, 0.15f, 1.0f));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.95f, 0.65f, 0.25f, 1.0f));
  }
  const bool clicked = ImGui::Button(text.c_str());
  if (highlighted) ImGui::PopStyleColor(2);
  return clicked;
}

void DevGui::Text(std::string_view text) {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty()) return;
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

bool DevGui::InputText(std::string_view label, std::string& value) {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty()) return false;
  const std::string text(label);
  return ImGui::InputText(text.c_str(), &value);
}

void DevGui::SameLine() {
  Impl* d = OpenFrame();
  if (d == nullptr || d->scopes.empty()) return;
  ImGui::SameLine();
}

bool DevGui::PointerOverPanel() {
  Impl* d = OpenFrame();
  return d != nullptr && ImGui::GetIO().WantCaptureMouse;
}

bool DevGui::TypingInPanel() {
  Impl* d = OpenFrame();
  return d != nullptr && ImGui::GetIO().WantTextInput;
}

int DevGui::lastDrawnTriangles() const {
  return impl_->triangles;
}

}  // namespace zg::engine
