// Only the engine includes SDL, Bullet or Dear ImGui.
#include <SDL.h>
#include <vector>
#include <bullet/LinearMath/btScalar.h>
#include <imgui.h>
