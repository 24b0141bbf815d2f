// Bullet's headers for the physics layer, read as system headers so that their own warnings stay
// out of our build. Only the sources in src/platform/physics/ include this.
#pragma once
#pragma GCC system_header

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
