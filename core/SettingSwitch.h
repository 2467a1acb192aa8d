#pragma once
// A settings button that switches one setting on and off. Its children "On" and "Off" carry
// canvas groups whose alpha shows the state. A setting may have a switch on the level canvas
// and another on the pause panel, so a toggle shows on every switch of its kind.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class SettingSwitch : public engine::Behaviour {
  public:
    void Awake() override { BindButton(); }
    void OnEnable() override;
    void Start() override { ShowState(); }

  protected:
    virtual bool IsOn() const = 0;
    // What a press on the button does.
    virtual void Pressed() = 0;
    void ShowState();
    template <class Kind>
    static void ShowOnEvery() {
        for (Kind* s : engine::GameObject::FindObjectsOfType<Kind>(true)) s->ShowState();
    }

  private:
    void BindButton();
};
