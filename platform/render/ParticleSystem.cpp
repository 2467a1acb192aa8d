#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Graphics.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.BeginPlay(true); });
}

void ParticleSystem::BeginPlay(bool counted) {
    if (counted) ++plays_;
    if (playing_) return;
    // A new stream per start: replays differ from each other, yet every run repeats them.
    random_.Seed(static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)) * 0x9E3779B97F4A7C15ull +
                 static_cast<uint64_t>(++starts_));
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) BeginPlay(false);
}

void ParticleSystem::OnDisable() {
    // A pooled effect comes back clean the next time its object is activated.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
    // Particles are only ever drawn: the game reads none of them.
    if (!Graphics::FramesDrawn()) {
        particles_.clear();
        return;
    }
    Simulate(Time::deltaTime());
}

Particle ParticleSystem::Spawn() {
    const Transform& t = transform();
    // A direction inside the cone, uniform over its cap of the unit sphere.
    const float cosMax = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * Mathf::Deg2Rad);
    const float cosTheta = 1.0f - random_.Value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Value() * 2.0f * Mathf::PI;
    const Vector3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    const Vector3 direction = t.rotation() * local;
    Vector3 offset;
    if (shapeRadius > 0) {
        const Vector3 r{random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f),
                        random_.Range(-1.0f, 1.0f)};
        offset = r.normalized() * (shapeRadius * random_.Value());
    }
    return {t.position() + offset,
            direction * startSpeed,
            startLifetime,
            startLifetime,
            startSize,
            startColor};
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        particles_.push_back(Spawn());
        ++emitted_;
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    // Half-open [from, to): a burst at 0 fires on the first step, and each once per cycle.
    for (const auto& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    // Age and move what is alive first; particles born this step start fresh.
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (auto& p : particles_) {
        p.lifetime -= deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        const float age = p.startLifetime > 0 ? 1.0f - p.lifetime / p.startLifetime : 1.0f;
        p.color = Color::Lerp(startColor, endColor, age);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.lifetime <= 0; });

    if (emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float from = time_;
        float to = time_ + deltaTime;
        rateCarry_ += rateOverTime * deltaTime;
        const auto due = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= static_cast<float>(due);
        Emit(due);
        while (to >= cycle) {
            EmitBursts(from, cycle);
            if (!looping) {
                emitting_ = false;
                break;
            }
            from = 0;
            to -= cycle;
        }
        if (emitting_) EmitBursts(from, to);
        time_ = emitting_ ? to : cycle;
    }
    // A one-shot system has finished once its cycle is over and its last particle gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
