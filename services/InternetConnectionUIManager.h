#pragma once
// The blocking no-connection panel's canvas: hidden while the connection is known or the check
// is off, and shown over everything (sorting order 32767, above every other canvas) while the
// device is offline, so no tap reaches the game below it. Made once from its template when the
// test group is known, and kept across scene loads.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "services/NoInternetConnectionDetailsPanel.h"

namespace Corvel {

class InternetConnectionUIManager : public engine::Behaviour {
    COMPONENT(InternetConnectionUIManager)
  public:
    static constexpr std::string_view TemplateName = "InternetConnectionUI";
    static constexpr int CanvasSortingOrder = 32767;

    engine::Ref<engine::Canvas> internetConnectionUICanvas;
    engine::Ref<NoInternetConnectionDetailsPanel> defaultDetailsPanel;

    // The live manager, made from its template the first time; null when the content has no
    // such template (logged).
    static InternetConnectionUIManager* Create();
    // True while the panel covers the game.
    static bool PanelShown();

    void UpdateUIState(bool isConnected);

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, internetConnectionUICanvas);
        FIELD(v, defaultDetailsPanel);
    }

  private:
    void SetUpPanels(engine::GameObject* customPrefab);

    int subscription_ = 0;
};

}  // namespace Corvel
