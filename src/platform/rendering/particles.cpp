/*
 * Moves a list of particles forward in time, emits new ones from a cycle clock and draws them as
 * tinted quads of one shared disc texture. Update hands the frame time to Simulate, which moves
 * and removes the particles already alive before it emits, so a newborn first moves on the next
 * step. Rate emission and bursts both go through Emit, which applies the cap, and then EmitOne.
 * Fields may change between calls, so Play and Simulate run Validate before using them.
 */
#include "platform/rendering/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/rendering/detail/render_context.h"

namespace zg::engine {

ZG_REGISTER_COMPONENT(ParticleSystem);

namespace {

constexpr float kTwoPi = 6.28318530718f;
// Also bounds the loop in Simulate: with cycles of at least 0.05 s, a step of 1 s runs through
// about 20 of them.
constexpr float kShortestCycle = 0.05f;  // seconds

// Looked up again on each Simulate step, so a change of the world's gravity bends the paths of
// particles already in flight.
Vector3 EngineGravity() {
  Engine* engine = Engine::TryCurrent();
  if (engine != nullptr) {
    if (const PhysicsWorld* world = engine->GetSystem<PhysicsWorld>()) return world->gravity();
  }
  return {0.0f, -9.81f, 0.0f};
}

// SplitMix64: moves the caller's state on by a fixed odd constant and returns a scrambled copy, so
// even neighbouring seeds give unlike sequences.
std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Shared by all systems and moved on at each unseeded Play().
std::uint64_t g_freshSeeds = 0x5EEDull;

Color Lerp(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

}  // namespace

float ParticleSystem::Random01() {
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1 and cannot
  // round up to it.
  return static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Validate() {
  auto fix = [this](bool bad, const char* field, auto& value, auto fallback, const char* rule) {
    if (!bad) return;
    // Must come before the assignment, so that the log shows the rejected value.
    ReportOnce(field, fmt::format("is {}, but {}; using {}", value, rule, fallback));
    value = fallback;
  };
  // Float checks are written as !(finite && in range) so that NaN counts as bad too.
  fix(!(std::isfinite(duration) && duration >= kShortestCycle), "duration", duration, 5.0f,
      "a cycle must last at least 0.05 s");
  fix(!(std::isfinite(emissionRate) && emissionRate >= 0.0f), "emissionRate", emissionRate, 0.0f,
      "the rate must be 0 or more");
  fix(burstCount < 0 || burstCount > kMaxParticlesLimit, "burstCount", burstCount, 0,
      "the burst must be 0 to 100000");
  fix(!(std::isfinite(startLifetime) && startLifetime > 0.0f), "startLifetime", startLifetime, 1.0f,
      "the lifetime must be above 0");
  fix(!std::isfinite(startSpeed), "startSpeed", startSpeed, 0.0f, "the speed must be a number");
  fix(!(std::isfinite(startSize) && startSize >= 0.0f), "startSize", startSize, 0.2f,
      "the size must be 0 or more");
  fix(!(std::isfinite(startSpeedVariation) && startSpeedVariation >= 0.0f &&
        startSpeedVariation <= 1.0f),
      "startSpeedVariation", startSpeedVariation, 0.0f, "the variation must be 0 to 1");
  fix(!(std::isfinite(startSizeVariation) && startSizeVariation >= 0.0f &&
        startSizeVariation <= 1.0f),
      "startSizeVariation", startSizeVariation, 0.0f, "the variation must be 0 to 1");
  fix(!std::isfinite(gravityModifier), "gravityModifier", gravityModifier, 0.0f,
      "the modifier must be a number");
  fix(!(std::isfinite(shapeRadius) && shapeRadius >= 0.0f), "shapeRadius", shapeRadius, 0.5f,
      "the radius must be 0 or more");
  fix(!std::isfinite(spreadAngle), "spreadAngle", spreadAngle, 360.0f,
      "the angle must be a number");
  fix(maxParticles < 0 || maxParticles > kMaxParticlesLimit, "maxParticles", maxParticles, 1000,
      "the cap must be 0 to 100000");
  const int s = static_cast<int>(shape);
  if (s < 0 || s > 2) {
    ReportOnce("shape", fmt::format("expected 0 (point), 1 (circle) or 2 (box), not {}; using a "
                                    "point",
                                    s));
    shape = ParticleShape::Point;
  }
  if (!(std::isfinite(shapeSize.x) && std::isfinite(shapeSize.y))) {
    ReportOnce("shapeSize", "not finite; using 1 × 1");
    shapeSize = {1.0f, 1.0f};
  }
}

void ParticleSystem::Awake() {
  Validate();
  if (playOnAwake) Play();
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime());
}

// Does nothing while still emitting, but restarts a one-shot system that is only waiting for its
// last particles; those live on beside the new ones.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  Validate();
  std::uint64_t state =
      seed != 0 ? seed
                : (g_freshSeeds += 0x1234567ull) ^ static_cast<std::uint64_t>(GetInstanceID());
  rng_ = SplitMix(state);
  playing_ = true;
  emitting_ = true;
  cycleTime_ = 0.0f;
  emitCarry_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  // Simulate does not look at playing_, so particles left alive still age and die.
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear() {
  particles_.clear();
}

// Particles over the cap are dropped, not queued: with 995 alive and a cap of 1000, Emit(10) adds
// 5.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

// The number and order of Random01() draws decide what a seed produces, so adding or moving one
// changes seeded effects.
void ParticleSystem::EmitOne() {
  const Transform& t = transform();
  const Vector3 up = t.up();
  const float upAngle = std::atan2(up.y, up.x);
  Vector3 offset{0.0f};
  // A spread of 90 turns the direction by up to 45 degrees to either side of up.
  float angle = upAngle + (Random01() - 0.5f) * glm::radians(spreadAngle);
  switch (shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Circle: {
      const float a = Random01() * kTwoPi;
      // The square root spreads particles evenly over the area: a draw of 0.25 lands at half the
      // radius, which encloses a quarter of the disc. Without it they would crowd the centre.
      const float r = std::sqrt(Random01()) * shapeRadius;
      offset = {std::cos(a) * r, std::sin(a) * r, 0.0f};
      angle = a;  // outwards
      break;
    }
    case ParticleShape::Box: {
      const Vector3 local{(Random01() - 0.5f) * shapeSize.x, (Random01() - 0.5f) * shapeSize.y,
                          0.0f};
      // Scaled before it is turned, so the box follows the object's scale and rotation.
      offset = t.TransformDirection(local * t.lossyScale());
      offset.z = 0.0f;
      break;
    }
  }
  Particle p;
  // In local space just the offset is stored; Render adds the object's position, not its rotation
  // or scale.
  p.position = (worldSpace ? t.position() : Vector3{0.0f}) + offset;
  const float speed = startSpeed * (1.0f - startSpeedVariation * Random01());
  p.velocity = Vector3{std::cos(angle), std::sin(angle), 0.0f} * speed;
  p.lifetime = startLifetime;
  p.size = startSize * (1.0f - startSizeVariation * Random01());
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
  Validate();
  const Vector3 g = EngineGravity() * gravityModifier;
  for (Particle& p : particles_) {
    p.age += seconds;
    // Velocity changes first, so this step's position already uses the new speed.
    p.velocity += g * seconds;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float remaining = seconds;
    while (remaining > 0.0f) {
      // Cuts the step at the cycle's end: at 4.9 s of a 5 s cycle, a 0.3 s step runs as 0.1 s, the
      // next burst, then 0.2 s.
      const float step = std::min(remaining, duration - cycleTime_);
      emitCarry_ += emissionRate * step;
      // A rate of 10 over 0.25 s gives 2.5: 2 are emitted and 0.5 is carried. The small addend
      // lets a sum just short of a whole number through rounding count as whole; the max below
      // then keeps the carry from going negative.
      const float whole = std::floor(emitCarry_ + 1e-4f);
      emitCarry_ = std::max(0.0f, emitCarry_ - whole);
      Emit(static_cast<int>(whole));
      cycleTime_ += step;
      remaining -= step;
      if (cycleTime_ >= duration - 1e-6f) {
        if (looping) {
          cycleTime_ = 0.0f;
          Emit(burstCount);
        } else {
          cycleTime_ = duration;
          emitting_ = false;
          break;
        }
      }
    }
  }
  // A one-shot system ends here, once emission is over and the last particle has gone.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Render(RenderContext& context) {
  if (particles_.empty()) return;
  SDL_Texture* disc = context.DiscTexture();
  if (disc == nullptr) return;
  const Vector3 origin = worldSpace ? Vector3{0.0f} : transform().position();
  const Color tint = sharedMaterial()->color;
  // Same order as the corners below: clockwise from the top left, with y running down the screen.
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : particles_) {
    const Vector2 c = context.WorldToScreen(origin + p.position);
    const float r = p.size * 0.5f * context.pixelsPerUnit();
    if (context.OffScreen(c - Vector2(r), c + Vector2(r))) continue;
    Color col = p.color;
    if (colorOverLifetime)
      col = Lerp(p.color, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
    const Vector2 corners[4] = {
        {c.x - r, c.y - r}, {c.x + r, c.y - r}, {c.x + r, c.y + r}, {c.x - r, c.y + r}};
    context.TexturedQuad(corners, uvs, disc, Multiply(col, tint));
  }
}

}  // namespace zg::engine
