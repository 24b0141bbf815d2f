// The ground short form builds the grass box and the soil a level used to spell out in full.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"

namespace zg::engine {
namespace {

class GroundPieceTest : public ::testing::Test {
 protected:
  Json Built(const std::string& text, std::vector<std::string>* errorsOut = nullptr) {
    Scene& scene = engine.CreateScene("Ground" + std::to_string(++scenes));
    scene.set_building(true);
    std::vector<GameObject*> created;
    std::vector<std::string> errors;
    const bool ok =
        BuildObjects(Json::parse(text), "file 'Level.json'", scene, nullptr, created, errors);
    Json roots = Json::array();
    for (GameObject* go : created) {
      if (ok && go->transform().parent() == nullptr) roots.push_back(DescribeObject(*go));
    }
    if (errorsOut != nullptr) *errorsOut = errors;
    if (!created.empty()) engine.DiscardUnactivated(created);
    return roots;
  }

  Engine engine;
  int scenes = 0;
};

TEST_F(GroundPieceTest, OneLineBuildsTheGrassAndTheSoilOfTheLongForm) {
  // The long form as the first levels wrote it, and the same pieces in the short form: a
  // stretch with soil, a raised step without, and a bed of soil under water.
  const Json longForm = Built(R"({"objects": [
    {"id": 1001, "name": "Ground 65.5 to 100", "layer": 8, "position": {"x": 82.75, "y": -0.5, "z": 0}, "components": [{"type": "BoxCollider", "fields": {"size": {"x": 34.5, "y": 1, "z": 2}}}, {"type": "BoxRenderer", "fields": {"size": {"x": 34.5, "y": 1, "z": 2}, "sortingOrder": 1, "material": {"texture": "Grass", "textureScale": {"x": 17.25, "y": 1}}}}]},
    {"id": 1002, "name": "Soil 65.5 to 100", "position": {"x": 82.75, "y": -4.5, "z": 0.5}, "components": [{"type": "BoxRenderer", "fields": {"size": {"x": 34.5, "y": 7, "z": 1}, "sortingOrder": 1, "material": {"color": "#5e3d22"}}}]},
    {"id": 1024, "name": "High ledge", "layer": 8, "position": {"x": 102.25, "y": 2.4, "z": 0}, "components": [{"type": "BoxCollider", "fields": {"size": {"x": 7.5, "y": 1, "z": 2}}}, {"type": "BoxRenderer", "fields": {"size": {"x": 7.5, "y": 1, "z": 2}, "sortingOrder": 1, "material": {"texture": "Grass", "textureScale": {"x": 3.75, "y": 1}}}}]},
    {"id": 1030, "name": "River bed", "position": {"x": 73, "y": -4.5, "z": 0.5}, "components": [{"type": "BoxRenderer", "fields": {"size": {"x": 6, "y": 7, "z": 1}, "sortingOrder": 1, "material": {"color": "#5e3d22"}}}]}
  ]})");
  const Json shortForm = Built(R"({"objects": [
    {"id": 1001, "name": "Ground 65.5 to 100", "ground": {"from": 65.5, "to": 100}},
    {"id": 1024, "name": "High ledge", "ground": {"from": 98.5, "to": 106, "top": 2.9, "soil": 0}},
    {"id": 1030, "name": "River bed", "ground": {"from": 70, "to": 76, "top": -1, "depth": 0}}
  ]})");
  ASSERT_EQ(longForm.size(), 4u);
  EXPECT_EQ(shortForm, longForm);
  EXPECT_EQ(shortForm[0]["objects"][0]["layer"], 8);  // the Ground layer
}

TEST_F(GroundPieceTest, ABadExtentNamesFileObjectAndField) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"name": "G", "ground": {"from": 3}})",
       "'from' and 'to': a stretch of ground needs both"},
      {R"({"name": "G", "ground": {"from": 3, "to": 1}})", "'to' must lie to the right of 'from'"},
      {R"({"name": "G", "ground": {"from": 0, "to": 4, "depth": 0, "soil": 0}})",
       "one of them more than 0"},
      {R"({"name": "G", "ground": {"from": 0, "to": 4, "heigth": 2}})", "'heigth': no such field"},
      {R"({"name": "G", "ground": {"from": 0, "to": "far"}})", "'to': expected a number"},
      {R"({"name": "G", "ground": [0, 4]})", "expected {\"from\": x"},
  };
  for (const auto& [entry, message] : cases) {
    SCOPED_TRACE(entry);
    std::vector<std::string> errors;
    EXPECT_TRUE(Built(std::string(R"({"objects": [)") + entry + "]}", &errors).empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("file 'Level.json': object 'G': field 'ground': "), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[0].find(message), std::string::npos) << errors[0];
  }
}

}  // namespace
}  // namespace zg::engine
