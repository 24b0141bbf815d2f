// A save that cannot be written (a read-only folder, a full disk): the game plays on, the files
// on the disk stay as they were, the player is told once per run in their language, and the next
// save after the disk recovers writes everything again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/game_object.h"
#include "platform/interface/ui_graphics.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class SaveFailureTest : public ShellTest {
 protected:
  void TearDown() override {
    engine::WorkerThreads::JoinAll();
    engine::SetWriteFailureForTests(false);
    engine::ForgetWriteFailuresForTests();
    ShellTest::TearDown();
  }

  // Every file of the data folder with its bytes, as the game left them.
  std::map<std::string, std::string> Disk() const {
    engine::WorkerThreads::JoinAll();
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      files[entry.path().filename().string()] = text.str();
    }
    return files;
  }

  static std::string TextOf(const std::string& objectName) {
    engine::GameObject* object = engine::GameObject::Find(objectName);
    auto* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "<no text on " + objectName + ">";
  }

  bool AlertShown() const {
    auto* ui = UIManager::Instance();
    return ui != nullptr && ui->alertDialog() != nullptr && ui->alertDialog()->activeSelf();
  }

  // A few saves of every kind: a level result, the wallet, a preference.
  void PlayAndSave(int progress) {
    gm->UpdateScoreLevel({1, 0, 0}, progress, 90);
    gm->getStorage().AddBones(3, nullptr);
    PlayerPrefs::SetInt("saveFailureProbe", progress);
    Settle(3);
  }
};

TEST_F(SaveFailureTest, AFailedSaveIsToldOncePerRunInThePlayersLanguageAndDamagesNothing) {
  struct Case {
    const char* device;
    std::string told;
  };
  const Case cases[] = {
      {"en-US",
       "Your progress could not be saved. Check that your device has free space; the game will "
       "keep trying."},
      {"es-ES",
       "No se pudo guardar tu progreso. Revisa que tu dispositivo tenga espacio libre; el juego "
       "lo seguirá intentando."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    Shutdown();
    Boot(c.device);
    PlayerPrefs::SetInt("tutorialComplete", 1);
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), "country");
    ASSERT_FALSE(AlertShown());
    const auto before = Disk();

    LogCapture log;
    engine::SetWriteFailureForTests(true);
    PlayAndSave(40);
    // The game plays on with what it holds, and the files on the disk are the old ones.
    EXPECT_EQ(gm->GetDataLevel().bestProgress, 40);
    EXPECT_EQ(PlayerPrefs::GetInt("saveFailureProbe"), 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No space left on device"));
    EXPECT_EQ(Disk(), before);
    ASSERT_TRUE(AlertShown());
    EXPECT_EQ(TextOf("Alert Description"), c.told);
    EXPECT_TRUE(UIManager::Instance()->SaveFailureShown());

    // Answered, it does not come back for later failures of the same run.
    UIManager::Instance()->alertDialog()->SetActive(false);
    PlayAndSave(50);
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(Disk(), before);

    // Once the disk takes writes again, the next saves write the newest records.
    engine::SetWriteFailureForTests(false);
    PlayAndSave(60);
    const auto after = Disk();
    EXPECT_NE(after.at("1_0_v6_sections.json").find("\"bestProgress\":60"), std::string::npos);
    EXPECT_NE(after.at("prefs.json").find("\"saveFailureProbe\": 60"), std::string::npos);
    EXPECT_FALSE(AlertShown());
  }
}

TEST_F(SaveFailureTest, AFailureBeforeTheGameListensIsToldWhenItStarts) {
  PlayerPrefs::SetInt("tutorialComplete", 1);
  engine::WorkerThreads::JoinAll();
  LogCapture log;
  engine::SetWriteFailureForTests(true);
  PlayerPrefs::SetInt("beforeTheGame", 1);  // fails before any game manager exists
  engine::WorkerThreads::JoinAll();
  engine::SetWriteFailureForTests(false);
  StartAndSettle();
  EXPECT_EQ(ActiveScene(), "country");
  EXPECT_TRUE(AlertShown());
}

}  // namespace
}  // namespace zg::testing
