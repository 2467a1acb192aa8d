#pragma once
// A crafting screen in miniature: the body of CraftFixture, an orthographic crafting camera, the
// HUD, the shop bar, the drag controller, and helpers that make catalogue parts with their 3D
// templates and shop slots, and drive the pointer.
#include <string>

#include "crafting/CraftDragController.h"
#include "crafting/CraftDragPrefab.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "tests/crafting/CraftFixture.h"

class ShopFixture : public CraftFixture {
  protected:
    engine::Camera* cam = nullptr;
    BodyUIController* hud = nullptr;
    StoreObjectController* store = nullptr;
    CraftDragController* drag = nullptr;
    engine::Button* fight = nullptr;
    engine::TextLabel* counter = nullptr;

    ShopFixture() {
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->transform().SetPosition({0, 0, -10});
        cam = camObject->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 5;

        auto* hudObject = engine::GameObject::Create("HUD");
        hud = hudObject->AddComponent<BodyUIController>();
        counter = engine::GameObject::Create("Counter", &hudObject->transform())
                      ->AddComponent<engine::TextLabel>();
        hud->GoldCounter = counter;

        auto* storeObject = engine::GameObject::Create("Store");
        store = storeObject->AddComponent<StoreObjectController>();
        store->storeObjectsTrans = &engine::GameObject::Create("Slots")->transform();
        fight = engine::GameObject::Create("Fight")->AddComponent<engine::Button>();
        store->fightButton = fight;

        drag = engine::GameObject::Create("Drag")->AddComponent<CraftDragController>();
        engine.Step();
        drag->SetBody(body);
    }

    // A catalogue record with a 3D template (a box collider at its root; a hidden mirrored copy
    // for a paired part).
    PartData* Part(PartTypes kind, float price, const std::string& name, float health = 5,
                   float damage = 5) {
        PartData* data = Record(kind, price, name.c_str());
        data->_health = health;
        data->_damage = damage;
        auto* prefab = engine::GameObject::CreateRoot(engine.templates(), name + "Prefab");
        prefab->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        auto* holder = prefab->AddComponent<RagdollHolder>();
        holder->closeAllObjectsOnStart = false;
        if (data->hasTwoRig())
            engine::GameObject::Create("Mirror", &prefab->transform())
                ->AddComponent<BodyPartInverse>();
        data->PhysicsPrefab = prefab;
        return data;
    }

    // A slot in the bar with the children a slot template carries.
    StoreObject* Slot(PartData& part, bool special = false) {
        auto* go = engine::GameObject::Create("Slot", store->storeObjectsTrans.Get());
        auto* discounter = engine::GameObject::Create("Discounter", &go->transform());
        engine::GameObject::Create("Fill", &discounter->transform())->AddComponent<engine::Image>();
        engine::GameObject::Create("Percent", &discounter->transform())
            ->AddComponent<engine::TextLabel>();
        engine::GameObject::Create("New Item Tag", &go->transform());
        auto* iconObject = engine::GameObject::Create("Icon", &go->transform());
        iconObject->AddComponent<engine::Image>();
        iconObject->AddComponent<StoreItemIcon>();
        auto* slot = go->AddComponent<StoreObject>();
        slot->isSpecialItem = special;
        slot->priceText.push_back(engine::GameObject::Create("Price", &go->transform())
                                      ->AddComponent<engine::TextLabel>());
        slot->powerText.push_back(engine::GameObject::Create("Power", &go->transform())
                                      ->AddComponent<engine::TextLabel>());
        slot->healtText.push_back(engine::GameObject::Create("Health", &go->transform())
                                      ->AddComponent<engine::TextLabel>());
        slot->bottomActivePanel = engine::GameObject::Create("Active", &go->transform());
        slot->bottomDeActivePanel = engine::GameObject::Create("DeActive", &go->transform());
        slot->Create(part);
        store->CreatedObjects.push_back(slot);
        return slot;
    }

    StoreItemIcon* Icon(PartData& part) { return Slot(part)->icon.Get(); }

    // The pointer position that holds a dragged part at `world` (parts ride above the finger).
    engine::Vector2 PointerFor(engine::Vector3 world) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y - drag->HoldOffset()};
    }
    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    // Presses an icon, drags the new part to `world` and lets go; returns the part object, which
    // reads as null when the part was refused or thrown away.
    engine::Ref<engine::GameObject> Buy(StoreItemIcon& icon, engine::Vector3 world) {
        engine.input().FeedPointerDown(PointerFor(world));
        engine.Step();
        drag->MouseDown(&icon);
        engine::Ref<engine::GameObject> held = drag->heldObject();
        ReleaseAt(world);
        return held;
    }

    // Keeps the finger down until the part follows it, then lifts it at `world`.
    void ReleaseAt(engine::Vector3 world) {
        engine.input().FeedPointerPosition(PointerFor(world));
        engine.RunSeconds(0.2);
        engine.input().FeedPointerUp(PointerFor(world));
        engine.RunSeconds(0.6);
    }

    // Presses an attached part in the 3D view and moves it to `world`.
    void Move(engine::GameObject& part, engine::Vector3 world) {
        // A little above the centre, where no body face lies in front of a head.
        engine.input().FeedPointerDown(
            ScreenOf(part.transform().position() + engine::Vector3{0, 0.2f, 0}));
        engine.Step();
        ReleaseAt(world);
    }

    void SpendTo(float gold) {
        hud->ChangeGoldAmount(gold - BodyUIController::SpendableGold());
        engine.RunSeconds(0.6);
    }

    static constexpr engine::Vector3 kMid1{-0.5f, 1.3f, 0};
    static constexpr engine::Vector3 kMid2{0.5f, 1.3f, 0};
    static constexpr engine::Vector3 kRight1{-0.5f, -1.3f, -1};
    static constexpr engine::Vector3 kRight2{0.5f, -1.3f, -1};
    static constexpr engine::Vector3 kFar{0, 4.5f, 0};
};
