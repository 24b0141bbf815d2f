// The rotation and interpolation helpers the world map's pointer moves with. Forward is local
// +z and up local +y, as for every transform of the engine.
#pragma once

#include "platform/core/math.h"

namespace zg::world_map {

// The rotation whose forward is direction and whose up is as close to up as forward allows.
// When up is parallel to direction (or zero), another up is chosen so that the result is always
// a valid rotation; a zero direction gives the identity.
engine::Quaternion LookRotation(const engine::Vector3& direction, const engine::Vector3& up);

// Spherical interpolation of two vectors by t (clamped to 0..1): the direction turns along the
// great circle and the length changes linearly. Zero or equal vectors interpolate linearly.
engine::Vector3 SlerpVector(const engine::Vector3& from, const engine::Vector3& to, float t);

// Spherical interpolation of two rotations by t (clamped to 0..1), the short way round.
engine::Quaternion SlerpRotation(const engine::Quaternion& from, const engine::Quaternion& to,
                                 float t);

}  // namespace zg::world_map
