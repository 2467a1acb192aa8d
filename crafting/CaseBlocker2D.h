#pragma once
// The placement blocker on a shop icon: the cells it covers decide whether it may be dropped.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider2D.h"

class Case2D;

class CaseBlocker2D : public engine::Behaviour {
    COMPONENT(CaseBlocker2D)
  public:
    std::vector<engine::Ref<Case2D>> _cases;
    engine::Ref<engine::BoxCollider2D> _boxCollider2D;
    bool DontAllowBuy = false;
    bool UseDontDisagree = false;
    bool blockAll = false;

    // At least two covered cells, none taken by another icon, and no out-of-bounds zone touched.
    bool CanPlaced() const;
    void Block();
    void UnBlock();
    void Add(Case2D& cell);
    void Remove(Case2D& cell);

    void Awake() override { _boxCollider2D = GetComponent<engine::BoxCollider2D>(); }
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, DontAllowBuy);
        FIELD(v, UseDontDisagree);
    }
};
