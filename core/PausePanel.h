#pragma once
// Esc's pause panel on the level canvas. Open, it stops the game's clock (time scale 0) and
// takes the pointer from everything below it: its dim backdrop catches UI presses, and the
// game's own pointer reads see none. Esc again, or its resume button, puts the clock back as it
// was. The object stays active; its canvas group shows and hides it.
#include "platform/core/Behaviour.h"

class PausePanel : public engine::Behaviour {
    COMPONENT(PausePanel)
  public:
    void Open();
    void Resume();
    bool isOpen() const { return open_; }

    bool HandleMessage(std::string_view message) override;
    void Start() override { Show(false); }
    void Update() override;
    void OnDisable() override;

  private:
    void Show(bool shown);

    bool open_ = false;
    float scaleBefore_ = 1;
};
