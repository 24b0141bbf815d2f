// A story level started the way the game starts one from the command line (--scene): the game
// manager with its shared screens and the score manager, the sound manager, then a small level
// scene described here in content form (so the controller's fields, references and balloon
// records are read as a level designer writes them). The level has a HUD with three hearts, a
// stamina bar and the game-over buttons, a game-over panel, the pause menu, the dog on a long
// floor, two balloon placements and a finish line far to the right.
//
// Tests change the level before starting it through `controllerFields` (merged into the
// controller's fields) and read everything through the accessors.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/pref_keys.h"
#include "level/change_scene.h"
#include "level/gui/level_gui_controller.h"
#include "level/level_controller.h"
#include "level/summary/summary_controller.h"
#include "platform/base/application.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/base/threads.h"
#include "platform/core/reflect.h"
#include "platform/core/scene_loader.h"
#include "platform/interface/ui_widgets.h"
#include "platform/physics/collider.h"
#include "shell/shell_fixture.h"
#include "translate/locale_text.h"

namespace zg::testing {

using _02_Scripts::General::EventLevel;

class LevelFixture : public ShellTest {
 protected:
  // The scene the level is registered as: the second level of Brazil's section.
  static constexpr const char* kLevelScene = "Brazil_Pre_02";

  void SetUp() override {
    ShellTest::SetUp();
    engine::Application::SetHeadless(true);
    _10_Modules::Translate::LocaleText::setLang("en");
  }
  void TearDown() override {
    engine::Time::set_timeScale(1.0f);
    engine::Application::SetHeadless(false);
    ShellTest::TearDown();
  }

  // Scene entries the level tests share: a floor collider on the ground layer whose top is at
  // height 0, and the dog standing on it.
  static engine::Json FloorEntry(int id, float centreX, float width) {
    return {
        {"id", id},
        {"name", "Floor"},
        {"layer", 8},
        {"position", {{"x", centreX}, {"y", -0.5}, {"z", 0}}},
        {"components",
         {{{"type", "BoxCollider"}, {"fields", {{"size", {{"x", width}, {"y", 1}, {"z", 4}}}}}}}}};
  }
  static engine::Json DogEntry(float x) {
    return {{"id", 100},       {"name", "Dog"}, {"template", "Dog"},
            {"tag", "Player"}, {"layer", 9},    {"position", {{"x", x}, {"y", 0.05}, {"z", 0}}}};
  }

  // The level's description; controllerFields are merged into the controller's fields.
  engine::Json Description() const {
    using engine::Json;
    Json fields = {
        {"levelGuiController", 11},
        {"summaryController", 40},
        {"_menuManager", 51},
        {"_analyticsGameEvents", 3},
        {"_AdManager", 4},
        {"secondsRequired", 60},
        {"hideInVictory", {10}},
        {"_mapCollectibleBehaviour",
         {{{"key", "airBalloon_1"},
           {"collectibleBehaviour", 110},
           {"replace", "HotAirBalloonTaken"}},
          {{"key", "airBalloon_2"},
           {"collectibleBehaviour", 120},
           {"replace", "HotAirBalloonTaken"}}}},
    };
    const bool story = controllerType == "LevelController";
    if (!story) fields.erase("_mapCollectibleBehaviour");
    fields.update(controllerFields);
    auto text = [](int id, const char* name, int parent) {
      return Json{{"id", id},
                  {"name", name},
                  {"parent", parent},
                  {"components", {{{"type", "Text"}, {"fields", {{"text", ""}}}}}}};
    };
    auto button = [](int id, const char* name, int parent) {
      return Json{{"id", id},
                  {"name", name},
                  {"parent", parent},
                  {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}};
    };
    auto heart = [](int id, int parent) {
      return Json{{"id", id},
                  {"name", "Heart " + std::to_string(id)},
                  {"parent", parent},
                  {"components", {{{"type", "HeartStatusManager"}}}}};
    };
    Json objects = Json::array();
    objects.push_back({{"id", 1},
                       {"name", "Level"},
                       {"components",
                        {{{"type", controllerType}, {"id", 2}, {"fields", fields}},
                         {{"type", "InGameEvents"}, {"id", 3}},
                         {{"type", "AdManager"}, {"id", 4}}}}});
    objects.push_back({{"id", 10},
                       {"name", "HUD"},
                       {"components",
                        {{{"type", "Canvas"}},
                         {{"type", "LevelGUIController"},
                          {"id", 11},
                          {"fields",
                           {{"boneLabel", 12},
                            {"coinLabel", 13},
                            {"balloonLabel", 14},
                            {"balloonLabelRequirement", 15},
                            {"currentTime", 16},
                            {"requiredTime", 17},
                            {"staminaSlider", 18},
                            {"energyHeartMaps",
                             {{{"index", 1}, {"heart", 21}},
                              {{"index", 2}, {"heart", 22}},
                              {{"index", 3}, {"heart", 23}}}},
                            {"addEnergy", 30},
                            {"closeGameOver", 32},
                            {"ShowAdsGameOver", 33},
                            {"_menuPauseButton", 34},
                            {"showPowerUps", 35}}}}}}});
    objects.push_back(text(12, "Bones", 10));
    objects.push_back(text(13, "Coins", 10));
    objects.push_back(text(14, "Balloons", 10));
    objects.push_back(text(15, "Balloons Required", 10));
    objects.push_back(text(16, "Clock", 10));
    objects.push_back(text(17, "Required Time", 10));
    objects.push_back({{"id", 18},
                       {"name", "Stamina"},
                       {"parent", 10},
                       {"components",
                        {{{"type", "Slider"},
                          {"fields", {{"minValue", 0}, {"maxValue", 100}, {"value", 100}}}}}}});
    objects.push_back(heart(21, 10));
    objects.push_back(heart(22, 10));
    objects.push_back(heart(23, 10));
    objects.push_back(button(30, "Add Energy", 40));
    objects.push_back(text(31, "Add Energy Label", 30));
    objects.push_back(button(32, "Give Up", 40));
    objects.push_back(button(33, "Watch Video", 40));
    objects.push_back(button(34, "Pause", 10));
    objects.push_back(button(35, "Power Ups", 10));
    objects.push_back({{"id", 40},
                       {"name", "Game Over"},
                       {"components",
                        {{{"type", "Canvas"}},
                         {{"type", "SummaryController"}, {"fields", {{"_gameOverPanel", 41}}}}}}});
    objects.push_back({{"id", 41}, {"name", "Game Over Panel"}, {"parent", 40}, {"active", false}});
    objects.push_back({{"id", 50}, {"name", "Menus"}, {"template", "Menus"}});
    objects.push_back(
        {{"id", 51},
         {"name", "Menu Manager"},
         {"components", {{{"type", "MenuManager"}, {"fields", {{"_menuActions", 50}}}}}}});
    objects.push_back(FloorEntry(60, 40, 100));
    objects.push_back(DogEntry(0));
    objects.push_back({{"id", 110},
                       {"name", "Balloon 1"},
                       {"template", "HotAirBalloon"},
                       {"position", {{"x", 30}, {"y", 6}, {"z", 0}}}});
    objects.push_back({{"id", 120},
                       {"name", "Balloon 2"},
                       {"template", "HotAirBalloon"},
                       {"position", {{"x", 50}, {"y", 6}, {"z", 0}}}});
    if (story)
      objects.push_back(
          {{"id", 130},
           {"name", "Finish"},
           {"position", {{"x", 80}, {"y", 1}, {"z", 0}}},
           {"components",
            {{{"type", "BoxCollider"},
              {"fields", {{"isTrigger", true}, {"size", {{"x", 1}, {"y", 4}, {"z", 4}}}}}},
             {{"type", "ChangeScene"}, {"fields", {{"levelController", 2}}}}}}});
    return {{"objects", objects}};
  }

  // Registers description as the scene `scene` (every load error a test failure) and starts the
  // game into it, as a --scene start does.
  void StartScene(const engine::Json& description, const std::string& scene) {
    engine::SceneManager::RegisterScene(scene, [description, scene](engine::Scene& target) {
      std::vector<engine::GameObject*> created;
      std::vector<std::string> errors;
      engine::BuildObjects(description, scene, target, nullptr, created, errors);
      for (const auto& e : errors) ADD_FAILURE() << e;
    });
    GameManager::SetDevelopmentScene(scene);
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), scene);
  }

  // Registers the level under scene and starts the game into it (the --scene start).
  void StartLevel(const std::string& scene = kLevelScene) {
    StartScene(Description(), scene);
    if (::testing::Test::HasFatalFailure()) return;
    controller = FindComponent<AbsLevelControllerBase>("Level");
    ASSERT_NE(controller, nullptr);
    level = dynamic_cast<LevelController*>(controller);
    hud = controller->levelGuiController.get();
    summary = controller->summaryController.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(summary, nullptr);
  }

  // The first component of that kind on an object of that name, in the loaded scenes or among
  // the survivors (the shared screens).
  template <class T>
  T* FindComponent(const std::string& objectName) const {
    auto search = [&objectName](engine::Scene& scene) -> T* {
      for (const auto& object : scene.objects()) {
        if (object && object->name() == objectName && !object->destroyPending()) {
          if (T* found = object->GetComponent<T>()) return found;
        }
      }
      return nullptr;
    };
    for (const auto& scene : engine->scenes()) {
      if (T* found = search(*scene)) return found;
    }
    return search(engine->persistentScene());
  }
  engine::Button* ButtonNamed(const std::string& name) const {
    return FindComponent<engine::Button>(name);
  }
  void Tap(const std::string& name) {
    engine::Button* b = ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    b->Press();
    Step();
  }

  // A level event as a piece raises it, through the game manager.
  void Raise(EventLevel e, int times = 1) {
    for (int i = 0; i < times; ++i) gm->LevelEvent(e);
  }
  void RaiseRemembered(EventLevel e, const std::string& key) { gm->LevelEventID(e, key); }

  float Stamina() const { return hud->GetStaminaSlide(); }
  void SetStamina(float value) const { hud->staminaSlider->set_value(value); }
  std::string BonesText() const { return hud->boneLabel->text; }
  int TakeHeart() const { return engine::PlayerPrefs::GetInt(PrefKeys::TAKE_HEART, 0); }
  int Energy() {
    int paw = -1;
    gm->getStorage().GetScore([&paw](const auto& data) { paw = data.paw; });
    return paw;
  }
  int Coins() {
    int coins = -1;
    gm->getStorage().GetScore([&coins](const auto& data) { coins = data.coins; });
    return coins;
  }
  void GiveCoins(int n) {
    gm->getStorage().AddCoins(n, [](const auto&) {});
    controller->UpdateCollectables();
  }
  // Empties the hearts with energy events until the game-over panel is up.
  void LoseAllHearts() {
    for (int i = 0; i < 3 && controller->hearts > 0; ++i) Raise(EventLevel::EnergyDown);
  }

  // The level's stored record as the data facade holds it once its writes have been read back.
  AbsLevelControllerBase::LevelData StoredLevel() {
    engine::WorkerThreads::JoinAll();
    return gm->getStorage().GetLevelData(0, 1);
  }

  std::string controllerType = "LevelController";
  engine::Json controllerFields = engine::Json::object();
  AbsLevelControllerBase* controller = nullptr;
  LevelController* level = nullptr;  // null for another kind of controller
  LevelGUIController* hud = nullptr;
  SummaryController* summary = nullptr;
};

}  // namespace zg::testing
