// The readable forms of content files: enumerations and layers by name, and the short forms of
// entries ("row", "arc") building exactly what their long form builds.
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/content_shorthand.h"
#include "platform/core/engine.h"
#include "platform/core/layer_names.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace zg::engine {
namespace {

enum class Weather : std::int32_t { Sunny = 0, Rainy = 1, Stormy = 17 };

struct Forecast {
  Weather today = Weather::Sunny;
  std::vector<Weather> week;
  template <class F>
  static void Reflect(F& f) {
    f.Field("today", &Forecast::today);
    f.Field("week", &Forecast::week);
  }
};

class WeatherVane : public Component {
 public:
  Weather weather = Weather::Sunny;
  Forecast forecast;
  template <class F>
  static void Reflect(F& f) {
    f.Field("weather", &WeatherVane::weather);
    f.Field("forecast", &WeatherVane::forecast);
  }
};
ZG_REGISTER_COMPONENT(WeatherVane);

class ContentFormsTest : public ::testing::Test {
 protected:
  // Builds a description (not activated) and describes its root objects, in order.
  Json Built(const std::string& text, std::vector<std::string>* errorsOut = nullptr) {
    Scene& scene = engine.CreateScene("Forms" + std::to_string(++scenes));
    scene.set_building(true);
    std::vector<GameObject*> created;
    std::vector<std::string> errors;
    const bool ok =
        BuildObjects(Json::parse(text), "file 'Forms.json'", scene, nullptr, created, errors);
    Json roots = Json::array();
    if (ok) {
      for (GameObject* go : created) {
        if (go->transform().parent() == nullptr) roots.push_back(DescribeObject(*go));
      }
    }
    if (errorsOut != nullptr) *errorsOut = errors;
    if (!created.empty()) engine.DiscardUnactivated(created);
    return roots;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
  }

  Engine engine;
  int scenes = 0;
};

TEST(EnumNames, NamesComeFromTheEnumerationItself) {
  EXPECT_EQ(EnumNames<Weather>::Of(Weather::Stormy), "Stormy");
  EXPECT_EQ(EnumNames<Weather>::Of(static_cast<Weather>(5)), "");
  Weather w = Weather::Sunny;
  EXPECT_TRUE(EnumNames<Weather>::Parse("Rainy", w));
  EXPECT_EQ(w, Weather::Rainy);
  EXPECT_FALSE(EnumNames<Weather>::Parse("rainy", w));  // names are exact
  EXPECT_EQ(EnumNames<Weather>::List(), "Sunny, Rainy or Stormy");
}

TEST_F(ContentFormsTest, EnumerationsAndLayersAreReadByNameOrNumber) {
  LayerNames::Set(20, "FormsTestLayer");
  Scene& scene = engine.CreateScene("Names");
  scene.set_building(true);
  std::vector<GameObject*> created;
  std::vector<std::string> errors;
  ASSERT_TRUE(BuildObjects(Json::parse(R"({"objects": [
      {"name": "By name", "layer": "FormsTestLayer", "components": [{"type": "WeatherVane",
       "fields": {"weather": "Stormy", "forecast": {"today": "Rainy", "week": ["Sunny", 17]}}}]},
      {"name": "By number", "layer": 20, "components": [{"type": "WeatherVane",
       "fields": {"weather": 1}}]}]})"),
                           "file 'Names.json'", scene, nullptr, created, errors))
      << Joined(errors);
  ASSERT_EQ(created.size(), 2u);
  const auto* named = created[0]->GetComponent<WeatherVane>();
  EXPECT_EQ(created[0]->layer(), 20);
  EXPECT_EQ(named->weather, Weather::Stormy);
  EXPECT_EQ(named->forecast.today, Weather::Rainy);
  EXPECT_EQ(named->forecast.week, (std::vector<Weather>{Weather::Sunny, Weather::Stormy}));
  EXPECT_EQ(created[1]->layer(), 20);
  EXPECT_EQ(created[1]->GetComponent<WeatherVane>()->weather, Weather::Rainy);

  // Written for people, enumerations come out by name; save records keep their numbers.
  ReadOptions named_;
  named_.enumNames = true;
  Json written;
  ComponentRegistry::Of(*named)->write(*named, written, named_);
  EXPECT_EQ(written["weather"], "Stormy");
  EXPECT_EQ(written["forecast"]["week"], Json::parse(R"(["Sunny", "Stormy"])"));
  EXPECT_EQ(JsonRecord::ToJson(named->forecast), R"({"today":1,"week":[0,17]})");
  engine.DiscardUnactivated(created);
}

TEST_F(ContentFormsTest, AnUnknownNameIsAnErrorNamingFileObjectAndField) {
  struct Case {
    const char* entry;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {R"({"name": "Vane", "components": [{"type": "WeatherVane", "fields": {"weather": "Snowy"}}]})",
       {"file 'Forms.json': object 'Vane': component 'WeatherVane': field 'weather': no value "
        "named 'Snowy' (expected Sunny, Rainy or Stormy, or a number)"}},
      {R"({"name": "Vane", "components": [{"type": "WeatherVane",
           "fields": {"forecast": {"week": ["Sunny", "Hail"]}}}]})",
       {"object 'Vane'", "field 'forecast'", "field 'week': item 1: no value named 'Hail'"}},
      {R"({"name": "Vane", "components": [{"type": "WeatherVane", "fields": {"weather": true}}]})",
       {"field 'weather': expected the name or the number of an enumeration value"}},
      {R"({"id": 4, "name": "Floor", "layer": "Grund"})",
       {"file 'Forms.json': object 'Floor' (id 4): field 'layer': no layer named 'Grund' "
        "(expected Default"}},
      {R"({"name": "Floor", "layer": 1.5})",
       {"object 'Floor': field 'layer': expected a layer name or a number 0..31"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::vector<std::string> errors;
    Built(std::string(R"({"objects": [)") + c.entry + "]}", &errors);
    for (const auto& m : c.messages) {
      EXPECT_NE(Joined(errors).find(m), std::string::npos) << "missing: " << m << "\n"
                                                           << Joined(errors);
    }
  }
}

TEST_F(ContentFormsTest, RowsAndArcsBuildWhatTheirLongFormBuilds) {
  Assets::RegisterTemplate("FormsCoin", Json::parse(R"({"objects": [
      {"id": 1, "name": "Coin", "components": [{"type": "WeatherVane"}]},
      {"id": 2, "name": "Shine", "parent": 1, "position": {"y": 0.2}}]})"));
  const Json longRow = Built(R"({"objects": [
      {"id": 7, "name": "Coins", "position": {"x": 2, "y": 0}},
      {"parent": 7, "template": "FormsCoin", "position": {"x": 0, "y": 0.6}},
      {"parent": 7, "template": "FormsCoin", "position": {"x": 1.5, "y": 0.6}},
      {"parent": 7, "template": "FormsCoin", "position": {"x": 3, "y": 0.6}}]})");
  const Json shortRow = Built(R"({"objects": [
      {"id": 7, "name": "Coins", "position": {"x": 2, "y": 0},
       "row": {"template": "FormsCoin", "count": 3, "start": {"y": 0.6}, "step": {"x": 1.5}}}]})");
  ASSERT_EQ(longRow.size(), 1u);
  EXPECT_EQ(shortRow, longRow);
  // Without an id the row still holds its children.
  const Json noId = Built(R"({"objects": [{"name": "Coins", "position": {"x": 2, "y": 0},
      "row": {"template": "FormsCoin", "count": 3, "start": {"y": 0.6}, "step": {"x": 1.5}}}]})");
  EXPECT_EQ(noId, longRow);

  // An arc of five, 2 high in the middle: 0, 1.5, 2, 1.5, 0 above the line from start to end.
  const Json longArc = Built(R"({"objects": [
      {"id": 1, "name": "Arc", "position": {"x": 10}},
      {"parent": 1, "template": "FormsCoin", "position": {"x": 0, "y": 1}},
      {"parent": 1, "template": "FormsCoin", "position": {"x": 1, "y": 2.5}},
      {"parent": 1, "template": "FormsCoin", "position": {"x": 2, "y": 3}},
      {"parent": 1, "template": "FormsCoin", "position": {"x": 3, "y": 2.5}},
      {"parent": 1, "template": "FormsCoin", "position": {"x": 4, "y": 1}},
      {"name": "After"}]})");
  const Json shortArc = Built(R"({"objects": [
      {"id": 1, "name": "Arc", "position": {"x": 10},
       "arc": {"template": "FormsCoin", "count": 5, "start": {"y": 1}, "height": 2}},
      {"name": "After"}]})");
  ASSERT_EQ(longArc.size(), 2u);
  EXPECT_EQ(shortArc, longArc);
  Assets::UnregisterTemplate("FormsCoin");
}

TEST_F(ContentFormsTest, ABadShortFormNamesFileObjectAndField) {
  Assets::RegisterTemplate("FormsCoin", Json::parse(R"({"objects": [{"name": "Coin"}]})"));
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"name": "R", "row": {"template": "FormsCoin", "count": 0}})",
       "object 'R': field 'row': 'count': expected a whole number from 1 to 1000"},
      {R"({"name": "R", "row": {"count": 3}})",
       "object 'R': field 'row': 'template': expected the name of an object template"},
      {R"({"name": "R", "row": {"template": "FormsCoin", "count": 3, "setp": {"x": 1}}})",
       "field 'row': 'setp': no such field"},
      {R"({"name": "R", "row": {"template": "FormsCoin", "count": 3, "step": {"x": "far"}}})",
       "field 'row': 'step': 'x': expected a number"},
      {R"({"name": "A", "arc": {"template": "FormsCoin", "count": 3}})",
       "object 'A': field 'arc': 'height': an arc needs the height"},
      {R"({"name": "R", "row": {"template": "Nowhere", "count": 2}})",
       "no object template named 'Nowhere'"},
      {R"({"name": "R", "template": "FormsCoin", "row": {"template": "FormsCoin", "count": 2}})",
       "object 'R': field 'row': a short form makes its own objects"},
      {R"({"name": "R", "row": {"template": "FormsCoin", "count": 2},
           "arc": {"template": "FormsCoin", "count": 2, "height": 1}})",
       "object 'R': fields 'row' and 'arc': an entry uses one short form at most"},
  };
  for (const auto& [entry, message] : cases) {
    SCOPED_TRACE(entry);
    std::vector<std::string> errors;
    const Json built = Built(std::string(R"({"objects": [)") + entry + "]}", &errors);
    EXPECT_TRUE(built.empty());
    EXPECT_NE(Joined(errors).find(message), std::string::npos) << Joined(errors);
    EXPECT_NE(Joined(errors).find("file 'Forms.json'"), std::string::npos);
  }
  Assets::UnregisterTemplate("FormsCoin");
}

}  // namespace
}  // namespace zg::engine
