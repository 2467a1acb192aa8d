/*
 * Runs a small state machine over a typed code: button messages and each frame's keyboard input
 * change mode_, and Show redraws the text lines, the keyboard request and the Confirm row to
 * match. mode_ has to be set before Show is called, because Show reads it. Enter passes typed_ to
 * Check, which moves on to Asking only when the code decodes; YES from there reaches Replace,
 * which imports it and reloads the level.
 */
#include "core/ProgressPanel.h"

#include <algorithm>
#include <cctype>

#include "core/PausePanel.h"
#include "core/ProgressCode.h"
#include "core/SceneLoader.h"
#include "core/Sounds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/TextLabel.h"

namespace {
// Longer than any code of this version, with room for later ones.
constexpr size_t MostTyped = 96;

// Codes show in groups of four with spaces between, so a long one wraps between groups.
std::string Grouped(const std::string& typed) {
    std::string out;
    for (size_t i = 0; i < typed.size(); ++i) {
        // "ABCDEFGHI" becomes "ABCD EFGH I": spaces go in before indexes 4 and 8, and the i > 0
        // test keeps one from leading.
        if (i > 0 && i % 4 == 0) out += ' ';
        out += typed[i];
    }
    return out;
}
std::string Spaced(std::string code) {
    std::replace(code.begin(), code.end(), '-', ' ');
    return code;
}
}  // namespace

bool ProgressPanel::HandleMessage(std::string_view message) {
    if (message == "Export_Progress_Clicked") {
        mode_ = Mode::Showing;
        Show(Spaced(ProgressCode::Export()), ExportHint);
    } else if (message == "Import_Progress_Clicked") {
        mode_ = Mode::Typing;
        typed_.clear();
        Show("_", TypeHint);
    } else if (message == "Import_Yes_Clicked") {
        // A YES outside Asking changes nothing but still counts as handled and plays the tap.
        if (mode_ == Mode::Asking) Replace();
    } else if (message == "Import_No_Clicked") {
        if (mode_ != Mode::Asking) return true;
        // typed_ is kept, so the player can correct the code instead of typing it all again.
        mode_ = Mode::Typing;
        Show(Grouped(typed_) + "_", KeptText);
    } else {
        return false;
    }
    Sounds::Play(Sfx::ShopTap);
    return true;
}

void ProgressPanel::Update() {
    // Closing the pause panel drops whatever was shown or typed.
    const PausePanel* pause = Pause();
    const bool open = pause != nullptr && pause->isOpen();
    // Acts only on the frame the panel goes from open to closed; wasOpen_ keeps it from resetting
    // on every closed frame.
    if (wasOpen_ && !open) Reset();
    wasOpen_ = open;
    if (mode_ != Mode::Typing || !open) return;

    bool changed = false;
    for (const char c : engine::Input::inputString()) {
        // Spaces and hyphens are skipped here, so typed_ holds bare letters and digits. The cast
        // matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) || typed_.size() >= MostTyped) continue;
        typed_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        changed = true;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) && !typed_.empty()) {
        typed_.pop_back();
        changed = true;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) {
        // Check draws its own result. Falling through after a change would put TypeHint over its
        // error text.
        Check();
        return;
    }
    if (changed) Show(Grouped(typed_) + "_", TypeHint);
}

PausePanel* ProgressPanel::Pause() {
    // A null result is cached as well, until the epoch moves again.
    if (const uint64_t epoch = engine::GameObject::HierarchyEpoch(); epoch != pauseEpoch_) {
        pause_ = GetComponentInParent<PausePanel>();
        pauseEpoch_ = epoch;
    }
    return pause_;
}

void ProgressPanel::Reset() {
    mode_ = Mode::Idle;
    typed_.clear();
    Show("", "");
}

void ProgressPanel::Show(std::string_view code, std::string_view message) {
    auto setText = [this](const char* child, std::string_view value) {
        if (engine::Transform* t = transform().Find(child)) {
            if (auto* label = t->GetComponent<engine::TextLabel>())
                label->SetText(std::string(value));
        } else {
            engine::Log::Warning(std::string("ProgressPanel: no ") + child + " line");
        }
    };
    setText("Code", code);
    setText("Message", message);
    engine::Engine::Current().input().SetTextWanted(mode_ == Mode::Typing);
    if (engine::Transform* confirm = transform().Find("Confirm"))
        confirm->gameObject().SetActive(mode_ == Mode::Asking);
}

void ProgressPanel::Check() {
    const ProgressCode::Decoded decoded = ProgressCode::Decode(typed_);
    if (!decoded.ok) {
        Show(Grouped(typed_) + "_", decoded.error);
        return;
    }
    mode_ = Mode::Asking;
    Show(Grouped(typed_), AskText);
}

void ProgressPanel::Replace() {
    const ProgressCode::ImportResult r = ProgressCode::Import(typed_);
    if (!r.ok) {
        // A failed import returns to Typing with the code intact, and the Confirm row goes away.
        mode_ = Mode::Typing;
        Show(Grouped(typed_) + "_", r.error);
        return;
    }
    engine::Log::Info("progress code: restored " + std::to_string(r.restored) + " keys");
    Reset();
    if (PausePanel* pause = Pause()) pause->Resume();
    SceneLoader::Load();
}
