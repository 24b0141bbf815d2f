// One section of the runner's track, on a direct child of the section template's root. The
// child also carries the trigger that notices the dog ("Player") running in: the section then
// raises its entry event with the ring slot it occupies. At each placement the generator writes
// the slot and the level controller, aligns the section to its left neighbour (Init) and renews
// it (ResetElements): optional elements are rolled against their probabilities, collectibles
// come back and letter spawners are refreshed.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace zg::_02_Scripts::Collectibles {
class CollectibleBehaviour;
}

namespace zg::_02_Scripts::Runner {

class LetterRunnerSpawner;
class RunnerLevelController;

// An optional piece of a section, shown for `probability` percent of the placements.
struct RunnerElement {
  engine::Ref<engine::GameObject> element;
  int probability = 0;  // 0 to 100
  bool isLetter = false;
  bool isGroup = false;  // a designer's mark only
  engine::Ref<LetterRunnerSpawner> spawner;

  template <class F>
  static void Reflect(F& f) {
    f.Field("element", &RunnerElement::element);
    f.Field("probability", &RunnerElement::probability);
    f.Field("isLetter", &RunnerElement::isLetter);
    f.Field("isGroup", &RunnerElement::isGroup);
    f.Field("spawner", &RunnerElement::spawner);
  }
};

// The section's entry event: handlers taking the section's slot, each with an owner; a handler
// whose owner is gone is dropped instead of called.
class PlayerEnterSectionEvent {
 public:
  using Handler = std::function<void(int)>;
  void AddListener(Handler handler, engine::Component* owner);
  void Invoke(int index);
  std::size_t listenerCount() const { return handlers_.size(); }

 private:
  struct Entry {
    Handler handler;
    engine::Ref<engine::Component> owner;
    bool owned = false;
  };
  std::vector<Entry> handlers_;
};

class SectionPrefabData : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  engine::Ref<engine::Transform> begin;  // the entry (left) end
  engine::Ref<engine::Transform> end;    // the exit (right) end
  int indexId = 0;                       // ring slot; written by the generator
  std::vector<RunnerElement> runnerElements;
  std::vector<engine::Ref<Collectibles::CollectibleBehaviour>> collectables;
  engine::Ref<RunnerLevelController> levelController;  // written by the generator
  std::vector<engine::Ref<engine::Transform>> respawnzones;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // Moves the section's root so that `begin` lands on the left neighbour's end.
  void Init(const engine::Transform& leftNeighbourEnd);
  // Brings collectibles back and rolls the optional elements.
  void ResetElements();
  // The nearest respawn marker at or behind world x `playerX` (the earlier marker on a tie).
  engine::Transform* GetLastRespawnPoint(float playerX) const;
  // The same for the dog ("Player") as it stands now; none without a dog.
  engine::Transform* GetLastRespawnPoint() const;
  void AddListener(PlayerEnterSectionEvent::Handler handler, engine::Component* owner);
  // The section template's root: the object the generator moves and switches.
  engine::GameObject* GetParent() const;

  PlayerEnterSectionEvent& playerEnterSectionEvent() { return playerEnterSectionEvent_; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("begin", &SectionPrefabData::begin);
    f.Field("end", &SectionPrefabData::end);
    f.Field("indexId", &SectionPrefabData::indexId);
    f.Field("runnerElements", &SectionPrefabData::runnerElements);
    f.Field("collectables", &SectionPrefabData::collectables);
    f.Field("respawnzones", &SectionPrefabData::respawnzones);
  }

 private:
  PlayerEnterSectionEvent playerEnterSectionEvent_;
};

// On a section template's root: names the section's data component.
class SectionPrefabContainer : public engine::Component {
 public:
  engine::Ref<SectionPrefabData> sectionPrefabData;

  template <class F>
  static void Reflect(F& f) {
    f.Field("sectionPrefabData", &SectionPrefabContainer::sectionPrefabData);
  }
};

}  // namespace zg::_02_Scripts::Runner
