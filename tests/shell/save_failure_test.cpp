// A save that cannot be written (a read-only folder, a full disk): the game plays on, the files
// on the disk stay as they were, the player is told once per run in their language, and the next
// save after the disk recovers writes everything again.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/interface/rect_transform.h"
#include "platform/interface/ui_graphics.h"
#include "shell/shell_fixture.h"

namespace zg::testing {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

// The ways a disk refuses a save. Each makes every write fail from on() to off().
struct Refusal {
  const char* what;
  const char* reason;  // in the logged error
  std::function<void(const fs::path& folder)> on;
  std::function<void(const fs::path& folder)> off;
};

// A full disk as the kernel reports it to any user, root included: no file may grow.
rlimit gSizeLimitBefore{};
void LimitFileSize(const fs::path&) {
  ::getrlimit(RLIMIT_FSIZE, &gSizeLimitBefore);
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
  rlimit none = gSizeLimitBefore;
  none.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &none);
}
void RestoreFileSize(const fs::path&) {
  ::setrlimit(RLIMIT_FSIZE, &gSizeLimitBefore);
  std::signal(SIGXFSZ, SIG_DFL);
}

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
    for (const auto& entry : fs::directory_iterator(dir)) {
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

  static bool AlertShown() {
    auto* ui = UIManager::Instance();
    return ui != nullptr && ui->alertDialog() != nullptr && ui->alertDialog()->activeSelf();
  }

  // The player answers the alert with its one button; it fades out.
  void AnswerAlert() {
    engine::GameObject* button = engine::GameObject::Find("Alert Accept Button");
    ASSERT_NE(button, nullptr);
    const auto rect = button->GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect.has_value());
    const engine::Vector2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    engine->input().PushPointer({engine::PointerEvent::Kind::Down, centre, 0});
    engine->input().PushPointer({engine::PointerEvent::Kind::Up, centre, 0});
    Settle(20);
    ASSERT_FALSE(AlertShown());
  }

  // A few saves of every kind: a level result, the wallet, a preference.
  void PlayAndSave(int progress) {
    gm->UpdateScoreLevel({1, 0, 0}, progress, 90);
    gm->getStorage().AddBones(3, nullptr);
    PlayerPrefs::SetInt("saveFailureProbe", progress);
    Settle(3);
  }

  // The game at its home, with everything saved once.
  void BootToHome(const std::string& device) {
    Shutdown();
    Boot(device);
    PlayerPrefs::SetInt("tutorialComplete", 1);
    StartAndSettle();
    ASSERT_EQ(ActiveScene(), "country");
    ASSERT_FALSE(AlertShown());
  }
};

TEST_F(SaveFailureTest, AFailedSaveIsToldOncePerRunInThePlayersLanguageAndDamagesNothing) {
  const std::string english =
      "Your progress could not be saved (is the device full?). The game will keep trying.";
  const std::string spanish =
      "No se pudo guardar tu progreso (¿está lleno el dispositivo?). El juego lo seguirá "
      "intentando.";
  struct Case {
    const char* device;
    std::string told;
    Refusal refusal;
  };
  std::vector<Case> cases = {
      {"en-US",
       english,
       {"a full disk (injected)", "No space left on device",
        [](const fs::path&) { engine::SetWriteFailureForTests(true); },
        [](const fs::path&) { engine::SetWriteFailureForTests(false); }}},
      {"es-ES",
       spanish,
       {"no room for any byte", "File too large", LimitFileSize, RestoreFileSize}},
  };
  if (::geteuid() != 0) {  // root writes into a read-only folder all the same
    cases.push_back(
        {"es-ES",
         spanish,
         {"a read-only folder", "Permission denied",
          [](const fs::path& folder) {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
          },
          [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_all); }}});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device) + ", " + c.refusal.what);
    BootToHome(c.device);
    const auto before = Disk();

    LogCapture log;
    c.refusal.on(dir);
    PlayAndSave(40);
    // The game plays on with what it holds, and the files on the disk are the old ones.
    EXPECT_EQ(gm->GetDataLevel().bestProgress, 40);
    EXPECT_EQ(PlayerPrefs::GetInt("saveFailureProbe"), 40);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.refusal.reason));
    EXPECT_EQ(Disk(), before);
    ASSERT_TRUE(AlertShown());
    EXPECT_EQ(TextOf("Alert Description"), c.told);
    EXPECT_TRUE(UIManager::Instance()->SaveFailureShown());

    // Answered, it does not come back for later failures of the same run.
    AnswerAlert();
    PlayAndSave(50);
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(Disk(), before);
    // What could not be written is still what the game reads.
    PlayerPrefs::Load(dir / "prefs.json");
    EXPECT_EQ(PlayerPrefs::GetInt("saveFailureProbe"), 50);

    // Once the disk takes writes again, the next save writes every record that waited, even
    // those not saved again (the tutorial flag was set before the failure, the level result
    // during it).
    c.refusal.off(dir);
    PlayerPrefs::SetInt("afterTheFailure", 1);
    const auto after = Disk();
    EXPECT_NE(after.at("1_0_v6_sections.json").find("\"bestProgress\":50"), std::string::npos);
    EXPECT_NE(after.at("prefs.json").find("\"saveFailureProbe\": 50"), std::string::npos);
    EXPECT_NE(after.at("v6_collectables.json"), before.at("v6_collectables.json"));
    EXPECT_EQ(after.size(), before.size()) << "no temporary file is left behind";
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

// The dialog does not stop a level in play, nor take another alert's place (that alert's answer
// still runs): it waits for the player to be back in a menu and the alert to be free.
TEST_F(SaveFailureTest, TheDialogWaitsForTheEndOfThePlayAndForAnotherAlert) {
  BootToHome("en-US");
  int answered = 0;
  UIManager::Instance()->ShowModalAlert(
      "Another alert", [&] { ++answered; }, nullptr, "OK");
  Settle(15);
  gm->SetState(Gamestate::PLAYING);
  {
    LogCapture log;
    engine::SetWriteFailureForTests(true);
    PlayAndSave(40);
    engine::SetWriteFailureForTests(false);
  }
  Settle(5);
  EXPECT_EQ(TextOf("Alert Description"), "Another alert");
  AnswerAlert();
  EXPECT_EQ(answered, 1);
  Settle(5);
  EXPECT_FALSE(AlertShown()) << "the level is still played";

  gm->SetState(Gamestate::HOME);
  Settle(2);
  ASSERT_TRUE(AlertShown());
  EXPECT_NE(TextOf("Alert Description").find("could not be saved"), std::string::npos);
}

}  // namespace
}  // namespace zg::testing
