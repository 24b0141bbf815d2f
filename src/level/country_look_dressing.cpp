#include "level/country_look_dressing.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/country_looks.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/log.h"
#include "platform/core/assets.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"

namespace zg {

namespace {

constexpr float kBackdropDepth = 60.0f;  // behind everything a level places
constexpr float kDesignSize = 5.0f;      // the camera's half-height the backdrops are drawn for

engine::Color ColourOf(const std::string& text) {
  const auto channel = [&](std::size_t at) {
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
  };
  return {channel(1), channel(3), channel(5), 1.0f};
}

}  // namespace

void CountryLookDressing::Awake() {
  namespace Content = _02_Scripts::GameManager::Tables::Content;
  const Content::CountryLook* look = Content::CurrentLook();
  if (look == nullptr) return;
  engine::Log::Infof("[CountryLookDressing] The level is dressed in the look '{}'",
                     look->sprites.name);
  if (levelCamera && !look->sky.empty()) levelCamera->backgroundColor = ColourOf(look->sky);
  if (music && !look->music.empty()) {
    if (auto clip = engine::AudioClip::Load(look->music)) music->clip = clip;
  }
  if (levelCamera && !look->backdrop.empty()) {
    const engine::ObjectTemplate* source = engine::Assets::Template(look->backdrop);
    if (source == nullptr) {
      engine::Log::Errorf(
          "[CountryLookDressing] The look '{}' names no template '{}'; the level "
          "has no backdrop",
          look->sprites.name, look->backdrop);
      return;
    }
    engine::GameObject* made = engine::Instantiate(*source, &levelCamera->transform());
    if (made != nullptr) {
      made->transform().set_localPosition({0.0f, 0.0f, kBackdropDepth});
      backdrop_ = engine::Ref<engine::GameObject>(made);
    }
  }
}

void CountryLookDressing::LateUpdate() {
  if (!backdrop_ || !levelCamera) return;
  const float size = levelCamera->orthographicSize;
  const float scale = std::isfinite(size) && size > 0.0f ? size / kDesignSize : 1.0f;
  backdrop_->transform().set_localScale({scale, scale, 1.0f});
}

ZG_REGISTER_COMPONENT(CountryLookDressing);

}  // namespace zg
