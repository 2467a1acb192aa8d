#pragma once
// The engine service behind the 2D colliders: after every physics step it finds the overlapping
// pairs (at least one side a trigger, layers not ignored) with an exact oriented-box test and
// raises OnTriggerEnter2D / Stay2D / Exit2D on both objects, pairs in instance-id order.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/physics/Collider2D.h"

namespace engine {

class TriggerWorld2D final : public EngineService {
  public:
    ~TriggerWorld2D() override;
    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::Contacts); }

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

    struct Item {
        Slot* slot;
        OrientedBox2D box;
        float minX, maxX;
        int layer;
        bool trigger;
    };
    enum class Event { Enter, Stay, Exit };

    std::vector<std::unique_ptr<Slot>> slots_;  // in instance-id order
    std::vector<Pair> pairs_;                   // touching after the last pass, sorted
    // Scratch of one pass, kept so the pass (every fixed step) allocates nothing.
    std::vector<Item> items_;
    std::vector<size_t> order_;
    std::vector<Pair> now_;
    std::vector<std::pair<Event, Pair>> events_;
    bool delivering_ = false;
    bool deadPending_ = false;
};

}  // namespace engine
