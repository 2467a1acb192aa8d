#pragma once
// A particle emitter simulated on the CPU as plain data for a renderer: particles with position,
// velocity, remaining life and colour, in world space. Simulation runs in Update with the frame's
// scaled delta time. Randomness comes from the system's own stream, so effects never disturb the
// game's random draws; the stream is seeded from `randomSeed` and the number of plays, so a run
// is repeatable.
//
// Play starts emission (a playing system goes on; a stopped one starts from time 0); Stop ends
// emission and lets live particles finish; Clear removes them. Play, Stop and Clear act on the
// particle systems below the object too, unless told not to. `playCount` counts Play calls, not
// the automatic start of `playOnAwake`.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/random/Random.h"

namespace engine {

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, time);
        FIELD(v, count);
    }
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float lifetime = 0;       // seconds left
    float startLifetime = 0;  // seconds it was born with
    float size = 1;
    Color color;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Behaviour {
    COMPONENT(ParticleSystem)
  public:
    bool playOnAwake = true;  // start whenever the object becomes active
    bool looping = true;
    float duration = 5;  // seconds of one emission cycle
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour at the end of a particle's life
    float rateOverTime = 10;          // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    float gravityModifier = 0;  // multiple of 9.81 m/s² downwards
    float coneAngle = 25;       // degrees around the object's forward that particles leave in
    float shapeRadius = 0;      // particles start within this distance of the object
    int randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Spawns `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `deltaTime` seconds; Update calls it every frame.
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Seconds into the current emission cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Particles spawned since the object was created.
    int64_t emittedCount() const { return emitted_; }
    int playCount() const { return plays_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitFields(FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, playOnAwake);
        FIELD(v, looping);
        FIELD(v, duration);
        FIELD(v, startLifetime);
        FIELD(v, startSpeed);
        FIELD(v, startSize);
        FIELD(v, startColor);
        FIELD(v, endColor);
        FIELD(v, rateOverTime);
        FIELD(v, bursts);
        FIELD(v, maxParticles);
        FIELD(v, gravityModifier);
        FIELD(v, coneAngle);
        FIELD(v, shapeRadius);
        FIELD(v, randomSeed);
    }

  private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void BeginPlay(bool counted);
    void EmitBursts(float from, float to);
    Particle Spawn();

    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the rate
    std::vector<Particle> particles_;
    int64_t emitted_ = 0;
    int plays_ = 0;
    int starts_ = 0;
    RandomStream random_;
};

}  // namespace engine
