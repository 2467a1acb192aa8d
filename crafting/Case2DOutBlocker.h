#pragma once
// An out-of-bounds zone of the flat body: an icon touching it cannot be dropped.
#include "platform/core/Behaviour.h"

class Case2DOutBlocker : public engine::Behaviour {
    COMPONENT(Case2DOutBlocker)
  public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
