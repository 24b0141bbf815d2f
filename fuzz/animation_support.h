// For the animation targets: an object with a child for every path a clip's curves name, so the
// curves find what they move, as they do on a real object.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "platform/animation/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace zg::fuzz {

// Adds the children of `path` ("A/B/C") under root, each step once. At most kMaxObjects objects in
// all, so a clip of a thousand paths stays quick.
class PathTree {
 public:
  static constexpr std::size_t kMaxObjects = 32;

  explicit PathTree(engine::GameObject& root) : root_(root) {}

  void Add(std::string_view path) {
    engine::GameObject* parent = &root_;
    std::string walked;
    while (!path.empty() && made_.size() < kMaxObjects) {
      const std::size_t slash = path.find('/');
      const std::string_view step = path.substr(0, slash);
      walked += walked.empty() ? "" : "/";
      walked += step;
      auto [it, added] = made_.try_emplace(walked, nullptr);
      if (added) {
        it->second = engine::GameObject::Create(std::string(step));
        it->second->transform().SetParent(&parent->transform(), false);
      }
      parent = it->second;
      if (slash == std::string_view::npos) break;
      path.remove_prefix(slash + 1);
    }
  }
  void AddClip(const engine::AnimationClip& clip) {
    for (const auto& curve : clip.curves) Add(curve.path);
  }

 private:
  engine::GameObject& root_;
  std::map<std::string, engine::GameObject*, std::less<>> made_;
};

}  // namespace zg::fuzz
