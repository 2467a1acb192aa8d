/*
 * Lifecycle overrides funnel into Note, which appends one line to a journal the test owns. Several
 * recorders can share that journal, so its order is the order of calls across objects.
 */
#pragma once
// A behaviour that writes every lifecycle call it receives into a shared journal, so tests can
// assert the exact order of callbacks across objects.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
    COMPONENT(Recorder)
  public:
    // Not owned. It must outlive the recorder, as OnDestroy writes here too; while null, notes are
    // dropped.
    Journal* journal = nullptr;
    std::string label;
    // Gates only the three per-frame callbacks. AddRecorder turns it off unless asked.
    bool recordFrames = true;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }
    // With label A, true adds "A.Pause" and false adds "A.Resume".
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }
};

inline Recorder* AddRecorder(engine::GameObject* go, Journal& journal, std::string label,
                             bool recordFrames = false) {
    auto* r = new Recorder();
    r->journal = &journal;
    r->label = std::move(label);
    r->recordFrames = recordFrames;
    // Fields are set before this, so a callback raised during attachment is already journaled.
    // Ownership moves into the unique_ptr; the returned r is only a borrowed pointer.
    go->AddComponent(std::unique_ptr<engine::Component>(r));
    return r;
}

}  // namespace testing_support
