#pragma once
// A wing: the first wing of a fighter makes it hover up and down around the fight's wing height
// with its physics frozen; every wing animates faster while the fighter moves.
#include "fight/BodyPartCustomBehaviour.h"
#include "platform/anim/Animator.h"

class AiController;

class WingFlyer : public BodyPartCustomBehaviour {
    COMPONENT(WingFlyer)
  public:
    engine::Ref<AiController> _aiController;
    bool work = true;
    engine::Ref<engine::Animator> _animator;
    bool _lastMove = false;

    void Create() override;
    void ChangeSpeed();

    void OnEnable() override { Create(); }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, work); }

  private:
    engine::Routine FlyIt();
};
