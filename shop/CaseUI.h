#pragma once
// The case screen panel; its set-up has nothing to prepare yet.
#include <string_view>

#include "shop/UIBehaviour.h"

class CaseUI : public UIBehaviour {
    COMPONENT(CaseUI)
  public:
    void Initialize() override;
    bool HandleMessage(std::string_view message) override;

  private:
    engine::Routine Prepare();
};
