#include "platform/base/json_read.h"

#include <exception>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zg::engine {

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t::Container;  // the vector under the ordered map

// Objects with more keys than this get a hash index for finding repeated keys; smaller ones are
// searched, which is cheaper for the few keys most objects have.
constexpr std::size_t kIndexFrom = 16;

// Builds the document from the parser's events. Each open object or list is a pointer into its
// parent; the parent does not change while a child is open, so the pointers stay valid.
class Builder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit Builder(Json& root) : root_(root) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(number_integer_t value) { return Put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) { return Put(Json(value)); }
  bool number_float(number_float_t value, const string_t& /*text*/) { return Put(Json(value)); }
  bool string(string_t& value) { return Put(Json(std::move(value))); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t /*elements*/) {
    if (stack_.size() >= kMaxJsonDepth) return TooDeep();
    Open open;
    open.value = Place(Json::object());
    open.object = true;
    stack_.push_back(std::move(open));
    return true;
  }
  bool key(string_t& name) {
    Open& open = stack_.back();
    Members& members = open.value->get_ref<Json::object_t&>();
    std::size_t index = members.size();
    if (open.index.empty()) {
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first == name) {
          index = i;
          break;
        }
      }
    } else if (auto it = open.index.find(name); it != open.index.end()) {
      index = it->second;
    }
    if (index == members.size()) {
      members.emplace_back(name, nullptr);
      if (!open.index.empty()) {
        open.index.emplace(std::move(name), index);
      } else if (members.size() > kIndexFrom) {
        for (std::size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
      }
    }
    open.member = &members[index].second;
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) {
    if (stack_.size() >= kMaxJsonDepth) return TooDeep();
    Open open;
    open.value = Place(Json::array());
    stack_.push_back(std::move(open));
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t position, const std::string& /*token*/,
                   const nlohmann::detail::exception& error) {
    failure_.byte = position;
    failure_.numberTooLarge =
        dynamic_cast<const nlohmann::detail::out_of_range*>(&error) != nullptr;
    failure_.what = error.what();
    return false;
  }

  const JsonParseFailure& failure() const { return failure_; }

  // Lists and objects nested deeper than anything the game writes: the copies and comparisons
  // of the library recurse, and would run out of stack on a document nested a million deep.
  bool TooDeep() {
    failure_.tooDeep = true;
    failure_.what = "nested more than " + std::to_string(kMaxJsonDepth) + " deep";
    return false;
  }

 private:
  struct Open {
    Json* value = nullptr;
    bool object = false;
    Json* member = nullptr;  // objects: where the value of the last key goes
    std::unordered_map<std::string, std::size_t> index;
  };

  // Stores a value where the parser is: the root, the last key's place, or a new list item.
  Json* Place(Json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Open& open = stack_.back();
    if (open.object) {
      *open.member = std::move(value);
      return open.member;
    }
    auto& items = open.value->get_ref<Json::array_t&>();
    items.push_back(std::move(value));
    return &items.back();
  }
  bool Put(Json value) {
    Place(std::move(value));
    return true;
  }

  Json& root_;
  std::vector<Open> stack_;
  JsonParseFailure failure_;
};

}  // namespace

std::string JsonParseFailure::Where(std::string_view text) const {
  if (tooDeep) return what;
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column) +
         (numberTooLarge ? ": a number too large" : ": not valid JSON");
}

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, JsonParseFailure* failure) {
  Json root;
  Builder builder(root);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {  // memory and the like; the parser itself reports by event
    if (failure != nullptr) {
      failure->byte = 0;
      failure->what = e.what();
    }
    return std::nullopt;
  }
  if (!ok) {
    if (failure != nullptr) *failure = builder.failure();
    return std::nullopt;
  }
  return root;
}

}  // namespace zg::engine
