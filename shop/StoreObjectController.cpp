/*
 * Builds the shop bar and puts its slots in order. Create makes the slots through CreateSlot,
 * regular parts before special ones, and ButtonByOrder then sorts them by the positions that
 * StoreObject::Create has just updated. Separately, Start may launch a connectivity check that
 * repeats every second until IsFight is set.
 */
#include "shop/StoreObjectController.h"

#include <algorithm>

#include "core/Data.h"
#include "monetization/ADSManager.h"
#include "platform/core/Engine.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/ScrollRect.h"
#include "shop/StoreObject.h"

void StoreObjectController::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, NormalParent);
    FIELD(v, MoveParent);
    FIELD(v, BackParent);
    FIELD(v, storeObjectsTrans);
    FIELD(v, partDatas);
    FIELD(v, storeObjectPrefab);
    FIELD(v, specialPartDatas);
    FIELD(v, specialStoreObjectPrefab);
    FIELD(v, fightButton);
    FIELD(v, notEnoughDna);
}

void StoreObjectController::Start() {
    if (Data::LevelShow() > 4) StartCoroutine(ConnectivityPoll());
}

engine::Routine StoreObjectController::ConnectivityPoll() {
    while (!IsFight) {
        if (engine::Reachability::internetReachability() !=
            engine::NetworkReachability::NotReachable) {
            // IsInternet starts true, so AdsInit runs on a change from offline to online, not on
            // the first pass of a connected start.
            if (!IsInternet)
                if (ADSManager* ads = ADSManager::Instance.Get()) ads->AdsInit();
            IsInternet = true;
        } else {
            IsInternet = false;
        }
        co_await engine::WaitForSeconds{1};
    }
}

void StoreObjectController::Create() {
    // Every slot counts its showing in the settings; the shelf reaches the file in one save
    // instead of one per slot.
    const engine::PlayerPrefs::Transaction shelf;
    if (fightButton) fightButton->SetInteractable(false);
    if (!storeObjectsTrans) {
        engine::Log::Warning("StoreObjectController: no parent for the shop slots");
        return;
    }
    if (partDatas && storeObjectPrefab) {
        const int count =
            std::min(Data::ActiveSiluete(), static_cast<int>(partDatas->Datas.size()));
        for (int i = 0; i < count; ++i)
            if (PartData* part = partDatas->Datas[static_cast<size_t>(i)].Get())
                CreateSlot(*storeObjectPrefab, *part);
    } else {
        engine::Log::Warning("StoreObjectController: no regular catalogue or slot template");
    }
    if (specialPartDatas && specialStoreObjectPrefab) {
        const int w = engine::PlayerPrefs::GetInt("CurrentWheel_Index", 0);
        // An index of 3 and an index of 4 both give 3, and 5 gives 4. Entries below this number
        // get a slot even while locked; unlocked ones get theirs regardless.
        const int offered = w > 3 ? w - 1 : w;
        for (size_t j = 0; j < specialPartDatas->Datas.size(); ++j) {
            PartData* part = specialPartDatas->Datas[j].Get();
            if (!part) continue;
            if (part->SpecialItemUnlocked() || static_cast<int>(j) < offered)
                CreateSlot(*specialStoreObjectPrefab, *part);
        }
    }
    ButtonByOrder();
}

StoreObject* StoreObjectController::CreateSlot(StoreObject& prefab, PartData& part) {
    engine::GameObject* go =
        engine::Engine::Current().Instantiate(prefab.gameObject(), storeObjectsTrans.Get());
    // Switched on before Create, which relies on the storeItemIcon that StoreObject::Awake looks
    // up.
    go->SetActive(true);
    go->transform().SetAsLastSibling();
    StoreObject* slot = go->GetComponent<StoreObject>();
    slot->Create(part);
    CreatedObjects.push_back(slot);
    return slot;
}

void StoreObjectController::ButtonByOrder() {
    auto position = [](const engine::Ref<StoreObject>& s) {
        return s && s->GetData() ? s->GetData()->SetSiblingCount() : 0;
    };
    // A slot without a part counts as position 0. The sort is stable, so equal positions keep the
    // order they were created in.
    std::stable_sort(CreatedObjects.begin(), CreatedObjects.end(),
                     [&](const auto& a, const auto& b) { return position(a) < position(b); });
    // Moving slots in ascending order leaves the highest position last: 1, 101, 2, 100 ends with
    // 100 and then 101. Slots below 100 are not moved in the hierarchy, so they keep their
    // creation order there.
    for (const auto& slot : CreatedObjects)
        if (slot && position(slot) >= 100) slot->transform().SetAsLastSibling();
}

void StoreObjectController::EnableFightButton(bool active) {
    if (fightButton) fightButton->SetInteractable(active);
}

void StoreObjectController::ChangeDragStatus(bool on) {
    if (!NormalParent) return;
    // Disabling the scroll view around NormalParent keeps a drag from scrolling the bar as well.
    if (auto* view = NormalParent->gameObject().GetComponentInParent<engine::ScrollRect>(true))
        view->SetEnabled(on);
}
