/*
 * Fills one shop slot from a part and keeps it ready to sell. Create stores the part, settles its
 * position and price, saves the icon's resting pose and clones the icon into a hidden backUpIcon
 * before setting up the live one. CreateNewIcon clones that backup again when a replacement is
 * needed, so Create has to run first. Used flags, showing counts and unlocks are kept in
 * PlayerPrefs, while _specialItemOpen holds EnableButton back for a special item until it is
 * unlocked.
 */
#include "shop/StoreObject.h"

#include "core/Data.h"
#include "core/GameManager.h"
#include "crafting/CaseBlocker2D.h"
#include "monetization/ADSManager.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTweens.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"

using engine::GameObject;
using engine::PlayerPrefs;

void StoreObject::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, isSpecialItem);
    FIELD(v, specialUnlockObj);
    FIELD(v, specialLockObj);
    FIELD(v, bottomActivePanel);
    FIELD(v, bottomDeActivePanel);
    FIELD(v, icon);
    FIELD(v, healhtBarImage);
    FIELD(v, powerBarImage);
    FIELD(v, healtText);
    FIELD(v, powerText);
    FIELD(v, priceText);
    FIELD(v, buttonIcon);
    FIELD(v, buttonBg);
}

int StoreObject::SpecialItemIndex() const {
    return static_cast<int>(itemType());
}

void StoreObject::Awake() {
    for (GameObject* child : [&] {
             std::vector<GameObject*> out;
             for (const auto& c : gameObject().children()) out.push_back(c.get());
             return out;
         }())
        if (auto* found = child->GetComponentInChildren<StoreItemIcon>(true)) {
            storeItemIcon = found;
            break;
        }
}

bool StoreObject::HandleMessage(std::string_view message) {
    if (message != "RewardedOpen") return false;
    RewardedOpen();
    return true;
}

void StoreObject::Create(PartData& part) {
    _data = &part;
    gameObject().name = part._name;
    if (buttonIcon) buttonIcon->SetSprite(part.icon);
    if (buttonBg) buttonBg->SetSprite(part.bg);
    SortBy();
    if (isSpecialItem) {
        // Starts from the open state and falls back to the locked one. _specialItemOpen has to be
        // settled before the EnableButton calls further down, which do nothing for a locked
        // special item.
        SpecialUIObjLock(true);
        _specialItemOpen = part.SpecialItemUnlocked();
        if (!_specialItemOpen) {
            if (storeItemIcon) storeItemIcon->Close();
            SpecialUIObjLock(false);
        }
    }
    if (!icon) icon = storeItemIcon;
    if (!icon) {
        engine::Log::Warning("StoreObject: slot " + part._name + " has no icon");
        return;
    }
    GameObject& iconObject = icon->gameObject();
    if (!iconObject.GetComponent<CaseBlocker2D>()) iconObject.AddComponent<CaseBlocker2D>();
    engine::Transform& t = icon->transform();
    originalPosition = t.position();
    originalLocalPosition = t.localPosition();
    originalScale = t.localScale();
    originalEuler = t.eulerAngles();
    originalRotation = t.rotation();
    iconObject.tag = "BodyPart";

    // Has to come before the labels and CanBuy, because it sets the normalPrice they read.
    DiscountUI(Data::ItemDiscountCount() > 0);
    // powerText sets the number of rounds; the other lists may be shorter. With two power labels
    // and one price label, the second round skips the price.
    for (size_t i = 0; i < powerText.size(); ++i) {
        auto at = [i](auto& list) { return i < list.size() ? list[i].Get() : nullptr; };
        if (auto* label = at(priceText)) label->SetText("{0}", normalPrice);
        if (auto* bar = at(powerBarImage)) bar->SetFillAmount(part._damage / 100);
        if (auto* bar = at(healhtBarImage)) bar->SetFillAmount(part._health / 100);
        if (auto* label = at(powerText)) label->SetText("{0}", part._damage);
        // Health is shown doubled; the fraction goes before doubling.
        if (auto* label = at(healtText)) label->SetText("{0}", 2 * static_cast<int>(part._health));
    }

    // Cloned before icon->Create, so the copy does not carry what that call sets up on the live
    // icon. It stays inactive as the template for CreateNewIcon.
    GameObject* backup = engine::Engine::Current().Instantiate(iconObject, t.parent());
    RestPose(*backup->GetComponent<StoreItemIcon>());
    backup->SetActive(false);
    backUpIcon = backup->GetComponent<StoreItemIcon>();
    _originalRectTransform = &engine::RectTransform::Of(*backup);

    icon->Create(part, *this);
    EnableButton(true);
    // Reads the count before it is raised below. Counts 0, 1 and 2 pass, so an unused part can
    // carry the tag for its first three showings but not the fourth.
    if (engine::Transform* tag = transform().Find("New Item Tag"))
        tag->gameObject().SetActive(!IsUsed() && UsedCount() <= 2 && part.useNewItemAmount);
    else
        engine::Log::Warning("StoreObject: slot " + part._name + " has no New Item Tag");
    SetUsedCount(UsedCount() + 1);
    EnableButton(CanBuy(-1));
}

// The local position is set after the world position and overrides it, so a copy lands correctly
// within its parent even if the parent has moved since the pose was saved.
void StoreObject::RestPose(StoreItemIcon& copy) {
    engine::Transform& t = copy.transform();
    t.SetPosition(originalPosition);
    t.SetLocalScale(originalScale);
    t.SetLocalPosition(originalLocalPosition);
    t.SetEulerAngles(originalEuler);
}

void StoreObject::CreateNewIcon() {
    if (!backUpIcon || !_data) {
        engine::Log::Warning("StoreObject: no backup icon to replace the placed one");
        return;
    }
    // Drops the reference only; the previous icon's object is not destroyed here.
    icon.Reset();
    GameObject& source = backUpIcon->gameObject();
    GameObject* clone = engine::Engine::Current().Instantiate(source, source.transform().parent());
    clone->SetActive(true);
    RestPose(*clone->GetComponent<StoreItemIcon>());
    clone->SetActive(false);
    engine::RectTransform& rect = engine::RectTransform::Of(*clone);
    rect.SetAnchoredPosition(engine::RectTransform::Of(source).anchoredPosition());
    _originalRectTransform = &rect;
    clone->SetActive(true);
    icon = clone->GetComponent<StoreItemIcon>();
    icon->Create(*_data, *this);
}

bool StoreObject::CanBuy(float currency) const {
    // Exactly -1 asks for the current budget, so it cannot stand for a real amount. A price equal
    // to the budget passes: 50 against 50 is true.
    if (currency == -1) currency = BodyUIController::SpendableGold();
    return normalPrice <= currency;
}

void StoreObject::EnableButton(bool affordable) {
    // A locked special item keeps the panels SpecialUIObjLock gave it, whatever its price.
    if (isSpecialItem && !_specialItemOpen) return;
    if (bottomActivePanel) bottomActivePanel->SetActive(affordable);
    if (bottomDeActivePanel) bottomDeActivePanel->SetActive(!affordable);
    if (buttonIcon) engine::UiTweens::FadeGraphic(*buttonIcon, affordable ? 1.0f : 0.4f, 0.5f);
}

// Keyed by part name, so the flag outlives this slot and is shared by slots selling the same part.
bool StoreObject::IsUsed() const {
    return _data && PlayerPrefs::GetInt(_data->_name + "_Used", 0) == 1;
}

void StoreObject::SetIsUsed(bool used) {
    if (!_data) return;
    PlayerPrefs::SetInt(_data->_name + "_Used", used ? 1 : 0);
    PlayerPrefs::Save();
}

int StoreObject::UsedCount() const {
    return _data ? PlayerPrefs::GetInt(_data->_name + "_UsedCount", 0) : 0;
}

void StoreObject::SetUsedCount(int count) {
    if (!_data) return;
    PlayerPrefs::SetInt(_data->_name + "_UsedCount", count);
    PlayerPrefs::Save();
}

void StoreObject::SortBy() {
    // Each Create moves a part one step: 0 becomes 1, 1 becomes 2, and from 2 it takes the shared
    // Data::LastSibling() number and raises that by one. If the number is 100, this part stores
    // 100 and the next one gets 101. Stored positions above 2 are left alone.
    int position = _data->SetSiblingCount();
    if (position > 2) return;
    position += 1;
    if (position >= 3) {
        position = Data::LastSibling();
        Data::SetLastSibling(position + 1);
    }
    _data->SetSiblingCount(position);
}

void StoreObject::DiscountUI(bool open) {
    // Restarts from the part's own price, so a repeated call does not discount twice and a slot
    // without a Discounter still has a price.
    normalPrice = _data->_price;
    engine::Transform* discounter = transform().Find("Discounter");
    if (!discounter) {
        engine::Log::Warning("StoreObject: slot " + _data->_name + " has no Discounter");
        return;
    }
    auto* group = discounter->GetComponent<engine::CanvasGroup>();
    if (!group) group = discounter->gameObject().AddComponent<engine::CanvasGroup>();
    _discounter = group;
    group->SetAlpha(open ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(open);
    group->SetInteractable(open);
    if (discounter->childCount() > 0)
        if (auto* fill = discounter->GetChild(0)->GetComponent<engine::Image>())
            fill->SetFillAmount(Data::ItemDiscountCount() / Data::ItemDiscountLastGettedCount());
    if (auto* label = discounter->gameObject().GetComponentInChildren<engine::TextLabel>(true))
        label->SetText("-%{0}", Data::ItemDiscountValue() * 100);
    if (open) normalPrice = _data->_price * Data::ItemDiscountValue();
}

// True shows specialLockObj and bottomDeActivePanel and hides specialUnlockObj; false does the
// reverse. For an open item, EnableButton then sets bottomDeActivePanel by price.
void StoreObject::SpecialUIObjLock(bool unlocked) {
    if (specialUnlockObj) specialUnlockObj->SetActive(!unlocked);
    if (specialLockObj) specialLockObj->SetActive(unlocked);
    if (bottomDeActivePanel) bottomDeActivePanel->SetActive(unlocked);
}

void StoreObject::RewardedOpen() {
    if (!isSpecialItem || _specialItemOpen) return;
    // The slot is recorded before the video is requested, since ShowRewardedVideoCraft is not told
    // which slot asked.
    if (GameManager* gm = GameManager::Instance.Get()) gm->storeObject = this;
    if (ADSManager* ads = ADSManager::Instance.Get()) ads->ShowRewardedVideoCraft();
}

void StoreObject::RewardedOpenSuccess() {
    if (!_data) return;
    if (storeItemIcon) storeItemIcon->Open();
    // Keyed by item type, unlike the used flags, which go by part name.
    PlayerPrefs::SetInt(std::string(EnumName(_data->ItemType)) + "_Unlocked", 1);
    // Saved at once: the player paid for this unlock with a video.
    PlayerPrefs::Save();
    // Must be set before EnableButton, which returns early while a special item is marked locked.
    _specialItemOpen = true;
    SpecialUIObjLock(true);
    EnableButton(CanBuy(-1));
}
