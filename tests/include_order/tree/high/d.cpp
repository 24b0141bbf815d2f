// Only the engine includes SDL or Bullet.
#include <SDL.h>
#include <vector>
#include <bullet/LinearMath/btScalar.h>
