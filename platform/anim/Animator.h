#pragma once
// Plays an AnimatorController on its object. Parameters (float, int, bool, trigger) live on the
// animator; a controller declares them with defaults, and setting a name it does not declare
// adds it, with a warning logged once per controller and name (reading one warns the same way):
// a behaviour driving a parameter its controller never uses does nothing on screen. Triggers stay
// set until a transition that tests them is taken, or until ResetTrigger. GetBool reads triggers
// too.
//
// Evaluation: AnimatorSystem advances every enabled animator once a frame, after the frame
// updates and the waiting routines (step 6) and before LateUpdate, in the order the animators
// were enabled, with the frame's scaled delta time. Parameters set in Update therefore act in the
// same frame, and LateUpdate sees this frame's pose. One frame of an animator:
//   1 at most one transition of the current state is taken (the first whose conditions hold);
//     the new state starts at normalized time 0
//   2 the state's time advances by dt × state speed × speed parameter × animator speed / length
//   3 tracks write their local transforms and curves their parameters at the new time
//   4 events between the old and the new time fire, in playback order (an event at 0 fires when
//     a state is entered)
// A disabled animator, or one on an inactive object, is not evaluated and keeps its last pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {

class Animator final : public Behaviour {
    COMPONENT(Animator)
  public:
    float speed = 1;  // multiplies the speed of every state

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return controller_;
    }
    // Swaps the controller: parameters go back to the new controller's defaults and its default
    // state starts from the beginning. Giving the same controller again changes nothing; null
    // leaves the animator without one (it then does nothing).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once, at a time as fine as the animator keeps it (a replay puts back a
    // recorded phase); an unknown name is logged and ignored.
    void Play(std::string_view stateName, double normalizedTime = 0);
    // Empty without a controller.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time in the current state, counting passes: 1.5 is halfway through the second loop.
    double normalizedTime() const { return time_; }

    // One frame of playback (see above). AnimatorSystem calls it; tools may too.
    void Evaluate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, speed);
        Field(v, "controller", controller_);
    }

  private:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float value;
    };

    void EnsureBound();
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    float ReadValue(std::string_view name) const;
    void WarnIfUndeclared(std::string_view name) const;
    void Write(std::string_view name, AnimatorParameterType type, float value);
    bool TryTransition();
    bool Holds(const AnimatorCondition& condition) const;
    void Enter(int stateIndex, double normalizedTime);
    void ApplyPose(const AnimatorState& state);
    void FireEvents(const AnimatorState& state, double from, double to, bool inclusiveStart);

    std::shared_ptr<const AnimatorController> controller_;
    // Runtime state, rebuilt whenever the controller differs from the one it was built for.
    const AnimatorController* bound_ = nullptr;
    std::vector<Parameter> params_;
    int state_ = -1;
    double time_ = 0;
    bool entered_ = false;                 // the state has not been played for a frame yet
    uint64_t generation_ = 0;              // bumped on every state entry, so events notice a jump
    std::vector<Ref<Transform>> targets_;  // one per track of the current state
    bool warnedMissingPath_ = false;
};

}  // namespace engine
