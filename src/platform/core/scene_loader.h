// Building objects from scene and template descriptions, and Instantiate.
//
// A description is {"objects": [ ... ]}; each object:
//   {"id": 3, "name": "Dog", "tag": "Player", "layer": 9, "active": true, "parent": 1,
//    "position": {"x": 0, "y": 1, "z": 0}, "rotation": {"z": 30}, "scale": {"x": 1, "y": 1, "z":
//    1}, "template": "Bone",                                   (optional: an instance of a
//    template) "components": [{"type": "PlayerBehaviour", "id": 4, "enabled": true,
//                    "fields": {"speed": 6.5, "groundCheck": 5}}]}
// Ids are unique within one file; a reference field holds the id of an object or component of
// the same file (an object id also serves a component field: its first component of that kind).
// "rotation" holds Euler degrees, or a quaternion when it has "w". On an instance of a template,
// the entry's values and component fields override the template's root.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"

namespace zg::engine {

class GameObject;
class Scene;
class Transform;

// Builds every object of a scene file into scene (whose objects wait for activation). On any
// problem fills errors (each naming the file, the object and the field) and returns false.
bool LoadSceneFile(const std::filesystem::path& file, Scene& scene,
                   std::vector<std::string>& errors);

// Builds a description into scene, under parent; returns the objects made, roots first. The
// caller activates them (Engine::ActivateBatch) or, on errors, discards them.
bool BuildObjects(const Json& description, const std::string& source, Scene& scene,
                  Transform* parent, std::vector<GameObject*>& created,
                  std::vector<std::string>& errors);

// Describes a live object and its children (the inverse of BuildObjects), for copying.
Json DescribeObject(GameObject& root);

// Makes a live copy of a template (or of an existing object) at a place, fully created and
// activated: Awake and OnEnable have run when it returns. Null on errors (logged).
GameObject* Instantiate(const ObjectTemplate& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const ObjectTemplate& source, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& source, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

}  // namespace zg::engine
