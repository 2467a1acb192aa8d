#pragma once
// A frog leg: the active leg of a pair makes its fighter hop, pushed off by an event of the hop
// animation ("ForceForUp"); passive legs only animate. Wings on the same fighter win.
#include "fight/BodyPartCustomBehaviour.h"
#include "platform/anim/Animator.h"

class AiController;

namespace TavoGames {

class FrogAnimatorEvent : public BodyPartCustomBehaviour {
    COMPONENT(FrogAnimatorEvent)
  public:
    bool isActv = false;
    engine::Ref<AiController> controller;
    engine::Ref<engine::Animator> _animator;
    float jump = 0.8f;
    float duration1 = 0.05f;
    float duration2 = 0.3f;
    bool blockAllUpdate = false;

    void Create() override;
    void ForceForUp();
    // The leg's ray from half a unit above it, one unit down, hits something tagged "Ground".
    bool Grounded() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, isActv);
        FIELD(v, jump);
        FIELD(v, duration1);
        FIELD(v, duration2);
    }

  private:
    void SetSpeed(float value);
    float Curve() const;
    engine::Routine DoFrog();
    engine::RoutineHandle _jump;
};

}  // namespace TavoGames
