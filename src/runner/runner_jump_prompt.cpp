/*
 * Shows the jump hint at the start of a run and retires it by polling the dog's jump counter.
 * Start takes the counter as a baseline and words the label; Update then compares against that
 * baseline, and words the label again only when the device or language differs from the pair last
 * used. Once hidden, the prompt's Update does nothing.
 */
#include "runner/runner_jump_prompt.h"

#include "common/pref_keys.h"
#include "platform/base/log.h"
#include "platform/base/prefs.h"
#include "platform/core/component_registry.h"
#include "runner/runner_player_behaviour.h"
#include "translate/control_hints.h"
#include "translate/locale_text.h"

namespace zg::_02_Scripts::Runner {

namespace {

using _10_Modules::Translate::ControlHint;
using _10_Modules::Translate::HintText;
using _10_Modules::Translate::LocaleText;

const ControlHint& JumpHint() {
  static const ControlHint hint{"runnerJumpTouch", "Tap JUMP to leap over the obstacles",
                                "runnerJumpKeys", "Press {0} to leap over the obstacles", "Jump"};
  return hint;
}

// Gives 0 without a dog, which is also the count a new dog starts from.
int PlayerJumps() {
  const RunnerPlayerBehaviour* dog = RunnerPlayerBehaviour::Instance();
  return dog != nullptr ? dog->playerJumps() : 0;
}

}  // namespace

void RunnerJumpPrompt::Start() {
  if (engine::PlayerPrefs::GetInt(PrefKeys::RUNNER_JUMP_TUTORIAL, 0) != 0) {
    Hide();
    return;
  }
  showing_ = true;
  // A baseline, not zero: with 2 jumps already counted, the prompt waits for the third.
  jumpsAtStart_ = PlayerJumps();
  if (engine::GameObject* shown = panel.get()) shown->SetActive(true);
  Word();
  engine::Log::Infof("[RunnerJumpPrompt] shown: '{}'", label ? label->text : std::string());
}

void RunnerJumpPrompt::Update() {
  if (!showing_) return;
  if (PlayerJumps() > jumpsAtStart_) {
    engine::PlayerPrefs::SetInt(PrefKeys::RUNNER_JUMP_TUTORIAL, 1);
    engine::Log::Info("[RunnerJumpPrompt] the player jumped: hidden for good");
    Hide();
    return;
  }
  if (engine::Input::lastDevice() != device_ || LocaleText::getLang() != lang_) Word();
}

void RunnerJumpPrompt::Word() {
  // The pair is stored even without a label, so Update does not come back here every frame.
  device_ = engine::Input::lastDevice();
  lang_ = LocaleText::getLang();
  if (engine::Text* text = label.get()) text->text = HintText(JumpHint(), device_, true);
}

void RunnerJumpPrompt::Hide() {
  showing_ = false;
  if (engine::GameObject* shown = panel.get()) shown->SetActive(false);
}

ZG_REGISTER_COMPONENT(RunnerJumpPrompt);

}  // namespace zg::_02_Scripts::Runner
