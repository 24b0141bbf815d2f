/*
 * Keeps a fixed ring of sections under an endlessly running dog. Start checks the depths, sizes
 * the ring, lays the first sections and then registers for section entries; each valid entry moves
 * the current index and refills one slot ahead. CreateNewSection does all placing, both for the
 * first track and for refills, and depends on the left slot being filled first.
 */
#include "runner/runner_level_creator.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "runner/runner_event_manager.h"
#include "runner/runner_level_controller.h"
#include "runner/section_pool.h"
#include "runner/section_prefab_data.h"

namespace zg::_02_Scripts::Runner {

void RunnerLevelCreator::Start() {
  if (depthForward < 1 || depthBackward < 0) {
    engine::Log::Error("[RunnerLevelCreator] " + gameObject().name() + ": depthForward " +
                       std::to_string(depthForward) + " and depthBackward " +
                       std::to_string(depthBackward) + " are out of range; using 3 and 1");
    depthForward = 3;
    depthBackward = 1;
  }
  // With depths 3 and 1 the ring has 5 slots: the dog's own, three ahead and one behind.
  maxSections = depthForward + depthBackward + 1;
  hashIndex.assign(static_cast<std::size_t>(maxSections), nullptr);
  BuildInitialTrack();
  RunnerEventManager::AddListener([this](int index) { CheckSectionStatus(index); }, this);
}

void RunnerLevelCreator::BuildInitialTrack() {
  // The last slot stays empty, so section 0 finds no left neighbour and begins at the start
  // position. The order matters, as each section attaches to the one before.
  for (int t = 0; t < maxSections - 1; ++t) {
    if (!CreateNewSection(t)) return;
  }
}

void RunnerLevelCreator::Fail(const std::string& what) {
  engine::Log::Error("[RunnerLevelCreator] " + gameObject().name() + ": " + what);
  _trackFailed = true;
}

bool RunnerLevelCreator::CreateNewSection(int index) {
  if (!sectionPool) {
    Fail("no section pool");
    return false;
  }
  engine::GameObject* root = sectionPool->Pop();
  if (root == nullptr) {
    Fail("the section pool gave no section");
    return false;
  }
  auto& occupant = hashIndex[static_cast<std::size_t>(index)];
  // The new section was popped before the old one goes back, so the pool cannot hand out the very
  // section being replaced. If the pool gives nothing, the old section stays in place.
  if (occupant) SectionPool::Push(*occupant->GetParent());
  occupant = nullptr;

  auto* container = root->GetComponent<SectionPrefabContainer>();
  SectionPrefabData* data = container != nullptr ? container->sectionPrefabData.get() : nullptr;
  if (data == nullptr) {
    SectionPool::Push(*root);
    Fail("section '" + root->name() + "' has no SectionPrefabContainer with its sectionPrefabData");
    return false;
  }
  data->levelController = runnerLevelController;
  data->ResetElements();
  data->indexId = index;
  // The ring wraps: slot 0 attaches to slot 4 when there are 5 slots.
  const int left = index == 0 ? maxSections - 1 : index - 1;
  const SectionPrefabData* neighbour = hashIndex[static_cast<std::size_t>(left)].get();
  const engine::Transform* leftEnd = neighbour != nullptr ? neighbour->end.get() : nullptr;
  if (leftEnd == nullptr) leftEnd = initPositionRunner ? initPositionRunner.get() : &transform();
  data->Init(*leftEnd);
  occupant = data;
  return true;
}

void RunnerLevelCreator::Reset() {
  // The whole ring is emptied before rebuilding; a section left in the last slot would otherwise
  // become the neighbour of section 0.
  for (auto& section : hashIndex) {
    if (section) SectionPool::Push(*section->GetParent());
    section = nullptr;
  }
  BuildInitialTrack();
}

engine::Transform* RunnerLevelCreator::GetRespawnPosition() const {
  const SectionPrefabData* current = slot(playerCurrentIndex);
  return current != nullptr ? current->GetLastRespawnPoint() : nullptr;
}

void RunnerLevelCreator::CheckSectionStatus(int index) {
  if (index < 0 || index >= maxSections) {
    engine::Log::Warning("[RunnerLevelCreator] entry into slot " + std::to_string(index) +
                         " outside the ring of " + std::to_string(maxSections));
    return;
  }
  playerCurrentIndex = index;
  // With 5 slots and 3 ahead, entering slot 2 refills slot (2 + 3) % 5 = 0.
  CreateNewSection((index + depthForward) % maxSections);
}

SectionPrefabData* RunnerLevelCreator::slot(int index) const {
  // Also covers calls made before Start has sized the ring, when it is empty.
  if (index < 0 || index >= static_cast<int>(hashIndex.size())) return nullptr;
  return hashIndex[static_cast<std::size_t>(index)].get();
}

ZG_REGISTER_COMPONENT(RunnerLevelCreator);

}  // namespace zg::_02_Scripts::Runner
