#pragma once
// The picture of a part in a shop slot. With a drag controller in the scene a press is handed to
// it; without one the icon buys and places itself on the flat body.
#include <array>
#include <functional>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"

class StoreObject;
class Body2D;
class CraftTutorial;

class StoreItemIcon : public engine::Behaviour, public engine::IPointerDownHandler {
    COMPONENT(StoreItemIcon)
  public:
    engine::Ref<engine::Transform> ConnectedPoint;
    bool isBig = false;
    bool created = false;

    void Create(PartData& part, StoreObject& slot);
    void Close();
    void Open();
    void OnPointerDown(const engine::PointerEventData& e) override;
    // Without a drag controller the icon follows the finger itself and lets go on release.
    void Update() override;
    void PointerUp();
    void NotEnoughDna();
    PartData* GetData() const { return _data.Get(); }
    engine::Vector3 GetIconEuler() const;
    engine::Vector3 GetIconLocalEuler() const;
    StoreObject* storeObject() const { return _storeObject.Get(); }
    bool isBoughted() const { return _isBoughted; }
    bool isDragging() const { return _isDragging; }

    bool HandleMessage(std::string_view message) override;

  private:
    void PointerDownEtkilesim();
    void Place(engine::Transform& point);
    void GoBackOriginalPosition();
    void DoScale(bool big, std::function<void()> continuation);
    void IconLayer(bool enable);
    void PayPrice();
    void PayBackPrice();
    bool CanBuy(float currency) const;

    engine::Ref<StoreObject> _storeObject;
    bool _isDragging = false;
    engine::Ref<Body2D> _body2D;
    engine::Ref<PartData> _data;
    bool _isBoughted = false;
    bool _pickedUp = false;  // this press started a pick-up, so its release drops the icon
    engine::Ref<CraftTutorial> craftTutorial;
    std::array<engine::Ref<engine::CanvasGroup>, 3> _canvasGroups;
};
