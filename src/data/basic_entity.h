// The common part of the world description's entities: a name and a scene.
#pragma once

#include <string>

namespace zg::_02_Scripts::GameManager::lib {

class BasicEntity {
 public:
  BasicEntity() = default;
  BasicEntity(std::string entityName, std::string entityScene)
      : name(std::move(entityName)), scene(std::move(entityScene)) {}
  virtual ~BasicEntity() = default;

  const std::string& GetName() const { return name; }
  const std::string& GetScene() const { return scene; }

  std::string name;
  std::string scene;
};

}  // namespace zg::_02_Scripts::GameManager::lib
