// The player's wallet and counters, saved in "v6_collectables.json" (keys in this order). Values
// are not bounded: a use may drive a counter below zero.
#pragma once

#include "platform/core/math.h"

namespace zg::_02_Scripts::GameManager::Model::entities {

class CollectablesData {
 public:
  int star = 0;         // stars earned over all levels
  int stamina = 0;      // stamina stock; no game rule changes it
  int bones = 0;        // soft currency
  int coins = 0;        // hard currency, shown as gems
  int paw = 0;          // energy: the number of levels that can be started
  int airBalloons = 0;  // hot-air balloons collected
  int velocity = 0;     // power-ups owned
  int invincibility = 0;
  int magnet = 0;
  int experience = 0;                              // runner experience
  int bestScore = 0;                               // best runner score
  engine::Vector3 bestPosition{0.0f, 0.0f, 0.0f};  // farthest runner position
  int level = 0;                                   // not changed by the game

  // Copies every field of other into this record.
  void CopyFrom(const CollectablesData& other) { *this = other; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("star", &CollectablesData::star);
    f.Field("stamina", &CollectablesData::stamina);
    f.Field("bones", &CollectablesData::bones);
    f.Field("coins", &CollectablesData::coins);
    f.Field("paw", &CollectablesData::paw);
    f.Field("airBalloons", &CollectablesData::airBalloons);
    f.Field("velocity", &CollectablesData::velocity);
    f.Field("invincibility", &CollectablesData::invincibility);
    f.Field("magnet", &CollectablesData::magnet);
    f.Field("experience", &CollectablesData::experience);
    f.Field("bestScore", &CollectablesData::bestScore);
    f.Field("bestPosition", &CollectablesData::bestPosition);
    f.Field("level", &CollectablesData::level);
  }
};

}  // namespace zg::_02_Scripts::GameManager::Model::entities
