// Field reflection. A serialisable type lists its fields once, in declaration order:
//
//   struct LevelData {
//     int idLevel = 0;
//     std::vector<int> stars;
//     template <class F> static void Reflect(F& f) {
//       f.Field("idLevel", &LevelData::idLevel);
//       f.Field("stars", &LevelData::stars);
//     }
//   };
//
// That one list drives the JSON save files (keys and key order as declared), the loading of
// components from scene and template files, and the copying of objects. A derived type calls
// its base's Reflect first. Components may also list operations that content can call by name
// (animation events, buttons): f.Method("PlayBarkEffects", &DogSkills::PlayBarkEffects).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/charconv.h"
#include "platform/base/json_read.h"
#include "platform/core/assets.h"
#include "platform/core/enum_names.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace zg::engine {

using Json = nlohmann::ordered_json;

// How references to other objects are written and read. Scene and template loading resolve
// file ids; copying live objects maps the copied ones and keeps outside references.
class RefContext {
 public:
  virtual ~RefContext() = default;
  virtual Object* Resolve(const Json& value, std::string& error) = 0;
  virtual Json IdOf(const Object* object) = 0;
};

struct ReadOptions {
  bool zeroMissing = false;    // save records: a missing key gives the zero value
  bool rejectUnknown = false;  // content files: an unknown key is an error (a typo)
  RefContext* refs = nullptr;
  bool enumNames = false;  // writing content for people: enumerations by their names
};

template <class T, class Enable = void>
struct JsonCodec;

template <class T>
struct FieldInfo {
  std::string name;
  std::function<void(const T&, Json&, const ReadOptions&)> write;
  // Returns false and fills error ("expected a number") on a bad value.
  std::function<bool(T&, const Json&, const ReadOptions&, std::string&)> read;
  std::function<void(T&)> zero;
};

template <class T>
struct MethodInfo {
  std::string name;
  // Calls the operation; the argument is ignored by operations without one.
  std::function<void(T&, const Json&)> call;
};

// Collects the fields a type lists in its Reflect.
template <class T>
class FieldCollector {
 public:
  template <class M, class C>
  requires std::is_base_of_v<C, T> FieldCollector& Field(const char* name, M C::*member) {
    FieldInfo<T> info;
    info.name = name;
    info.write = [member](const T& obj, Json& out, const ReadOptions& opt) {
      JsonCodec<M>::Write(static_cast<const C&>(obj).*member, out, opt);
    };
    info.read = [member](T& obj, const Json& in, const ReadOptions& opt, std::string& err) {
      return JsonCodec<M>::Read(in, static_cast<C&>(obj).*member, opt, err);
    };
    info.zero = [member](T& obj) { static_cast<C&>(obj).*member = M{}; };
    fields.push_back(std::move(info));
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> FieldCollector& Method(const char* name, void (C::*method)()) {
    methods.push_back({name, [method](T& obj, const Json&) { (static_cast<C&>(obj).*method)(); }});
    return *this;
  }
  template <class C, class A>
  requires std::is_base_of_v<C, T> FieldCollector& Method(const char* name, void (C::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    methods.push_back({name, [method](T& obj, const Json& arg) {
                         Arg value{};
                         std::string ignored;
                         JsonCodec<Arg>::Read(arg, value, ReadOptions{}, ignored);
                         (static_cast<C&>(obj).*method)(value);
                       }});
    return *this;
  }

  std::vector<FieldInfo<T>> fields;
  std::vector<MethodInfo<T>> methods;
};

template <class T>
concept HasReflect = requires(FieldCollector<T>& f) {
  T::Reflect(f);
};

// The field list of a type, built once.
template <class T>
const FieldCollector<T>& TypeFields() {
  static const FieldCollector<T> collected = [] {
    FieldCollector<T> c;
    if constexpr (HasReflect<T>) T::Reflect(c);
    return c;
  }();
  return collected;
}

// Writes every field in declaration order into a JSON object.
template <class T>
void WriteFields(const T& obj, Json& out, const ReadOptions& opt) {
  out = Json::object();
  for (const auto& f : TypeFields<T>().fields) {
    Json value;
    f.write(obj, value, opt);
    out[f.name] = std::move(value);
  }
}

// Reads fields from a JSON object. Errors are collected as "field 'x': problem"; the other
// fields are still read.
template <class T>
bool ReadFields(const Json& in, T& obj, const ReadOptions& opt, std::vector<std::string>& errors,
                const std::string& prefix = "") {
  if (!in.is_object()) {
    errors.push_back(prefix.empty() ? "expected an object"
                                    : "field '" + prefix + "': expected an object");
    return false;
  }
  bool ok = true;
  const auto& fields = TypeFields<T>().fields;
  for (const auto& f : fields) {
    auto it = in.find(f.name);
    if (it == in.end()) {
      if (opt.zeroMissing) f.zero(obj);
      continue;
    }
    std::string err;
    if (!f.read(obj, *it, opt, err)) {
      std::string message = "field '";
      message.append(prefix).append(f.name).append("': ").append(err);
      errors.push_back(std::move(message));
      ok = false;
    }
  }
  if (opt.rejectUnknown) {
    for (auto it = in.begin(); it != in.end(); ++it) {
      bool known = false;
      for (const auto& f : fields) known = known || f.name == it.key();
      if (!known) {
        errors.push_back("field '" + prefix + it.key() + "': no such field");
        ok = false;
      }
    }
  }
  return ok;
}

// ------------------------------------------------------------------------------------------
// Codecs

namespace detail {
// Floats are written with the shortest text that reads back to the same float, so 0.1f is
// saved as 0.1 rather than 0.10000000149011612.
inline double FloatForJson(float value) {
  if (!std::isfinite(value)) return 0.0;
  char buf[32];
  auto res = engine::ToChars(buf, buf + sizeof buf, value);
  double out = 0.0;
  engine::FromChars(buf, res.ptr, out);
  return out;
}
// Whether a parsed number can be stored in a T: a double always can (the parser refuses what a
// double cannot hold); a float only up to its largest finite value.
template <class T>
bool FitsFloat(double value) {
  if constexpr (sizeof(T) >= sizeof(double)) {
    return true;
  } else {
    return std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max());
  }
}
}  // namespace detail

template <>
struct JsonCodec<bool> {
  static void Write(bool v, Json& out, const ReadOptions&) { out = v; }
  static bool Read(const Json& in, bool& v, const ReadOptions&, std::string& err) {
    if (in.is_boolean()) {
      v = in.get<bool>();
      return true;
    }
    if (in.is_number_integer()) {  // content written by hand sometimes says 0 / 1
      v = in.get<std::int64_t>() != 0;
      return true;
    }
    err = "expected true or false";
    return false;
  }
};

// A number that does not fit the field is an error, like a value of the wrong kind: converting
// it would wrap it or (from a float) be undefined.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Write(T v, Json& out, const ReadOptions&) { out = v; }
  static bool Read(const Json& in, T& v, const ReadOptions&, std::string& err) {
    using Limits = std::numeric_limits<T>;
    if (in.is_number_unsigned()) {
      const auto u = in.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(Limits::max())) {
        v = static_cast<T>(u);
        return true;
      }
      return OutOfRange(err);
    }
    if (in.is_number_integer()) {
      const auto i = in.get<std::int64_t>();
      if (std::in_range<T>(i)) {
        v = static_cast<T>(i);
        return true;
      }
      return OutOfRange(err);
    }
    if (in.is_number_float()) {
      const double d = in.get<double>();
      if (std::floor(d) == d) {
        // Both bounds as doubles: the lowest is a power of two (or 0) and exact; max() + 1 is
        // 2^digits, exact too, so "below it" holds exactly the values that fit.
        const double low = static_cast<double>(Limits::lowest());
        const double high = std::ldexp(1.0, Limits::digits);
        if (d >= low && d < high) {
          v = static_cast<T>(d);
          return true;
        }
        return OutOfRange(err);
      }
    }
    err = "expected a whole number";
    return false;
  }

 private:
  static bool OutOfRange(std::string& err) {
    err = "out of range (expected a whole number from " +
          std::to_string(std::numeric_limits<T>::lowest()) + " to " +
          std::to_string(std::numeric_limits<T>::max()) + ")";
    return false;
  }
};

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Write(T v, Json& out, const ReadOptions&) {
    if constexpr (std::is_same_v<T, float>) {
      out = detail::FloatForJson(v);
    } else {
      out = std::isfinite(v) ? v : 0.0;
    }
  }
  static bool Read(const Json& in, T& v, const ReadOptions&, std::string& err) {
    if (in.is_number()) {
      if (!detail::FitsFloat<T>(in.get<double>())) {
        err = "the number is too large for this field";
        return false;
      }
      v = in.get<T>();
      return true;
    }
    err = "expected a number";
    return false;
  }
};

// Enumerations are numbers in save files; content files may also give a value's name
// ("CollectCoin"), and an unknown name is an error that lists the names there are.
template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void Write(T v, Json& out, const ReadOptions& opt) {
    if (opt.enumNames) {
      if (const std::string_view name = EnumNames<T>::Of(v); !name.empty()) {
        out = std::string(name);
        return;
      }
    }
    out = static_cast<U>(v);
  }
  static bool Read(const Json& in, T& v, const ReadOptions& opt, std::string& err) {
    if (in.is_string()) {
      const auto& name = in.get_ref<const std::string&>();
      if (EnumNames<T>::Parse(name, v)) return true;
      err = "no value named '" + name + "' (expected " + EnumNames<T>::List() + ", or a number)";
      return false;
    }
    U raw{};
    if (!JsonCodec<U>::Read(in, raw, opt, err)) {
      err = "expected the name or the number of an enumeration value";
      return false;
    }
    v = static_cast<T>(raw);
    return true;
  }
};

template <>
struct JsonCodec<std::string> {
  static void Write(const std::string& v, Json& out, const ReadOptions&) { out = v; }
  static bool Read(const Json& in, std::string& v, const ReadOptions&, std::string& err) {
    if (in.is_string()) {
      v = in.get<std::string>();
      return true;
    }
    err = "expected a text";
    return false;
  }
};

namespace detail {
inline bool ReadComponents(const Json& in,
                           std::initializer_list<std::pair<const char*, float*>> parts,
                           std::string& err) {
  if (!in.is_object()) {
    err = "expected an object with";
    for (const auto& p : parts) err += std::string(" \"") + p.first + "\"";
    return false;
  }
  for (const auto& [key, target] : parts) {
    auto it = in.find(key);
    if (it == in.end()) continue;  // a missing component is 0 (or the default for 'w', 'a')
    if (!it->is_number()) {
      err = std::string("'") + key + "' is not a number";
      return false;
    }
    if (!FitsFloat<float>(it->get<double>())) {
      err = std::string("'") + key + "' is too large";
      return false;
    }
    *target = it->get<float>();
  }
  return true;
}
}  // namespace detail

template <>
struct JsonCodec<Vector2> {
  static void Write(const Vector2& v, Json& out, const ReadOptions&) {
    out = Json::object();
    out["x"] = detail::FloatForJson(v.x);
    out["y"] = detail::FloatForJson(v.y);
  }
  static bool Read(const Json& in, Vector2& v, const ReadOptions&, std::string& err) {
    Vector2 r{0.0f};
    if (!detail::ReadComponents(in, {{"x", &r.x}, {"y", &r.y}}, err)) return false;
    v = r;
    return true;
  }
};

template <>
struct JsonCodec<Vector3> {
  static void Write(const Vector3& v, Json& out, const ReadOptions&) {
    out = Json::object();
    out["x"] = detail::FloatForJson(v.x);
    out["y"] = detail::FloatForJson(v.y);
    out["z"] = detail::FloatForJson(v.z);
  }
  static bool Read(const Json& in, Vector3& v, const ReadOptions&, std::string& err) {
    Vector3 r{0.0f};
    if (!detail::ReadComponents(in, {{"x", &r.x}, {"y", &r.y}, {"z", &r.z}}, err)) return false;
    v = r;
    return true;
  }
};

template <>
struct JsonCodec<Quaternion> {
  static void Write(const Quaternion& q, Json& out, const ReadOptions&) {
    out = Json::object();
    out["x"] = detail::FloatForJson(q.x);
    out["y"] = detail::FloatForJson(q.y);
    out["z"] = detail::FloatForJson(q.z);
    out["w"] = detail::FloatForJson(q.w);
  }
  static bool Read(const Json& in, Quaternion& q, const ReadOptions&, std::string& err) {
    float x = 0, y = 0, z = 0, w = 1;
    if (!detail::ReadComponents(in, {{"x", &x}, {"y", &y}, {"z", &z}, {"w", &w}}, err))
      return false;
    q = glm::normalize(Quaternion{w, x, y, z});
    return true;
  }
};

template <>
struct JsonCodec<Color> {
  static void Write(const Color& c, Json& out, const ReadOptions&) {
    out = Json::object();
    out["r"] = detail::FloatForJson(c.r);
    out["g"] = detail::FloatForJson(c.g);
    out["b"] = detail::FloatForJson(c.b);
    out["a"] = detail::FloatForJson(c.a);
  }
  static bool Read(const Json& in, Color& c, const ReadOptions&, std::string& err) {
    if (in.is_string()) {  // "#rrggbb" or "#rrggbbaa"
      const std::string s = in.get<std::string>();
      if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
        unsigned value = 0;
        auto res = std::from_chars(s.data() + 1, s.data() + s.size(), value, 16);
        if (res.ec == std::errc{} && res.ptr == s.data() + s.size()) {
          if (s.size() == 7) value = (value << 8) | 0xffu;
          c = Color{static_cast<float>((value >> 24) & 0xffu) / 255.0f,
                    static_cast<float>((value >> 16) & 0xffu) / 255.0f,
                    static_cast<float>((value >> 8) & 0xffu) / 255.0f,
                    static_cast<float>(value & 0xffu) / 255.0f};
          return true;
        }
      }
      err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
      return false;
    }
    Color r{0, 0, 0, 1};
    if (!detail::ReadComponents(in, {{"r", &r.r}, {"g", &r.g}, {"b", &r.b}, {"a", &r.a}}, err)) {
      return false;
    }
    c = r;
    return true;
  }
};

template <class E>
struct JsonCodec<std::vector<E>> {
  static void Write(const std::vector<E>& v, Json& out, const ReadOptions& opt) {
    out = Json::array();
    for (const auto& e : v) {
      Json item;
      JsonCodec<E>::Write(e, item, opt);
      out.push_back(std::move(item));
    }
  }
  static bool Read(const Json& in, std::vector<E>& v, const ReadOptions& opt, std::string& err) {
    if (in.is_null()) {
      v.clear();
      return true;
    }
    if (!in.is_array()) {
      err = "expected a list";
      return false;
    }
    std::vector<E> out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
      E item{};
      std::string itemErr;
      if (!JsonCodec<E>::Read(in[i], item, opt, itemErr)) {
        err = "item " + std::to_string(i) + ": " + itemErr;
        return false;
      }
      out.push_back(std::move(item));
    }
    v = std::move(out);
    return true;
  }
};

// Nested records.
template <class T>
struct JsonCodec<T, std::enable_if_t<HasReflect<T> && !std::is_base_of_v<Object, T>>> {
  static void Write(const T& v, Json& out, const ReadOptions& opt) { WriteFields(v, out, opt); }
  static bool Read(const Json& in, T& v, const ReadOptions& opt, std::string& err) {
    std::vector<std::string> errors;
    if (in.is_null() && opt.zeroMissing) {
      v = T{};
      return true;
    }
    if (!ReadFields(in, v, opt, errors)) {
      err.clear();
      for (const auto& e : errors) err += (err.empty() ? "" : "; ") + e;
      return false;
    }
    return true;
  }
};

// References to objects and components, resolved through the context.
template <class T>
struct JsonCodec<Ref<T>> {
  static void Write(const Ref<T>& v, Json& out, const ReadOptions& opt) {
    out = (opt.refs != nullptr && v) ? opt.refs->IdOf(v.get()) : Json(nullptr);
  }
  static bool Read(const Json& in, Ref<T>& v, const ReadOptions& opt, std::string& err) {
    if (in.is_null() || (in.is_number_integer() && in.get<std::int64_t>() == 0)) {
      v.reset();
      return true;
    }
    if (opt.refs == nullptr) {
      err = "references can only be set in scene and template files";
      return false;
    }
    Object* o = opt.refs->Resolve(in, err);
    if (o == nullptr) return false;
    T* typed = dynamic_cast<T*>(o);
    // An object id given to a component field takes the object's first component of the kind;
    // a component id given to an object field takes its object.
    if (typed == nullptr) {
      if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) typed = go->GetComponent<T>();
      } else if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) typed = &c->gameObject();
      }
    }
    if (typed == nullptr) {
      err = "refers to '" + o->name() + "', which is not of the expected kind";
      return false;
    }
    v = Ref<T>(typed);
    return true;
  }
};

// Interface handles: the referenced component (or the object's first component) must implement
// the interface.
template <class I>
struct JsonCodec<InterfaceRef<I>> {
  static void Write(const InterfaceRef<I>& v, Json& out, const ReadOptions& opt) {
    out = (opt.refs != nullptr && v) ? opt.refs->IdOf(v.component()) : Json(nullptr);
  }
  static bool Read(const Json& in, InterfaceRef<I>& v, const ReadOptions& opt, std::string& err) {
    if (in.is_null() || (in.is_number_integer() && in.get<std::int64_t>() == 0)) {
      v.reset();
      return true;
    }
    if (opt.refs == nullptr) {
      err = "references can only be set in scene and template files";
      return false;
    }
    Object* o = opt.refs->Resolve(in, err);
    if (o == nullptr) return false;
    auto* component = dynamic_cast<Component*>(o);
    if (component == nullptr || dynamic_cast<I*>(component) == nullptr) {
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        component = dynamic_cast<Component*>(go->GetComponent<I>());
      }
    }
    if (component == nullptr || !v.Assign(component)) {
      err = "refers to '" + o->name() + "', which is not of the expected kind";
      return false;
    }
    return true;
  }
};

template <>
struct JsonCodec<TemplateRef> {
  static void Write(const TemplateRef& v, Json& out, const ReadOptions&) {
    out = v.name.empty() ? Json(nullptr) : Json(v.name);
  }
  static bool Read(const Json& in, TemplateRef& v, const ReadOptions&, std::string& err) {
    if (in.is_null()) {
      v.name.clear();
      return true;
    }
    if (!in.is_string()) {
      err = "expected the name of an object template";
      return false;
    }
    std::string name = in.get<std::string>();
    if (!name.empty() && !Assets::TemplateExists(name)) {
      err = "no object template named '" + name + "'";
      return false;
    }
    v.name = std::move(name);
    return true;
  }
};

// ------------------------------------------------------------------------------------------
// Save records: compact JSON, keys in declaration order; reading gives zero values for missing
// keys and ignores unknown ones.

class JsonRecord {
 public:
  template <class T>
  static std::string ToJson(const T& record) {
    Json out;
    JsonCodec<T>::Write(record, out, ReadOptions{});
    return out.dump();
  }
  // Parses text into a record. On failure returns false with a message; the record is left as
  // it was.
  template <class T>
  static bool FromJson(std::string_view text, T& record, std::string* error = nullptr) {
    JsonParseFailure failure;
    std::optional<Json> parsedText = ParseJson(text, &failure);
    if (!parsedText) {
      if (error != nullptr) *error = failure.Where(text);
      return false;
    }
    const Json& in = *parsedText;
    T parsed{};
    ReadOptions opt;
    opt.zeroMissing = true;
    std::string err;
    bool read = false;
    if (std::string caught =
            CatchReadFailure([&] { read = JsonCodec<T>::Read(in, parsed, opt, err); });
        !caught.empty()) {
      err = std::move(caught);
    }
    if (!read) {
      if (error != nullptr) *error = err;
      return false;
    }
    record = std::move(parsed);
    return true;
  }
};

}  // namespace zg::engine
