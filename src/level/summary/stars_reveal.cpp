#include "level/summary/stars_reveal.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/sound_manager.h"

namespace zg {

using _02_Scripts::GameManager::SoundManager;

void StarsReveal::Play() {
  StopCoroutine(reveal_);
  reveal_ = {};
  HideAll();
  const int available = static_cast<int>(starsOn.size());
  if (stars < 0 || stars > available) {
    engine::Log::Warning("[StarsReveal] " + std::to_string(stars) + " stars asked of '" +
                         gameObject().name() + "', which shows 0 to " + std::to_string(available) +
                         "; showing " + std::to_string(std::clamp(stars, 0, available)));
  }
  const int count = std::clamp(static_cast<int>(stars), 0, available);
  if (count == 0) return;
  reveal_ = StartCoroutine(Reveal(count));
}

engine::Routine StarsReveal::Reveal(int count) {
  for (int i = 0; i < count; ++i) {
    co_await engine::WaitForSecondsRealtime{i == 0 ? delay : interval};
    if (starsOn[i]) starsOn[i]->SetActive(true);
    if (!effects.empty()) {
      const std::string& effect = effects[std::min<std::size_t>(i, effects.size() - 1)];
      if (auto* sound = SoundManager::Instance()) sound->PlayGUIEffect(effect);
    }
  }
  reveal_ = {};
}

int StarsReveal::litCount() const {
  return static_cast<int>(std::count_if(
      starsOn.begin(), starsOn.end(), [](const auto& star) { return star && star->activeSelf(); }));
}

void StarsReveal::HideAll() {
  for (const auto& star : starsOn) {
    if (star) star->SetActive(false);
  }
}

// The routine ends with the object; a reveal cut short starts again at the next Play.
void StarsReveal::OnDisable() {
  reveal_ = {};
}

ZG_REGISTER_COMPONENT(StarsReveal);

}  // namespace zg
