/*
 * Hands out switched-on section roots and takes them back. Being inactive is the only mark of a
 * free section: Pop scans for inactive roots, and Push merely switches one off. The list therefore
 * holds sections in use as well as free ones.
 */
#include "runner/section_pool.h"

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/scene_loader.h"
#include "runner/runner_random.h"

namespace zg::_02_Scripts::Runner {

engine::GameObject* SectionPool::Pop() {
  // Sections destroyed from outside (never by the runner itself) are forgotten, so a dead one
  // is never handed out.
  std::erase_if(availableChunks, [](const engine::Ref<engine::GameObject>& s) { return !s; });
  std::vector<engine::GameObject*> free;
  for (const auto& section : availableChunks) {
    if (!section->activeInHierarchy()) free.push_back(section.get());
  }
  if (!free.empty()) {
    // Range includes both ends, hence size - 1: with 3 free sections it rolls 0 to 2.
    engine::GameObject* picked = free[RunnerRandom::Range(0, static_cast<int>(free.size()) - 1)];
    // Switching it on also marks it as taken for the next Pop.
    picked->SetActive(true);
    return picked;
  }
  if (prefabs.empty()) {
    engine::Log::Error("[SectionPool] " + gameObject().name() +
                       ": no section templates in 'prefabs' and no free section");
    return nullptr;
  }
  const engine::TemplateRef& source =
      prefabs[RunnerRandom::Range(0, static_cast<int>(prefabs.size()) - 1)];
  engine::GameObject* made = engine::Instantiate(source);
  if (made == nullptr) {
    engine::Log::Error("[SectionPool] " + gameObject().name() + ": section template '" +
                       source.name + "' could not be made");
    return nullptr;
  }
  // Listed once, when made; a section coming back through Push needs no second entry.
  availableChunks.emplace_back(made);
  made->SetActive(true);
  return made;
}

void SectionPool::Push(engine::GameObject& root) {
  root.SetActive(false);
}

ZG_REGISTER_COMPONENT(SectionPool);

}  // namespace zg::_02_Scripts::Runner
