#pragma once
// Moves its object to the first place among its siblings on its first frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class SiblingSetter : public engine::Behaviour {
    COMPONENT(SiblingSetter)
  public:
    void Start() override { transform().SetAsFirstSibling(); }
};
