#pragma once
// The shop bar: fills itself once per level with a slot for every unlocked regular part and every
// special part that is unlocked or on offer, orders the slots by how recently their parts were
// used, owns the fight button's enabled state and polls connectivity for the ad layer.
#include <string_view>
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class StoreObject;

class StoreObjectController : public engine::Behaviour {
    COMPONENT(StoreObjectController)
  public:
    static inline engine::Ref<StoreObjectController> Instance;

    engine::Ref<engine::Transform> NormalParent;
    engine::Ref<engine::Transform> MoveParent;
    engine::Ref<engine::Transform> BackParent;
    engine::Ref<engine::Transform> storeObjectsTrans;
    engine::Ref<BodyPartDataCollection> partDatas;
    engine::Ref<StoreObject> storeObjectPrefab;
    engine::Ref<BodyPartDataCollection> specialPartDatas;
    engine::Ref<StoreObject> specialStoreObjectPrefab;
    engine::Ref<engine::Button> fightButton;
    engine::Ref<engine::GameObject> notEnoughDna;
    std::vector<engine::Ref<StoreObject>> CreatedObjects;
    bool IsInternet = true;
    bool IsFight = false;

    void Create();
    void EnableFightButton(bool active);
    void ChangeDragStatus(bool on);

    void Awake() override { Instance = this; }
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    StoreObject* CreateSlot(StoreObject& prefab, PartData& part);
    void ButtonByOrder();
    engine::Routine ConnectivityPoll();
};
