// DogSkills: the dog's three skills, each on its own virtual button: bark ("Bark"), dig ("Dig")
// and sniff ("Sniff"). A skill starts when its button goes down while the dog stands on ground
// and the skill is enabled; while it is starting the movement holds the body (startingBark,
// startingDig, startingSniff); it stops when the button is released.
//
// The dog's clips call back at fixed moments (animation events): the bark clip calls
// PlayBarkEffects (effect, sound, camera shake and the stamina event StaminaDownBark); the
// skill clips switch the effective phase with SetSkillStatus("Dig.True", "Bark.False", ...),
// which sets digging / barking / sniffing and the bark collider; the run cycle calls Step1..4.
//
// Quick taps: a skill takes effect some way into its clip (the bark at 0.1 s, digging at
// 0.25 s, sniffing at 0.3 s), and a tap is shorter than that. So every press plays its skill's
// clip through at least once: a button let go before that lets the clip finish (one whole
// bark, dig stroke or sniff) and the skill stops at the clip's end as a release would; let go
// later, it stops at once. The hint "HideBarkAction" / "HideDigAction" / "HideSniffAction"
// goes to the hint listener when a press takes effect (the bark's effects fire, digging or
// sniffing turns true), not when the button goes down, so a lesson closes only on a skill that
// really worked.
//
// There is one per dog: DogSkills::Instance() is the live one; a second removes its object at
// creation and a destroyed one counts as absent.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/camera/camera_rig.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/reflect.h"
#include "platform/rendering/particles.h"

namespace zg::_02_Scripts::Player {

class DogSkills : public engine::Component {
 public:
  // Animation parameter ids, computed once (shared with the movement).
  static inline const int Bark = engine::Animator::StringToHash("bark");
  static inline const int Running = engine::Animator::StringToHash("running");
  static inline const int Dig = engine::Animator::StringToHash("dig");
  static inline const int Sniff = engine::Animator::StringToHash("sniffing");

  // The live skills component, or null.
  static DogSkills* Instance() { return instance_.get(); }

  // Fields in declaration order; "scene" fields are set by the template or the scene.
  // Control-change listener: told which skill button to show (key, shown).
  std::function<void(const std::string&, bool)> _changeControls;
  std::function<void(const std::string&)> _feedBackEvent;  // hint listener (teaching zones)
  engine::Ref<engine::Animator> animator;                  // the dog's, taken at start
  engine::Ref<engine::GameObject> barkCollider;            // scene: what barkable objects react to
  engine::Ref<engine::ParticleSystem> barkEffect;          // scene: the bark's visual effect
  bool barking = false;                                    // the bark is in its effective phase
  bool digging = false;                                    // the dig is in its effective phase
  engine::Ref<engine::GameObject> digParticles;            // scene: dust shown while digging
  bool isBarkEnabled = true;                               // scene: the bark button works
  bool isBarkFeedbackEnabled = false;                      // scene: send bark hints
  bool isDigEnabled = false;                               // scene: the dig button works
  bool isDigFeedbackEnabled = false;                       // scene: send dig hints
  bool isDoubleJumpTutorialEnabled = false;                // scene: kept for content, unused
  bool isInWater = false;                                  // set by water zones: no footsteps
  bool isJumpTutorialEnabled = false;                      // scene: kept for content, unused
  bool isSniffEnabled = false;                             // scene: the sniff button works
  bool isSniffFeedbackEnabled = false;                     // scene: send sniff hints
  engine::Ref<engine::CameraRig> shakeScript;              // the main camera's shake
  bool sniffing = false;                                   // the sniff is in its effective phase
  bool startingBark = false;                               // the bark button is held
  bool startingDig = false;                                // the dig button is held
  bool startingSniff = false;                              // the sniff button is held

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetIsDigEnabled(bool value);
  void SetIsBarkingEnabled(bool value);
  void SetIsSniffingEnabled(bool value);

  // Animation event "skillName.valueName" (Dig, Sniff or Bark; True or False). A malformed text
  // throws std::invalid_argument with a fixed message and changes nothing.
  void SetSkillStatus(const std::string& skillValue);
  // Animation event of the bark clip.
  void PlayBarkEffects();
  // Ends a dig (also used by the knock-out and the respawn).
  void StopDig();
  // Footstep animation events of the run cycle.
  void Step1();
  void Step2();
  void Step3();
  void Step4();

  void SetChangeControlAction(std::function<void(const std::string&, bool)> action);
  void SetFeedbackEvent(std::function<void(const std::string&)> action);

  // What the current press is doing, for other components: the skill being started (button
  // held), or none.
  bool IsStartingAnySkill() const { return startingBark || startingDig || startingSniff; }

  template <class F>
  static void Reflect(F& f) {
    f.Field("barkCollider", &DogSkills::barkCollider);
    f.Field("barkEffect", &DogSkills::barkEffect);
    f.Field("digParticles", &DogSkills::digParticles);
    f.Field("isBarkEnabled", &DogSkills::isBarkEnabled);
    f.Field("isBarkFeedbackEnabled", &DogSkills::isBarkFeedbackEnabled);
    f.Field("isDigEnabled", &DogSkills::isDigEnabled);
    f.Field("isDigFeedbackEnabled", &DogSkills::isDigFeedbackEnabled);
    f.Field("isDoubleJumpTutorialEnabled", &DogSkills::isDoubleJumpTutorialEnabled);
    f.Field("isJumpTutorialEnabled", &DogSkills::isJumpTutorialEnabled);
    f.Field("isSniffEnabled", &DogSkills::isSniffEnabled);
    f.Field("isSniffFeedbackEnabled", &DogSkills::isSniffFeedbackEnabled);
    // Animation events. A malformed status text from a clip is logged (the clip goes on).
    f.Method("SetSkillStatus", &DogSkills::SetSkillStatusFromClip);
    f.Method("PlayBarkEffects", &DogSkills::PlayBarkEffects);
    f.Method("StopDig", &DogSkills::StopDig);
    f.Method("Step1", &DogSkills::Step1);
    f.Method("Step2", &DogSkills::Step2);
    f.Method("Step3", &DogSkills::Step3);
    f.Method("Step4", &DogSkills::Step4);
    f.Method("SetIsDigEnabled", &DogSkills::SetIsDigEnabled);
    f.Method("SetIsBarkingEnabled", &DogSkills::SetIsBarkingEnabled);
    f.Method("SetIsSniffingEnabled", &DogSkills::SetIsSniffingEnabled);
  }

 private:
  // One press of a skill's button, from the press until the skill stops.
  struct Stroke {
    bool tookEffect = false;     // the press reached the clip's effect (the hint went out)
    bool released = false;       // let go before the clip had played through once
    bool seenClip = false;       // the dog's animation has been in the skill's clip since
    bool playedThrough = false;  // ... and has played it through once
    float waited = 0.0f;         // game time since the button was let go
  };
  // The longest a released stroke waits for its clip (a clip that never starts or ends).
  static constexpr float kStrokeLimit = 1.5f;

  void StartSniff();
  void StopSniff();
  void StartDig();
  void StartBark();
  void StopBark();
  // The button was let go: stop now, or once the clip has played through (see the top).
  void Release(bool starting, Stroke& stroke, void (DogSkills::*stop)());
  // Follows a started skill's clip; a released stroke stops once the clip has played through,
  // when the animation left the clip (a knock-out) or when it waited too long.
  void Follow(bool starting, Stroke& stroke, std::string_view clipState, void (DogSkills::*stop)());
  // The press took effect: the first time, the hint goes to the listener.
  void TookEffect(Stroke& stroke, const char* hint);
  void SetSkillStatusFromClip(const std::string& skillValue);

  Stroke bark_;
  Stroke dig_;
  Stroke sniff_;

  static inline engine::Ref<DogSkills> instance_;
};

}  // namespace zg::_02_Scripts::Player
