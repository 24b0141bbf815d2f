// What a power-up asks of its card in the power-up chooser (the chooser's CardPowerUp implements
// it): the use action the card runs when tapped, the refresh it runs after the counts change,
// and the card's three looks. The chooser lives above the dog's folder, so the power-ups hold
// their card through this interface.
#pragma once

#include <functional>
#include <string>

#include "data/collectables_data.h"

namespace zg {

class IPowerUpCard {
 public:
  using Action = std::function<void()>;
  virtual ~IPowerUpCard() = default;
  // Run when the card is tapped while the power-up is available and the player owns one.
  virtual void SetUseAction(Action use) = 0;
  // Run by the card after every refresh of its counts, so that the power-up can put its look back.
  virtual void SetStatusAction(Action refresh) = 0;
  virtual void SetCollectableData(
      const _02_Scripts::GameManager::Model::entities::CollectablesData& data) = 0;
  virtual void SetInUse() = 0;
  virtual void InitCoolDown() = 0;
  virtual void SetPowerUpAvailable() = 0;
  // The countdown text of the cooldown look; cards without a cooldown label ignore it.
  virtual void SetCooldownText(const std::string& text) = 0;
};

}  // namespace zg
