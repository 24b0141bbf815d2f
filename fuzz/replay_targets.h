// The fuzz targets linked into fuzz_replay (replay_main.cpp): each target's entry point under a
// name of its own. The table is written by the build (fuzz/CMakeLists.txt).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zg::fuzz {

struct ReplayTarget {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

std::span<const ReplayTarget> ReplayTargets();

}  // namespace zg::fuzz
