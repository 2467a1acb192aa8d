/*
 * Plays the listed particle systems when a message with the matching name arrives.
 */
#pragma once
// Receives a particle-burst event of a part's animation.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/ParticleSystem.h"

class CustomAnimationEvent : public engine::Behaviour {
    COMPONENT(CustomAnimationEvent)
  public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void AnimationEvent() {
        for (auto& p : particles)
            if (p) p->Play();
    }
    // True tells the sender that the message was handled. The name must match exactly, case
    // included, or nothing plays.
    bool HandleMessage(std::string_view message) override {
        if (message != "AnimationEvent") return false;
        AnimationEvent();
        return true;
    }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, particles); }
};
