// ParticleSystem: simple particle effects (dust, sparks, stars) — round particles emitted at a
// rate and in bursts, moving at a start speed under the engine's gravity times a modifier,
// fading or changing colour over their life.
//
// Requirements: play, stop, emission rate, burst, lifetime, start speed/size/colour, colour over
// lifetime, gravity modifier, point/circle/box emitters, a particle cap, looping cycles.
// Assumptions: particles never collide; they are drawn as camera-facing discs in the system's
// sorting layer, tinted by its material's colour.
// Algorithm: each Update advances the system by the scaled frame time (nothing moves at time
// scale 0): particles age and die, velocities take gravity × gravityModifier (the physics
// world's gravity, (0, -9.81, 0) without one), positions take velocities; then the cycle clock
// runs on and emits rate × time particles (fractions carry over) and, at the start of each
// cycle, burstCount particles. A looping system starts a new cycle every `duration` seconds; a
// one-shot system stops emitting after one cycle and stops playing when its last particle dies.
//
// Randomness comes from the system's own generator: with a non-zero `seed` every Play() gives
// the same particles; with seed 0 each Play() takes a fresh seed.
//
// Values out of range (a negative lifetime, a huge particle cap) are logged once, naming the
// object and the field, and replaced by the documented fallback (see docs/drawing.md).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rendering/renderer.h"

namespace zg::engine {

enum class ParticleShape { Point = 0, Circle = 1, Box = 2 };

struct Particle {
  Vector3 position{0.0f};  // world space, or the system's local space when not worldSpace
  Vector3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color{1, 1, 1, 1};  // at birth
};

class ParticleSystem final : public Renderer {
 public:
  static constexpr int kMaxParticlesLimit = 100000;

  bool playOnAwake = true;
  bool looping = true;
  float duration = 5.0f;             // seconds of one cycle
  float emissionRate = 10.0f;        // particles per second
  int burstCount = 0;                // particles at the start of each cycle
  float startLifetime = 1.0f;        // seconds
  float startSpeed = 2.0f;           // units per second
  float startSpeedVariation = 0.0f;  // 0..1: speeds spread from speed × (1 - v) to the speed
  float startSize = 0.2f;            // diameter, world units
  float startSizeVariation = 0.0f;   // 0..1, as for the speed
  Color startColor{1, 1, 1, 1};
  bool colorOverLifetime = false;  // blend from the start colour to endColor over the life
  Color endColor{1, 1, 1, 0};      // a fade out, by default
  float gravityModifier = 0.0f;
  ParticleShape shape = ParticleShape::Point;
  float shapeRadius = 0.5f;       // circle emitter
  Vector2 shapeSize{1.0f, 1.0f};  // box emitter (local units)
  float spreadAngle = 360.0f;     // degrees around the object's up (point and box emitters)
  int maxParticles = 1000;
  bool worldSpace = true;  // particles stay where they were emitted when the object moves
  std::uint32_t seed = 0;

  void Play();
  // Stops emitting; the particles alive live out their life unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits particles now (also when stopped).
  void Emit(int count);
  // Advances the system (Update does this with the scaled frame time).
  void Simulate(float seconds);

  // From Play() until Stop(), or until a one-shot system's last particle is gone.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  void Awake() override;
  void Update() override;
  void Render(RenderContext& context) override;

  template <class F>
  static void Reflect(F& f) {
    Renderer::Reflect(f);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("looping", &ParticleSystem::looping);
    f.Field("duration", &ParticleSystem::duration);
    f.Field("emissionRate", &ParticleSystem::emissionRate);
    f.Field("burstCount", &ParticleSystem::burstCount);
    f.Field("startLifetime", &ParticleSystem::startLifetime);
    f.Field("startSpeed", &ParticleSystem::startSpeed);
    f.Field("startSpeedVariation", &ParticleSystem::startSpeedVariation);
    f.Field("startSize", &ParticleSystem::startSize);
    f.Field("startSizeVariation", &ParticleSystem::startSizeVariation);
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    f.Field("endColor", &ParticleSystem::endColor);
    f.Field("gravityModifier", &ParticleSystem::gravityModifier);
    f.Field("shape", &ParticleSystem::shape);
    f.Field("shapeRadius", &ParticleSystem::shapeRadius);
    f.Field("shapeSize", &ParticleSystem::shapeSize);
    f.Field("spreadAngle", &ParticleSystem::spreadAngle);
    f.Field("maxParticles", &ParticleSystem::maxParticles);
    f.Field("worldSpace", &ParticleSystem::worldSpace);
    f.Field("seed", &ParticleSystem::seed);
    f.Method("Play", &ParticleSystem::Play);
    f.Method("Stop", &ParticleSystem::StopEmitting);
    f.Method("Clear", &ParticleSystem::Clear);
  }

 protected:
  const char* KindName() const override { return "ParticleSystem"; }

 private:
  // Content and animation events call Stop without arguments.
  void StopEmitting() { Stop(false); }
  // Checks the fields and puts fallbacks in place of bad values (logged once each).
  void Validate();
  void EmitOne();
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::uint64_t rng_ = 0;
};

}  // namespace zg::engine
