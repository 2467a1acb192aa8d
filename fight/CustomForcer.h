/*
 * Pushes a body found in or below its object, from just one of the two update callbacks, as
 * useFixedUpdate chooses.
 */
#pragma once
// A constant push on a rigid body, every physics step or every frame.
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class CustomForcer : public engine::Behaviour {
    COMPONENT(CustomForcer)
  public:
    float force = 50;
    bool useFixedUpdate = true;
    engine::ForceMode forceMode = engine::ForceMode::Impulse;
    // When false, direction is ignored and the push turns with the object.
    bool useCustomVector = true;
    // Used without normalising, so its length multiplies the force.
    engine::Vector3 direction{0, -1, 0};
    // Looked up in Awake; while it is null, Push does nothing.
    engine::Ref<engine::Rigidbody> mRigidbody;

    void Awake() override { mRigidbody = GetComponentInChildren<engine::Rigidbody>(true); }
    void FixedUpdate() override {
        if (useFixedUpdate) Push();
    }
    void Update() override {
        if (!useFixedUpdate) Push();
    }
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, force);
        FIELD(v, useFixedUpdate);
        FIELD(v, forceMode);
        FIELD(v, useCustomVector);
        FIELD(v, direction);
    }

  private:
    void Push();
};
