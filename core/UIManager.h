#pragma once
// The per-level owner of the full-screen panels: body selection, crafting, result, wheel offer
// and wheel, plus the restart button of a fight. Panels fade with tweens and accept input only
// once fully shown.
#include <functional>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

class WinPanel;
class AvailablePanel;
class FortuneWheelUI;
class StoreObjectController;

enum class PanelType : int { Crafting = 0, Case = 1, WinLose = 2, NewBody = 3, BodySelect = 4 };

class UIManager : public engine::Behaviour {
    COMPONENT(UIManager)
  public:
    static inline engine::Ref<UIManager> Instance;

    engine::Ref<engine::CanvasGroup> _BodySelectPanel;
    engine::Ref<engine::CanvasGroup> _WhellPanel;
    engine::Ref<StoreObjectController> CraftPanel;
    engine::Ref<WinPanel> winPanel;
    engine::Ref<AvailablePanel> luckyWheelAvailablePanel;
    engine::Ref<engine::GameObject> RestartButton;
    float _panelOpenningTime = 0.4f;

    void OpenClosePanels(PanelType type, bool open, bool fast);
    void SetBodySelectPanelActive(bool active);
    void SetCraftPanelActive(bool active);
    void SetRestartButtonActive(bool active);
    // Activates the result panel and returns it; the caller then calls its Win(bool).
    WinPanel* Win();
    void OpenWheelAvailablePanel(std::function<void(bool)> callback);
    void OpenWheelPanel(std::function<void(bool)> callback);
    void AddFortuneResults();
    FortuneWheelUI* GetWheel() const;
    void Win_Next_Clicked();
    void Lose_Next_Clicked();
    // The result panel's next and retry buttons call the two handlers above by name.
    bool HandleMessage(std::string_view message) override;

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
};
