#pragma once
// Prints the shown level number on its label, two digits wide.
#include <string>

#include "platform/core/Behaviour.h"

class LevelShower : public engine::Behaviour {
    COMPONENT(LevelShower)
  public:
    // Data.LevelShow with a leading 0 below 10: 1 -> "01", 10 -> "10", 125 -> "125".
    static std::string GetShowLevel();

    void Start() override;
};
