#pragma once
// The default no-connection panel: the configured title and description, and a continue button
// that is polled once a second and lights up only while the device has a connection. Pressing it
// runs the check again, which hides the panel once the connection is back.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "services/InternetConnectionSettings.h"

namespace Corvel {

class NoInternetConnectionDetailsPanel : public engine::Behaviour {
    COMPONENT(NoInternetConnectionDetailsPanel)
  public:
    engine::Ref<engine::TextLabel> titleText;
    engine::Ref<engine::TextLabel> descriptionText;
    engine::Ref<engine::Button> continueButton;

    static constexpr float FirstCheckInterval = 0;
    static constexpr float RepeatRateInterval = 1;
    static constexpr engine::Color InteractableButtonColor{0.2901961f, 0.81960785f, 0.42352942f, 1};
    static constexpr engine::Color UnInteractableButtonColor{0.50980395f, 0.6f, 0.7372549f, 1};

    // Takes the configured texts; an empty one leaves the template's own.
    void Initialise();
    void UpdateContinueButton();
    void OnContinueButtonClicked();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, titleText);
        FIELD(v, descriptionText);
        FIELD(v, continueButton);
    }

  private:
    const InternetConnectionSettings* _internetConnectionSettings = nullptr;
    engine::Color _interactableButtonColor;
    engine::Color _unInteractableButtonColor;
};

}  // namespace Corvel
