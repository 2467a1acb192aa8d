#pragma once
// The pause panel's progress section: EXPORT PROGRESS shows this device's progress code, IMPORT
// PROGRESS takes one typed on the keyboard (Enter checks it, Backspace takes a letter back), asks
// before replacing the progress, and then starts the level again from the imported progress as
// a fresh start would. Children: "Code" and "Message" text lines, and the "Confirm" row of YES
// and NO, shown only while it asks.
#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"

class PausePanel;

class ProgressPanel : public engine::Behaviour {
    COMPONENT(ProgressPanel)
  public:
    static constexpr std::string_view ExportHint = "Write this code down to move your progress";
    static constexpr std::string_view TypeHint = "Type the code, then press Enter";
    static constexpr std::string_view AskText = "Replace your progress with this code's?";
    static constexpr std::string_view KeptText = "Nothing was changed";

    bool typing() const { return mode_ == Mode::Typing; }
    bool asking() const { return mode_ == Mode::Asking; }
    const std::string& typed() const { return typed_; }

    bool HandleMessage(std::string_view message) override;
    void Start() override { Reset(); }
    void Update() override;

  private:
    enum class Mode { Idle, Showing, Typing, Asking };
    void Reset();
    void Show(std::string_view code, std::string_view message);
    void Check();
    void Replace();
    // The pause panel above, looked up again only after the hierarchy changed (which a
    // destroyed panel also does): Update asks every frame.
    PausePanel* Pause();

    PausePanel* pause_ = nullptr;
    uint64_t pauseEpoch_ = 0;
    Mode mode_ = Mode::Idle;
    std::string typed_;
    bool wasOpen_ = false;
};
