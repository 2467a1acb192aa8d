#pragma once
// A facility that runs in fixed slots of the frame (tweens, physics, UI events, cameras...).
// Services are created on first use through Engine::Service<T>() and run in creation order.

namespace engine {

class Engine;

enum class FramePhase {
    Input,           // 1: after input is sampled (pointer events are delivered here)
    FixedTweens,     // 2: after the FixedUpdate calls of a fixed step
    PhysicsStep,     // 2: the simulation step itself
    Contacts,        // 2: contact callbacks of that step
    FrameTweens,     // 6: after routines and delayed calls
    AfterLateUpdate  // 7: after every LateUpdate (virtual cameras drive the real one here)
};

constexpr unsigned PhaseBit(FramePhase phase) {
    return 1u << static_cast<unsigned>(phase);
}
constexpr unsigned kEveryPhase = 0x3f;

class EngineService {
  public:
    virtual ~EngineService() = default;
    // `dt` is the fixed step inside a fixed step, else the frame's scaled delta. A service
    // that does not override it is offered no phase again.
    virtual void OnPhase(FramePhase phase, float dt) {
        (void)phase;
        (void)dt;
        takesNoPhase_ = true;
    }
    // The phases OnPhase is offered (PhaseBit of each): a frame runs a dozen services through
    // six phases, and most take part in one or two.
    virtual unsigned Phases() const { return kEveryPhase; }
    // Called before the objects of the active scene are destroyed by a scene load.
    virtual void OnSceneUnloading() {}
    // Whether it goes on while the application is paused (under a full-screen ad, or sent to
    // the background), as a phone's own facilities do: a network's timers, the notification
    // shade. The game's services stop with the game.
    virtual bool RunsWhilePaused() const { return false; }

  private:
    friend class Engine;
    bool takesNoPhase_ = false;
};

}  // namespace engine
