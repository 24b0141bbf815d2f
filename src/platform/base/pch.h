// The precompiled header set: the standard library and third-party headers that nearly every
// file of the engine, the game, the tools and the benchmarks pulls in (nlohmann/json through the
// field reflection, glm through the engine's math, fmt through the log). The build compiles it
// once and hands it to each compiler run; no source file includes it, and every file still
// includes what it uses, so a build without it compiles the same.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
