#include "platform/rendering/display.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/log.h"
#include "platform/rendering/detail/display_sdl.h"

namespace zg::engine {

class Display::Impl {
 public:
  ~Impl() {
    if (lastFrame != nullptr) SDL_FreeSurface(lastFrame);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (target != nullptr) SDL_FreeSurface(target);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Engine* engine = nullptr;
  DisplayOptions options;
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* target = nullptr;     // headless: what the software renderer draws into
  SDL_Surface* lastFrame = nullptr;  // window: the last frame read back, when one is kept
  bool drewThisFrame = false;
  long framesDrawn = 0;
  std::filesystem::path pendingScreenshot;

  // Whether the engine draws when no screenshot is pending.
  bool DrawsEveryFrame() const { return !options.headless || options.keepLastFrame; }

  // Window: copies what was drawn this frame (before it is presented) into lastFrame.
  bool ReadBack() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return false;
    if (lastFrame == nullptr || lastFrame->w != w || lastFrame->h != h) {
      if (lastFrame != nullptr) SDL_FreeSurface(lastFrame);
      lastFrame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      if (lastFrame == nullptr) return false;
    }
    return SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, lastFrame->pixels,
                                lastFrame->pitch) == 0;
  }

  bool Write(const std::filesystem::path& file) {
    if (framesDrawn == 0) {
      Log::Errorf("Could not write the screenshot '{}': no frame was drawn", file.string());
      return false;
    }
    SDL_Surface* picture = target;
    if (window != nullptr) {
      if (lastFrame == nullptr && !ReadBack()) {
        Log::Errorf("Could not write the screenshot '{}': {}", file.string(), SDL_GetError());
        return false;
      }
      picture = lastFrame;
    }
    if (IMG_SavePNG(picture, file.string().c_str()) != 0) {
      Log::Errorf("Could not write the screenshot '{}': {}", file.string(), SDL_GetError());
      return false;
    }
    Log::Infof("Screenshot written to '{}'", file.string());
    return true;
  }
};

namespace {

// Names OpenGL drivers that rasterise on the processor give as their renderer.
bool SoftwareGl(const char* name) {
  if (name == nullptr) return false;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

// Whether the machine shows a GPU at all: on Linux every GPU driver has a render node in
// /dev/dri. Without one, an accelerated renderer could only be a software GL, and making it just
// to find that out would load it (threads and tens of MiB).
bool MayHaveGpu() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

// The GL renderer's name of the current context, or null when the renderer is not a GL one.
const char* GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) return nullptr;
  if (std::strncmp(info.name, "opengl", 6) != 0) return nullptr;
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get == nullptr) return nullptr;
  constexpr unsigned int kGlRenderer = 0x1F01;
  return reinterpret_cast<const char*>(get(kGlRenderer));
}

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<Display> Display::Open(Engine& engine, const DisplayOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->engine = &engine;
  impl->options = options;
  const int w = std::max(1, options.width);
  const int h = std::max(1, options.height);
  if (options.headless) {
    // ARGB, as most windows are: SDL's software blitters blend into it about twice as fast as
    // into an ABGR picture. Reading the picture back converts it to RGBA bytes.
    impl->target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->target != nullptr) impl->renderer = SDL_CreateSoftwareRenderer(impl->target);
    if (impl->renderer == nullptr) {
      Log::Errorf("Could not make the off-screen picture: {}", SDL_GetError());
      return nullptr;
    }
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Errorf("Could not start the video system: {} (--headless runs without a window)",
                  SDL_GetError());
      return nullptr;
    }
    impl->videoStarted = true;
    impl->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl->window == nullptr) {
      Log::Errorf("Could not open the window: {}", SDL_GetError());
      return nullptr;
    }
    using Choice = DisplayOptions::RendererChoice;
    const bool gpu = options.renderer != Choice::Auto || MayHaveGpu();
    if (!gpu) Log::Info("No GPU on this machine; drawing with SDL's software renderer");
    if (options.renderer != Choice::Software && gpu) {
      impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
      if (impl->renderer == nullptr) {
        Log::Warningf("No accelerated renderer ({}); drawing in software", SDL_GetError());
      } else if (const char* gl = GlRendererName(impl->renderer);
                 options.renderer == Choice::Auto && SoftwareGl(gl)) {
        Log::Infof(
            "The accelerated renderer is a software GL ({}); drawing with SDL's software "
            "renderer instead (--renderer accelerated keeps it)",
            gl);
        SDL_DestroyRenderer(impl->renderer);
        impl->renderer = nullptr;
      }
    }
    if (impl->renderer == nullptr) {
      // The window's own shared-memory picture: without this SDL makes a hidden GL context to
      // decide how to show a software picture, which loads the GL driver for nothing.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer != nullptr) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(impl->renderer, &info);
      const char* gl = GlRendererName(impl->renderer);
      Log::Infof("Drawing with the {} renderer{}{}", info.name != nullptr ? info.name : "?",
                 gl != nullptr ? " on " : "", gl != nullptr ? gl : "");
    }
    if (impl->renderer == nullptr) {
      Log::Errorf("Could not make a renderer for the window: {}", SDL_GetError());
      return nullptr;
    }
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  engine.drawingEnabled = impl->DrawsEveryFrame();
  return std::make_shared<Display>(std::move(impl));
}

Display::Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Display::~Display() = default;

void Display::Draw() {
  Impl& d = *impl_;
  SDL_SetRenderDrawColor(d.renderer, Channel(background.r), Channel(background.g),
                         Channel(background.b), Channel(background.a));
  SDL_RenderClear(d.renderer);
  d.drewThisFrame = true;
  ++d.framesDrawn;
}

void Display::EndFrame() {
  Impl& d = *impl_;
  if (d.drewThisFrame) {
    d.drewThisFrame = false;
    if (d.window != nullptr) {
      if ((d.options.keepLastFrame || !d.pendingScreenshot.empty()) && !d.ReadBack()) {
        Log::Warningf("Could not read the frame back: {}", SDL_GetError());
      }
    }
    // Headless this only flushes the software renderer's queue into the surface.
    SDL_RenderPresent(d.renderer);
    if (!d.pendingScreenshot.empty()) {
      d.Write(d.pendingScreenshot);
      d.pendingScreenshot.clear();
    }
  }
  d.engine->drawingEnabled = d.DrawsEveryFrame() || !d.pendingScreenshot.empty();
}

bool Display::SaveScreenshot(const std::filesystem::path& file) {
  return impl_->Write(file);
}

void Display::RequestScreenshot(const std::filesystem::path& file) {
  if (!impl_->pendingScreenshot.empty() && impl_->pendingScreenshot != file) {
    Log::Warningf("Screenshot '{}' replaced by '{}' before it was drawn",
                  impl_->pendingScreenshot.string(), file.string());
  }
  impl_->pendingScreenshot = file;
  impl_->engine->drawingEnabled = true;
}

void Display::ToggleFullscreen() {
  SDL_Window* window = impl_->window;
  if (window == nullptr) return;
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warningf("Could not switch full screen: {}", SDL_GetError());
  }
}

bool Display::headless() const {
  return impl_->window == nullptr;
}

int Display::width() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return w;
}

int Display::height() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return h;
}

Vector2 Display::WindowToPixels(Vector2 windowPosition) const {
  if (impl_->window == nullptr) return windowPosition;
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  if (ww <= 0 || wh <= 0) return windowPosition;
  return {windowPosition.x * static_cast<float>(width()) / static_cast<float>(ww),
          windowPosition.y * static_cast<float>(height()) / static_cast<float>(wh)};
}

long Display::framesDrawn() const {
  return impl_->framesDrawn;
}

SDL_Renderer* DisplayRenderer(const Display& display) {
  return display.impl().renderer;
}
SDL_Window* DisplayWindow(const Display& display) {
  return display.impl().window;
}
Uint32 DisplayPixelFormat(const Display& display) {
  const Display::Impl& d = display.impl();
  if (d.target != nullptr) return d.target->format->format;
  const Uint32 format = d.window != nullptr ? SDL_GetWindowPixelFormat(d.window)
                                            : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
  // Only formats with an alpha channel, or of the same layout with one added.
  switch (format) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888:
      return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    default:
      return SDL_PIXELFORMAT_RGBA32;
  }
}

}  // namespace zg::engine
