#include "level/summary/dev_summary_panel.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "shell/ui_manager.h"

namespace zg {

using _02_Scripts::GameManager::UIManager;

void DevSummaryPanel::Awake() {
  engine::Ref<DevSummaryPanel> self(this);
  if (addEnergy) {
    addEnergy->onClick.AddListener([self] {
      if (self) self->Continue("gems");
    });
  }
  if (showAds) {
    showAds->onClick.AddListener([self] {
      if (self) self->Continue("a video");
    });
  }
  if (closeGameOver) {
    closeGameOver->onClick.AddListener([self] {
      if (!self) return;
      // Giving up leaves the level without fading the panel.
      if (self->summary && self->summary->_gameOverPanel) {
        self->summary->_gameOverPanel->SetActive(false);
      }
      self->Report("gave up");
    });
  }
}

void DevSummaryPanel::ShowGameOver() {
  OpenGameOver(40, 1);
}

void DevSummaryPanel::ShowGameOverNoVideo() {
  OpenGameOver(90, 0);
}

void DevSummaryPanel::OpenGameOver(int price, int videosLeft) {
  if (!summary) {
    Report("no game-over panel in the scene");
    return;
  }
  summary->type = SummaryController::kGameOver;
  summary->requiredToContinue = price;
  summary->currentAdsIntent = videosLeft;
  engine::Ref<DevSummaryPanel> self(this);
  summary->FadeIn([self] {
    if (self) self->Report("game-over panel shown");
  });
}

void DevSummaryPanel::Continue(const std::string& how) {
  if (!summary) return;
  engine::Ref<DevSummaryPanel> self(this);
  summary->FadeOut([self, how] {
    if (self) self->Report("continued for " + how);
  });
}

void DevSummaryPanel::ShowVictory() {
  auto* ui = UIManager::Instance();
  if (ui == nullptr) {
    Report("no user-interface manager");
    return;
  }
  engine::Ref<DevSummaryPanel> self(this);
  ui->ShowVictory(
      2, false, {"G", "X"}, true, 120, 100, false, 1, 3,
      [self] {
        if (self) self->Report("replay");
      },
      [self] {
        if (self) self->Report("next");
      },
      [self] {
        if (auto* manager = UIManager::Instance()) manager->VictoryDuplicateBones(240, 100);
        if (self) self->Report("bones doubled");
      });
}

void DevSummaryPanel::ShowVictoryAllDone() {
  auto* ui = UIManager::Instance();
  if (ui == nullptr) {
    Report("no user-interface manager");
    return;
  }
  engine::Ref<DevSummaryPanel> self(this);
  ui->ShowVictory(
      3, true, {"G", "I", "X", "O"}, true, 134, 100, true, 3, 3,
      [self] {
        if (self) self->Report("replay");
      },
      [self] {
        if (self) self->Report("next");
      },
      [self] {
        if (auto* manager = UIManager::Instance()) manager->VictoryDuplicateBones(268, 100);
        if (self) self->Report("bones doubled");
      });
}

void DevSummaryPanel::Report(const std::string& what) {
  engine::Log::Info("[DevSummary] " + what);
  if (status) status->text = what;
}

ZG_REGISTER_COMPONENT(DevSummaryPanel);

}  // namespace zg
