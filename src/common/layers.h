#pragma once

#include "platform/physics/physics.h"

// The game's physics layers. Scene files give an object's layer by its name ("Ground") or its
// number, and components store layer masks as numbers (bit n is layer n).
// docs/layers.md explains what lives on each layer and which pairs collide.
namespace zg::Layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;  // never hit by the default ray casts
inline constexpr int kWater = 4;          // water surfaces the dog walks on: landing splash
inline constexpr int kUI = 5;
inline constexpr int kGround = 8;        // floors, walls and static platforms
inline constexpr int kPlayer = 9;        // the dog's body
inline constexpr int kBark = 10;         // the dog's bark trigger
inline constexpr int kEnemy = 11;        // enemies and barkable obstacles
inline constexpr int kCollectible = 12;  // bones, gems, letters, balloons
inline constexpr int kTrigger = 13;      // zones: triggered actions, hazards, skill zones
inline constexpr int kPlatform = 14;    // moving, falling and balancing platforms (count as ground)
inline constexpr int kPlayerSide = 15;  // the dog's side trigger: meets only what it can bump into

constexpr int Mask(int layer) {
  return 1 << layer;
}

// What the dog stands on, and what counts as water for its landing sound.
inline constexpr int kGroundMask = Mask(kDefault) | Mask(kWater) | Mask(kGround) | Mask(kPlatform);
inline constexpr int kWaterMask = Mask(kWater);
// What the dog's side trigger reports as a wall.
inline constexpr int kWallMask = Mask(kDefault) | Mask(kGround) | Mask(kPlatform);

// The pairs that never touch: the side trigger meets only walls, and the bark trigger never
// meets the dog itself. Called when a dog wakes; calling it again changes nothing.
inline void ApplyCollisionMatrix() {
  for (int layer = 0; layer < 32; ++layer) {
    const bool wall = (kWallMask & Mask(layer)) != 0;
    engine::Physics::IgnoreLayerCollision(kPlayerSide, layer, !wall);
  }
  engine::Physics::IgnoreLayerCollision(kBark, kPlayer, true);
}

}  // namespace zg::Layers
