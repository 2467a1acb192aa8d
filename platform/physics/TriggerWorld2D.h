#pragma once
// The engine service behind the 2D colliders: after every physics step it finds the overlapping
// pairs (at least one side a trigger, layers not ignored) with an exact oriented-box test and
// raises OnTriggerEnter2D / Stay2D / Exit2D on both objects, pairs in instance-id order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/physics/Collider2D.h"

namespace engine {

class TriggerWorld2D final : public EngineService {
  public:
    ~TriggerWorld2D() override;
    void OnPhase(FramePhase phase, float dt) override;

    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    // Runs the overlap pass now (the Contacts phase does it every fixed step).
    void Update();

  private:
    struct Slot {
        Collider2D* collider;  // null once unregistered
        uint64_t id;
    };
    struct Pair {
        Slot* a;  // the lower id
        Slot* b;
    };

    std::vector<std::unique_ptr<Slot>> slots_;  // in instance-id order
    std::vector<Pair> pairs_;                   // touching after the last pass, sorted
    bool delivering_ = false;
    bool deadPending_ = false;
};

}  // namespace engine
