#pragma once
// One slot of the shop bar: the part's picture, price, power and health, the icon the part is
// bought from, the discount and New tags, and for a special part its rewarded unlock.
#include <string_view>
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

class StoreItemIcon;

class StoreObject : public engine::Behaviour {
    COMPONENT(StoreObject)
  public:
    bool isSpecialItem = false;
    engine::Ref<engine::GameObject> specialUnlockObj;
    engine::Ref<engine::GameObject> specialLockObj;
    engine::Ref<engine::GameObject> bottomActivePanel;
    engine::Ref<engine::GameObject> bottomDeActivePanel;
    engine::Vector3 originalScale{1, 1, 1};
    engine::Vector3 originalLocalPosition;
    engine::Vector3 originalPosition;
    engine::Vector3 originalEuler;
    engine::Quaternion originalRotation;
    float normalPrice = 0;
    engine::Ref<StoreItemIcon> icon;
    engine::Ref<engine::CanvasGroup> _discounter;
    engine::Ref<engine::RectTransform> _originalRectTransform;
    engine::Ref<StoreItemIcon> backUpIcon;
    engine::Ref<StoreItemIcon> storeItemIcon;
    std::vector<engine::Ref<engine::Image>> healhtBarImage;
    std::vector<engine::Ref<engine::Image>> powerBarImage;
    std::vector<engine::Ref<engine::TextLabel>> healtText;
    std::vector<engine::Ref<engine::TextLabel>> powerText;
    std::vector<engine::Ref<engine::TextLabel>> priceText;
    engine::Ref<engine::Image> buttonIcon;
    engine::Ref<engine::Image> buttonBg;

    PartData* GetData() const { return _data.Get(); }
    bool SpecialItemOpen() const { return _specialItemOpen; }
    SpecialItems itemType() const { return _data ? _data->ItemType : SpecialItems::Empty; }
    // The special item this slot sells, as its number (for analytics).
    int SpecialItemIndex() const;

    void Create(PartData& part);
    void CreateNewIcon();
    // -1 tests against the budget left after pending changes.
    bool CanBuy(float currency) const;
    void CheckPrice(float currency) { EnableButton(CanBuy(currency)); }
    void EnableButton(bool affordable);
    bool IsUsed() const;
    void SetIsUsed(bool used);
    int UsedCount() const;
    void SetUsedCount(int count);
    void RewardedOpen();
    // A rewarded video for this slot's special part was watched: unlock it and save at once, so
    // a crash cannot lose what the player paid for with the video.
    void RewardedOpenSuccess();

    void Awake() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void SortBy();
    void DiscountUI(bool open);
    void SpecialUIObjLock(bool unlocked);
    void RestPose(StoreItemIcon& copy);

    engine::Ref<PartData> _data;
    bool _specialItemOpen = false;
};
