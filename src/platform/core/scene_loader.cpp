#include "platform/core/scene_loader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/base/json_read.h"
#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/content_shorthand.h"
#include "platform/core/engine.h"
#include "platform/core/layer_names.h"

namespace zg::engine {

namespace {

constexpr std::size_t kMaxTemplateDepth = 16;

// Ids of one file, and (when copying live objects) the references that point outside the copy.
class FileContext final : public RefContext {
 public:
  Object* Resolve(const Json& value, std::string& error) override {
    if (value.is_number_integer()) {
      auto it = ids.find(value.get<std::int64_t>());
      if (it != ids.end() && it->second->alive()) return it->second;
      error = "no object or component with id " + value.dump() + " in this file";
      return nullptr;
    }
    if (value.is_object() && value.contains("external") && value["external"].is_number_integer()) {
      const auto index = value["external"].get<std::size_t>();
      if (index < externals.size()) {
        if (Object* o = externals[index]->object) return o;
        error = "refers to an object that no longer exists";
        return nullptr;
      }
    }
    if (value.is_object() && value.contains("in") && value.contains("id")) {
      return ResolveInside(value, error);
    }
    error = "expected the id of an object or component of this file";
    return nullptr;
  }

  Json IdOf(const Object* object) override {
    auto it = reverse.find(object);
    if (it != reverse.end()) return it->second;
    externals.push_back(object->control());
    return Json{{"external", externals.size() - 1}};
  }

  std::map<std::int64_t, Object*> ids;
  std::map<const Object*, std::int64_t> reverse;
  std::vector<std::shared_ptr<ObjectControl>> externals;
  // The ids of each template instance of this file that has an id, by that id: references of
  // the form {"in": INSTANCE, "id": ID} (or "in": [OUTER, INNER] through nested instances)
  // reach objects and components inside an instance.
  std::map<std::int64_t, std::unique_ptr<FileContext>> instances;

 private:
  Object* ResolveInside(const Json& value, std::string& error) {
    const Json& in = value["in"];
    std::vector<std::int64_t> path;
    if (in.is_number_integer()) {
      path.push_back(in.get<std::int64_t>());
    } else if (in.is_array() && !in.empty()) {
      for (const Json& step : in) {
        if (!step.is_number_integer()) {
          path.clear();
          break;
        }
        path.push_back(step.get<std::int64_t>());
      }
    }
    if (path.empty() || !value["id"].is_number_integer()) {
      error =
          "expected {\"in\": id of a template instance (or a list of them), \"id\": an id "
          "inside it}";
      return nullptr;
    }
    const FileContext* ctx = this;
    std::string where;
    for (std::int64_t step : path) {
      auto it = ctx->instances.find(step);
      if (it == ctx->instances.end()) {
        error = "no template instance with id " + std::to_string(step) +
                (where.empty() ? " in this file" : " inside instance " + where);
        return nullptr;
      }
      where += (where.empty() ? "" : "/") + std::to_string(step);
      ctx = it->second.get();
    }
    auto it = ctx->ids.find(value["id"].get<std::int64_t>());
    if (it != ctx->ids.end() && it->second->alive()) return it->second;
    error = "no object or component with id " + value["id"].dump() + " inside template instance " +
            where;
    return nullptr;
  }
};

struct PendingObject {
  const Json* entry = nullptr;
  GameObject* object = nullptr;
  std::string where;
  std::vector<std::pair<Component*, const Json*>> fields;
  std::vector<std::string> componentNames;
  std::unique_ptr<FileContext> instanceIds;  // a template instance's own ids, until filed
};

std::string Describe(const std::string& source, const Json& entry, std::size_t index) {
  std::string where = source + ": object ";
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
    where += "'" + entry["name"].get<std::string>() + "'";
  } else {
    where += "#" + std::to_string(index);
  }
  if (entry.is_object() && entry.contains("id")) where += " (id " + entry["id"].dump() + ")";
  return where;
}

bool Build(const Json& description, const std::string& source, Scene& scene, Transform* parent,
           std::vector<GameObject*>& created, std::vector<std::string>& errors, FileContext& ctx,
           std::vector<std::string>& chain);

// What the stages of one Build share: where the objects go and where problems are reported.
struct BuildRun {
  const std::string& source;
  Scene& scene;
  Transform* parent;
  std::vector<GameObject*>& created;
  std::vector<std::string>& errors;
  FileContext& ctx;
  // The templates whose instances are being built around these objects, outermost first.
  std::vector<std::string>& chain;
};

GameObject* BuildTemplateInstance(const std::string& name, const std::string& where, BuildRun& run,
                                  std::unique_ptr<FileContext>& innerIds) {
  // A template inside its own instance would be built again inside every copy, without end (or
  // until the depth limit, after exponentially many copies): it is refused at once.
  if (std::find(run.chain.begin(), run.chain.end(), name) != run.chain.end()) {
    std::string chain;
    for (const std::string& outer : run.chain) chain += outer + " > ";
    run.errors.push_back(where + ": field 'template': object template '" + name +
                         "' contains itself (" + chain + name + ")");
    return nullptr;
  }
  if (run.chain.size() >= kMaxTemplateDepth) {
    run.errors.push_back(where + ": templates nest more than " + std::to_string(kMaxTemplateDepth) +
                         " deep");
    return nullptr;
  }
  const ObjectTemplate* t = Assets::Template(name);
  if (t == nullptr) {
    run.errors.push_back(where + ": field 'template': no object template named '" + name + "'");
    return nullptr;
  }
  innerIds = std::make_unique<FileContext>();
  FileContext& inner = *innerIds;
  const std::size_t first = run.created.size();
  run.chain.push_back(name);
  const bool built = Build(t->description, t->source, run.scene, nullptr, run.created, run.errors,
                           inner, run.chain);
  run.chain.pop_back();
  if (!built) return nullptr;
  if (run.created.size() == first) {
    run.errors.push_back(where + ": object template '" + name + "' has no objects");
    return nullptr;
  }
  return run.created[first];
}

bool ReadTransform(const Json& entry, Transform& t, const std::string& where,
                   std::vector<std::string>& errors) {
  bool ok = true;
  std::string err;
  ReadOptions opt;
  if (auto it = entry.find("position"); it != entry.end()) {
    Vector3 v = t.localPosition();
    if (JsonCodec<Vector3>::Read(*it, v, opt, err)) {
      t.set_localPosition(v);
    } else {
      errors.push_back(where + ": field 'position': " + err);
      ok = false;
    }
  }
  if (auto it = entry.find("rotation"); it != entry.end()) {
    if (it->is_object() && it->contains("w")) {
      Quaternion q = t.localRotation();
      if (JsonCodec<Quaternion>::Read(*it, q, opt, err)) {
        t.set_localRotation(q);
      } else {
        errors.push_back(where + ": field 'rotation': " + err);
        ok = false;
      }
    } else {
      Vector3 euler{0.0f};
      if (JsonCodec<Vector3>::Read(*it, euler, opt, err)) {
        t.set_localRotation(EulerDegrees(euler));
      } else {
        errors.push_back(where + ": field 'rotation': " + err);
        ok = false;
      }
    }
  }
  if (auto it = entry.find("scale"); it != entry.end()) {
    Vector3 s{1.0f};
    Json full = Json{{"x", 1.0}, {"y", 1.0}, {"z", 1.0}};
    if (it->is_object()) full.update(*it);
    if (JsonCodec<Vector3>::Read(it->is_object() ? full : *it, s, opt, err)) {
      t.set_localScale(s);
    } else {
      errors.push_back(where + ": field 'scale': " + err);
      ok = false;
    }
  }
  return ok;
}

// "comment" is a note for whoever reads the file (where a level's new piece first appears); the
// loader ignores it.
const char* const kObjectKeys[] = {"id",     "name",     "tag",        "layer",
                                   "active", "parent",   "position",   "rotation",
                                   "scale",  "template", "components", "comment"};

// Files the "id" of an entry (an object, or a component of one) for target. Returns the id when
// it was filed; an entry without one files nothing and reports nothing.
std::optional<std::int64_t> FileId(const Json& entry, Object* target, const std::string& where,
                                   BuildRun& run) {
  auto it = entry.find("id");
  if (it == entry.end()) return std::nullopt;
  if (!it->is_number_integer() || it->get<std::int64_t>() == 0) {
    run.errors.push_back(where + ": field 'id': expected a whole number other than 0");
    return std::nullopt;
  }
  if (!run.ctx.ids.emplace(it->get<std::int64_t>(), target).second) {
    run.errors.push_back(where + ": field 'id': id " + it->dump() + " is used twice");
    return std::nullopt;
  }
  run.ctx.reverse[target] = it->get<std::int64_t>();
  return it->get<std::int64_t>();
}

void CheckObjectKeys(const Json& entry, const std::string& where, BuildRun& run) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool known = false;
    for (const char* k : kObjectKeys) known = known || it.key() == k;
    if (!known) run.errors.push_back(where + ": field '" + it.key() + "': no such field");
  }
}

// The object of an entry: a new one, or the root of a new instance of its template (null when
// the instance could not be made).
GameObject* MakeObject(const Json& entry, PendingObject& p, BuildRun& run) {
  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) {
    if (it->is_string()) {
      name = it->get<std::string>();
    } else {
      run.errors.push_back(p.where + ": field 'name': expected a text");
    }
  }
  if (auto it = entry.find("template"); it != entry.end()) {
    if (!it->is_string()) {
      run.errors.push_back(p.where + ": field 'template': expected the name of an object template");
      return nullptr;
    }
    GameObject* root = BuildTemplateInstance(it->get<std::string>(), p.where, run, p.instanceIds);
    if (root != nullptr && entry.contains("name")) root->set_name(name);
    return root;
  }
  GameObject* go = GameObject::Create(name, run.scene);
  run.created.push_back(go);
  return go;
}

// On a template instance, the first component of the type not matched yet is overridden.
Component* FirstUnmatched(GameObject& go, const ComponentType* type,
                          const std::vector<Component*>& matched) {
  for (const auto& existing : go.components()) {
    const ComponentType* et = ComponentRegistry::Of(*existing);
    if (et == type && std::find(matched.begin(), matched.end(), existing.get()) == matched.end()) {
      return existing.get();
    }
  }
  return nullptr;
}

// Entry #index of an object's "components": the component made (or overridden) with its
// enabled state and id; its fields wait for stage 3.
void AddComponent(const Json& ce, std::size_t index, PendingObject& p,
                  std::vector<Component*>& matched, BuildRun& run) {
  const std::string cwhere = p.where + ": component #" + std::to_string(index);
  if (!ce.is_object() || !ce.contains("type") || !ce["type"].is_string()) {
    run.errors.push_back(cwhere + ": expected an object with a \"type\"");
    return;
  }
  const std::string typeName = ce["type"].get<std::string>();
  const std::string where = p.where + ": component '" + typeName + "'";
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (type == nullptr) {
    run.errors.push_back(where + ": unknown component type");
    return;
  }
  for (auto k = ce.begin(); k != ce.end(); ++k) {
    if (k.key() != "type" && k.key() != "id" && k.key() != "enabled" && k.key() != "fields") {
      run.errors.push_back(where + ": field '" + k.key() + "': no such field");
    }
  }
  Component* component = FirstUnmatched(*p.object, type, matched);
  if (component == nullptr) {
    if (!type->create) {
      run.errors.push_back(where + ": this type cannot be made from content");
      return;
    }
    component = p.object->AddComponent(type->create());
  }
  matched.push_back(component);
  if (auto en = ce.find("enabled"); en != ce.end()) {
    if (en->is_boolean()) {
      component->set_enabled(en->get<bool>());
    } else {
      run.errors.push_back(where + ": field 'enabled': expected true or false");
    }
  }
  FileId(ce, component, where, run);
  if (auto f = ce.find("fields"); f != ce.end()) {
    p.fields.emplace_back(component, &*f);
    p.componentNames.push_back(where);
  }
}

// Stage 1 for entry #index: the object and its components, with their ids. Nothing when no
// object could be made for it.
std::optional<PendingObject> ReadObject(const Json& entry, std::size_t index, BuildRun& run) {
  PendingObject p;
  p.entry = &entry;
  p.where = Describe(run.source, entry, index);
  if (!entry.is_object()) {
    run.errors.push_back(p.where + ": expected an object");
    return std::nullopt;
  }
  CheckObjectKeys(entry, p.where, run);
  p.object = MakeObject(entry, p, run);
  if (p.object == nullptr) return std::nullopt;
  if (const auto id = FileId(entry, p.object, p.where, run); id && p.instanceIds) {
    run.ctx.instances[*id] = std::move(p.instanceIds);
  }
  if (auto it = entry.find("components"); it != entry.end()) {
    if (!it->is_array()) {
      run.errors.push_back(p.where + ": field 'components': expected a list");
    } else {
      std::vector<Component*> matched;
      for (std::size_t c = 0; c < it->size(); ++c) AddComponent((*it)[c], c, p, matched, run);
    }
  }
  return p;
}

// The parent of an object: its entry's "parent" when that names another object of the file, else
// the parent the whole build goes under.
Transform* ReadParent(const Json& entry, GameObject& go, const std::string& where, BuildRun& run) {
  auto it = entry.find("parent");
  if (it == entry.end() || it->is_null()) return run.parent;
  std::string err;
  Object* o = run.ctx.Resolve(*it, err);
  auto* pgo = dynamic_cast<GameObject*>(o);
  if (pgo == nullptr) {
    run.errors.push_back(where + ": field 'parent': " + (err.empty() ? "is not an object" : err));
  } else if (pgo == &go || pgo->transform().IsChildOf(&go.transform())) {
    run.errors.push_back(where + ": field 'parent': an object cannot be its own parent");
  } else {
    return &pgo->transform();
  }
  return run.parent;
}

// Stage 2 for one object: tag, layer, parent, placement and activation.
void PlaceObject(const PendingObject& p, BuildRun& run) {
  const Json& entry = *p.entry;
  GameObject& go = *p.object;
  if (auto it = entry.find("tag"); it != entry.end()) {
    if (it->is_string()) {
      go.set_tag(it->get<std::string>());
    } else {
      run.errors.push_back(p.where + ": field 'tag': expected a text");
    }
  }
  if (auto it = entry.find("layer"); it != entry.end()) {
    if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= 31) {
      go.set_layer(static_cast<int>(it->get<std::int64_t>()));
    } else if (it->is_string()) {
      if (const auto layer = LayerNames::Find(it->get_ref<const std::string&>())) {
        go.set_layer(*layer);
      } else {
        run.errors.push_back(p.where + ": field 'layer': no layer named '" +
                             it->get<std::string>() + "' (expected " + LayerNames::List() +
                             ", or a number 0..31)");
      }
    } else {
      run.errors.push_back(p.where + ": field 'layer': expected a layer name or a number 0..31");
    }
  }
  if (Transform* parentTransform = ReadParent(entry, go, p.where, run); parentTransform != nullptr)
    go.transform().SetParent(parentTransform, false);
  ReadTransform(entry, go.transform(), p.where, run.errors);
  if (auto it = entry.find("active"); it != entry.end()) {
    if (it->is_boolean()) {
      go.SetActive(it->get<bool>());
    } else {
      run.errors.push_back(p.where + ": field 'active': expected true or false");
    }
  }
}

// Stage 3: component fields, read once every id of the file is known.
void ReadFields(const std::vector<PendingObject>& pending, BuildRun& run) {
  ReadOptions opt;
  opt.rejectUnknown = true;
  opt.refs = &run.ctx;
  for (const PendingObject& p : pending) {
    for (std::size_t i = 0; i < p.fields.size(); ++i) {
      auto [component, fields] = p.fields[i];
      const ComponentType* type = ComponentRegistry::Of(*component);
      std::vector<std::string> fieldErrors;
      type->read(*component, *fields, opt, fieldErrors);
      for (const auto& e : fieldErrors) run.errors.push_back(p.componentNames[i] + ": " + e);
    }
  }
}

bool Build(const Json& description, const std::string& source, Scene& scene, Transform* parent,
           std::vector<GameObject*>& created, std::vector<std::string>& errors, FileContext& ctx,
           std::vector<std::string>& chain) {
  if (!description.is_object() || !description.contains("objects") ||
      !description["objects"].is_array()) {
    errors.push_back(source + ": expected an object with a list \"objects\"");
    return false;
  }
  const std::size_t errorsBefore = errors.size();
  BuildRun run{source, scene, parent, created, errors, ctx, chain};
  // Short forms ("ground", "row", ...) become their long-form entries first.
  Json expanded;
  const bool shorthand = ContentShorthands::AnyIn(description["objects"]);
  if (shorthand) {
    expanded = ContentShorthands::Expand(
        description["objects"],
        [&source](const Json& entry, std::size_t index) { return Describe(source, entry, index); },
        errors);
  }
  const Json& objects = shorthand ? expanded : description["objects"];
  std::vector<PendingObject> pending;
  pending.reserve(objects.size());
  // 1. Objects and components, with their ids.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (auto p = ReadObject(objects[i], i, run)) pending.push_back(std::move(*p));
  }
  // 2. Hierarchy, placement, tags, layers and activation.
  for (const PendingObject& p : pending) {
    if (p.object != nullptr) PlaceObject(p, run);
  }
  // 3. Component fields, now that every id of the file is known.
  ReadFields(pending, run);
  return errors.size() == errorsBefore;
}

void Discard(const std::vector<GameObject*>& objects) {
  if (!objects.empty()) Engine::Current().DiscardUnactivated(objects);
}

}  // namespace

bool BuildObjects(const Json& description, const std::string& source, Scene& scene,
                  Transform* parent, std::vector<GameObject*>& created,
                  std::vector<std::string>& errors) {
  FileContext ctx;
  std::vector<std::string> chain;
  bool built = false;
  const std::string failure = CatchReadFailure(
      [&] { built = Build(description, source, scene, parent, created, errors, ctx, chain); });
  if (!failure.empty()) {
    errors.push_back(source + ": " + failure);
    return false;
  }
  return built;
}

bool LoadSceneFile(const std::filesystem::path& file, Scene& scene,
                   std::vector<std::string>& errors) {
  std::string error;
  auto json = Assets::ReadJsonFile(file, error);
  if (!json) {
    errors.push_back(error);
    return false;
  }
  std::vector<GameObject*> created;
  return BuildObjects(*json, "file '" + file.string() + "'", scene, nullptr, created, errors);
}

namespace {

void DescribeInto(GameObject& go, const GameObject* root, FileContext& ctx, Json& objects) {
  Json entry = Json::object();
  entry["id"] = ctx.reverse.at(&go);
  entry["name"] = go.name();
  entry["tag"] = go.tag();
  entry["layer"] = go.layer();
  entry["active"] = go.activeSelf();
  if (&go != root && go.transform().parent() != nullptr) {
    entry["parent"] = ctx.reverse.at(&go.transform().parent()->gameObject());
  }
  ReadOptions opt;
  opt.refs = &ctx;
  JsonCodec<Vector3>::Write(go.transform().localPosition(), entry["position"], opt);
  JsonCodec<Quaternion>::Write(go.transform().localRotation(), entry["rotation"], opt);
  JsonCodec<Vector3>::Write(go.transform().localScale(), entry["scale"], opt);
  Json components = Json::array();
  for (const auto& c : go.components()) {
    if (dynamic_cast<Transform*>(c.get()) != nullptr || !c->alive()) continue;
    const ComponentType* type = ComponentRegistry::Of(*c);
    if (type == nullptr) {
      Log::Warning("Copying '" + go.name() + "': a component of an unregistered type is left out");
      continue;
    }
    Json ce = Json::object();
    ce["type"] = type->name;
    ce["id"] = ctx.reverse.at(c.get());
    ce["enabled"] = c->enabled();
    type->write(*c, ce["fields"], opt);
    components.push_back(std::move(ce));
  }
  entry["components"] = std::move(components);
  objects.push_back(std::move(entry));
  for (Transform* child : go.transform().children()) {
    DescribeInto(child->gameObject(), root, ctx, objects);
  }
}

void AssignIds(GameObject& go, FileContext& ctx, std::int64_t& next) {
  ctx.reverse[&go] = next;
  ctx.ids[next++] = &go;
  for (const auto& c : go.components()) {
    ctx.reverse[c.get()] = next;
    ctx.ids[next++] = c.get();
  }
  for (Transform* child : go.transform().children()) AssignIds(child->gameObject(), ctx, next);
}

Json DescribeWith(GameObject& root, FileContext& ctx) {
  std::int64_t next = 1;
  AssignIds(root, ctx, next);
  Json objects = Json::array();
  DescribeInto(root, &root, ctx, objects);
  return Json{{"objects", std::move(objects)}};
}

// chain: the template being instantiated, if any (a template inside its own instance is refused).
GameObject* InstantiateDescription(const Json& description, const std::string& source,
                                   FileContext& ctx, const Vector3* position,
                                   const Quaternion* rotation, Transform* parent,
                                   std::vector<std::string> chain = {}) {
  Engine& engine = Engine::Current();
  Scene& scene = (parent != nullptr && parent->gameObject().scene() != nullptr)
                     ? *parent->gameObject().scene()
                     : *engine.activeScene();
  std::vector<GameObject*> created;
  std::vector<std::string> errors;
  const bool wasBuilding = scene.building();
  scene.set_building(true);
  // Ids of a copy's own objects are reassigned by the build; keep only the outside references.
  FileContext buildCtx;
  buildCtx.externals = ctx.externals;
  const bool ok = Build(description, source, scene, nullptr, created, errors, buildCtx, chain);
  scene.set_building(wasBuilding);
  if (!ok || created.empty()) {
    for (const auto& e : errors) Log::Error(e);
    if (created.empty() && ok) Log::Error(source + ": has no objects to make");
    Discard(created);
    return nullptr;
  }
  GameObject* root = created.front();
  if (parent != nullptr) root->transform().SetParent(parent, false);
  if (position != nullptr) root->transform().set_position(*position);
  if (rotation != nullptr) root->transform().set_rotation(*rotation);
  engine.ActivateBatch(created);
  return root;
}

}  // namespace

Json DescribeObject(GameObject& root) {
  FileContext ctx;
  return DescribeWith(root, ctx);
}

GameObject* Instantiate(const ObjectTemplate& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  FileContext ctx;
  return InstantiateDescription(source.description, source.source, ctx, &position, &rotation,
                                parent, {source.name});
}

GameObject* Instantiate(const ObjectTemplate& source, Transform* parent) {
  FileContext ctx;
  return InstantiateDescription(source.description, source.source, ctx, nullptr, nullptr, parent,
                                {source.name});
}

GameObject* Instantiate(const TemplateRef& source, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  const ObjectTemplate* t = source.get();
  if (t == nullptr) {
    Log::Error("Instantiate: no object template named '" + source.name + "'");
    return nullptr;
  }
  return Instantiate(*t, position, rotation, parent);
}

GameObject* Instantiate(const TemplateRef& source, Transform* parent) {
  const ObjectTemplate* t = source.get();
  if (t == nullptr) {
    Log::Error("Instantiate: no object template named '" + source.name + "'");
    return nullptr;
  }
  return Instantiate(*t, parent);
}

GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  FileContext ctx;
  Json description = DescribeWith(original, ctx);
  GameObject* copy = InstantiateDescription(description, "copy of '" + original.name() + "'", ctx,
                                            &position, &rotation, parent);
  if (copy != nullptr) copy->set_name(original.name() + "(Clone)");
  return copy;
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
  FileContext ctx;
  Json description = DescribeWith(original, ctx);
  GameObject* copy = InstantiateDescription(description, "copy of '" + original.name() + "'", ctx,
                                            nullptr, nullptr, parent);
  if (copy != nullptr) copy->set_name(original.name() + "(Clone)");
  return copy;
}

}  // namespace zg::engine
