// DevGui: immediate-mode panels for development tools (the level editor), drawn over the game.
// Dear ImGui does the work underneath; this header is all the game sees of it.
//
// Immediate mode: a tool calls the widgets every frame from its Update or LateUpdate, and a
// widget's answer is that frame's ("Button returns true in the frame it was clicked"). There is
// no state to keep in the scene: what is not called in a frame is not shown.
//
// The system is made on first use (DevGui::Of) and appended to the engine's systems after the
// interface, which it makes sure exists first, so panels are drawn over everything. Per frame:
//   BeginFrame  hands the frame's mouse (position, buttons, wheel), keys and typed text to the
//               panels and opens the frame: widgets may be called from here on;
//   Draw        closes the frame and draws the panels into the display's picture (after the
//               display's clear, also when the display comes later in the systems);
//   EndFrame    closes a frame that was not drawn (headless runs without a screenshot).
// A widget called while no frame is open (in the frame the system was made) does nothing and
// answers false. Everything counts the engine's frames and unscaled frame time, so headless runs
// repeat; nothing is written to the disk (no layout file).
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace zg::engine {

class DevGui final : public EngineSystem {
 public:
  class Impl;

  // The engine's panel system, added to it when it has none.
  static DevGui& Of(Engine& engine);
  static DevGui* Find(const Engine& engine);

  DevGui();
  ~DevGui() override;
  DevGui(const DevGui&) = delete;
  DevGui& operator=(const DevGui&) = delete;

  void BeginFrame() override;
  void Draw() override;
  void EndFrame() override;

  // The widgets of the current engine's panels. Positions and sizes are picture pixels.
  //
  // A window at a fixed place; `size` 0 on an axis fits the content. Returns whether its
  // content is shown (call EndWindow either way). `titleBar` false leaves the title out.
  static bool BeginWindow(std::string_view title, Vector2 position, Vector2 size,
                          bool titleBar = true);
  static void EndWindow();
  // A framed region of a fixed size that scrolls what is put into it.
  static void BeginScroll(std::string_view id, Vector2 size);
  static void EndScroll();
  // A button; `highlighted` draws it as chosen. True in the frame it was clicked. Text after
  // "##" in a label is not shown: it tells apart widgets of one window that show the same text.
  static bool Button(std::string_view label, bool highlighted = false);
  static void Text(std::string_view text);
  // A one-line text field editing `value`; true in a frame it changed.
  static bool InputText(std::string_view label, std::string& value);
  // Puts the next widget on the same line as the last.
  static void SameLine();

  // Whether the mouse is over a panel (or a panel holds it, as while a button is pressed): a
  // tool then leaves the click to the panel.
  static bool PointerOverPanel();
  // Whether a text field has the keyboard.
  static bool TypingInPanel();

  // Triangles drawn in the last drawn frame (tests: whether the panels reached the picture).
  int lastDrawnTriangles() const;

 private:
  // The current engine's panels with an open frame, made current for ImGui; null otherwise.
  static Impl* OpenFrame();

  std::unique_ptr<Impl> impl_;
  Engine* engine_ = nullptr;
};

}  // namespace zg::engine
