#pragma once
// A box collider whose centre bobs up and down by a random amount at a random pace.
#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

class MoveSmooth : public engine::Behaviour {
    COMPONENT(MoveSmooth)
  public:
    engine::Ref<engine::BoxCollider> boxCollider;
    float _startColY = 0;
    float _target = 0;
    float upMax = 0.25f;
    float upLimit = 0.1f;
    bool _disable = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override { Bob(); }
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, boxCollider);
        FIELD(v, upMax);
        FIELD(v, upLimit);
    }

  private:
    void Bob();
};
