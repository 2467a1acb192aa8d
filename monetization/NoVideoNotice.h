#pragma once
// The short "no video right now" notice over the level's screen. A rewarded offer whose tap gets
// no video shows it, so the button does not look dead. One per level scene, drawn on top.
#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

class NoVideoNotice : public engine::Behaviour {
    COMPONENT(NoVideoNotice)
  public:
    static inline engine::Ref<NoVideoNotice> Instance;

    float fadeSeconds = 0.2f;
    float holdSeconds = 1.5f;  // fully shown, between the fades

    // Fades in, holds and fades out; a second tap while it shows starts the hold again.
    void Show();
    // Shows the scene's notice; a scene without one only gets a log line.
    static void ShowNoVideo();
    bool showing() const { return _showing; }

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, fadeSeconds);
        FIELD(v, holdSeconds);
    }

  private:
    engine::Ref<engine::CanvasGroup> _group;
    bool _showing = false;
};
