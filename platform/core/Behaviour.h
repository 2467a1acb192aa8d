#pragma once
// A component that takes part in the lifecycle. The engine calls, per behaviour:
//   Awake       once, when its object is first active in hierarchy (for a scene or template
//               being instanced: after every object of it exists, before any Start)
//   OnEnable    on every change to active-and-enabled; OnDisable on every change away from it
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate every physics step (0.02 s of game time)
//   Update      every frame; LateUpdate after every Update of the frame
//   contact callbacks after each physics step; OnDestroy when destroyed (if it was awake)
//   OnApplicationPause / OnApplicationFocus when the application raises them
// Within one phase behaviours run in the order they woke, so runs are deterministic.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace engine {

class Collider;
class Collider2D;
struct Collision;

class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // ---- waiting routines and delayed calls; they stop when the object is deactivated or
    // destroyed (disabling only the behaviour keeps them running, as the usual engines do).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();
    // Calls `action` after `delaySeconds` of game time, as a routine of this behaviour.
    RoutineHandle Invoke(std::function<void()> action, float delaySeconds);
    // Calls `action` after `delaySeconds`, then every `repeatSeconds`.
    RoutineHandle InvokeRepeating(std::function<void()> action, float delaySeconds,
                                  float repeatSeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    // A named message (SendMessage, animation events). Return true when handled.
    virtual bool HandleMessage(std::string_view message) {
        (void)message;
        return false;
    }

    // ---- lifecycle hooks
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The defaults mark the behaviour so the frame loop stops calling what it does not
    // override; an override must not call these.
    virtual void FixedUpdate() { skip_ |= kSkipFixedUpdate; }
    virtual void Update() { skip_ |= kSkipUpdate; }
    virtual void LateUpdate() { skip_ |= kSkipLateUpdate; }
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // ---- contacts, after the physics step that produced them. The Stay defaults mark the
    // behaviour as the frame hooks' do, so the contact pass stops building what nobody reads.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) { skip_ |= kSkipCollisionStay; }
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) { skip_ |= kSkipTriggerStay; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    bool awoken() const { return awoken_; }
    // Whether OnCollisionStay / OnTriggerStay were found not overridden.
    bool skipsCollisionStay() const { return skip_ & kSkipCollisionStay; }
    bool skipsTriggerStay() const { return skip_ & kSkipTriggerStay; }
    bool started() const { return started_; }

    Behaviour* AsBehaviour() override { return this; }

  protected:
    Behaviour() = default;

  private:
    friend class Engine;
    static constexpr uint8_t kSkipFixedUpdate = 1, kSkipUpdate = 2, kSkipLateUpdate = 4;
    static constexpr uint8_t kSkipCollisionStay = 8, kSkipTriggerStay = 16;
    uint8_t skip_ = 0;  // the frame hooks found not overridden
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyed_ = false;
    int64_t order_ = -1;  // slot in the engine's wake-order list
};

}  // namespace engine
