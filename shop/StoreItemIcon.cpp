/*
 * Carries a shop icon from press to purchase in the flat crafting view. An accepted press grows
 * the icon, and the end of that growth starts the drag; Update then follows the pointer until
 * release, where PointerUp chooses between Place and GoBackOriginalPosition. _isBoughted splits
 * both paths: the first placement pays, later moves are free, and a bought part released where it
 * cannot be placed is refunded and destroyed. BodyUIController::Dragging is shared by the icons
 * and is held from the press until the landing or return animation ends, which keeps a second icon
 * from being picked up meanwhile.
 */
#include "shop/StoreItemIcon.h"

#include <algorithm>
#include <cmath>

#include "core/Sounds.h"
#include "crafting/Body2D.h"
#include "crafting/CaseBlocker2D.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"
#include "shop/BodyUIController.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

// Until this has run, created is false and OnPointerDown ignores flat presses, because the slot,
// its price and the part data are not there yet.
void StoreItemIcon::Create(PartData& part, StoreObject& slot) {
    _body2D = GameObject::FindObjectOfType<Body2D>();
    _data = &part;
    _storeObject = &slot;
    DoScale(false, {});
    IconLayer(false);
    created = true;
    craftTutorial = GameObject::FindObjectOfType<CraftTutorial>(true);
}

// Stops raycasts on the icon, its first child and that child's first child, adding a CanvasGroup
// where one is lacking. The groups are remembered, since Open re-enables just those.
void StoreItemIcon::Close() {
    engine::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
    engine::Transform* second = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
    engine::Transform* targets[3] = {&transform(), first, second};
    for (size_t i = 0; i < 3; ++i) {
        if (!targets[i]) continue;
        GameObject& go = targets[i]->gameObject();
        auto* group = go.GetComponent<engine::CanvasGroup>();
        if (!group) group = go.AddComponent<engine::CanvasGroup>();
        group->SetBlocksRaycasts(false);
        _canvasGroups[i] = group;
    }
}

void StoreItemIcon::Open() {
    for (const auto& group : _canvasGroups)
        if (group) group->SetBlocksRaycasts(true);
}

bool StoreItemIcon::HandleMessage(std::string_view message) {
    if (message != "PointerUp") return false;
    PointerUp();
    return true;
}

engine::Vector3 StoreItemIcon::GetIconEuler() const {
    return transform().eulerAngles();
}
engine::Vector3 StoreItemIcon::GetIconLocalEuler() const {
    return transform().localEulerAngles();
}

void StoreItemIcon::IconLayer(bool enable) {
    gameObject().layer =
        engine::LayerMask::NameToLayer(enable ? "Default" : "StoreObjectIconNoCollision");
}

// The continuation runs either way: at once when the icon already has the wanted size, otherwise
// after the 0.1 s tween. The pick-up relies on this to start its drag.
void StoreItemIcon::DoScale(bool big, std::function<void()> continuation) {
    Tweens::Complete(&transform());
    if (big == isBig) {
        if (continuation) continuation();
        return;
    }
    isBig = big;
    const Vector3 end = big ? (_data ? _data->_OriginalUIScale : Vector3::one())
                            : (_storeObject ? _storeObject->originalScale : Vector3::one());
    engine::Tween t = Tweens::Scale(transform(), end, 0.1f);
    if (continuation) t.OnComplete(std::move(continuation));
}

bool StoreItemIcon::CanBuy(float currency) const {
    // -1 stands for the budget left after pending changes. A price equal to the budget still fits,
    // and an icon without a slot cannot be bought.
    if (currency == -1) currency = BodyUIController::SpendableGold();
    return _storeObject && _storeObject->normalPrice <= currency;
}

void StoreItemIcon::OnPointerDown(const engine::PointerEventData& e) {
    (void)e;
    Sounds::Play(Sfx::ShopTap);
    // With a CraftDragController in the scene the press is handed over whole; the checks below and
    // the tracking in Update serve only the flat drag.
    if (CraftDragController* drag = CraftDragController::Instance.Get()) {
        drag->OnMouseDown.Invoke(this);
        return;
    }
    if (!created) return;
    // While the tutorial is running, a part already bought stays where it was placed.
    if (_isBoughted && craftTutorial && craftTutorial->craftTutorial) return;
    if (!_isBoughted && !CanBuy(-1)) {
        if (BodyUIController* hud = BodyUIController::Instance.Get()) hud->TotalGoldAnimation();
        return;
    }
    if (!BodyUIController::Dragging && !Tweens::IsTweening(&transform()) && !_isDragging)
        PointerDownEtkilesim();
}

void StoreItemIcon::Update() {
    // _pickedUp is set at the press, _isDragging only once the icon has grown. Testing the release
    // against _pickedUp first means a quick tap is still ended properly.
    if (!_pickedUp || CraftDragController::Instance) return;
    if (engine::Input::GetMouseButtonUp(0)) {
        _pickedUp = false;
        PointerUp();
        return;
    }
    if (!_isDragging || !engine::Input::GetMouseButton(0)) return;
    const engine::Vector3 screen = engine::Input::mousePosition();
    const engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    const engine::Vector2 at =
        canvas ? canvas->ScreenToCanvas({screen.x, screen.y}) : engine::Vector2{screen.x, screen.y};
    transform().SetPosition({at.x, at.y, transform().position().z});
}

void StoreItemIcon::PointerDownEtkilesim() {
    _pickedUp = true;
    // Taken before the growth tween rather than after it, so another icon cannot be pressed during
    // those 0.1 s.
    BodyUIController::Dragging = true;
    IconLayer(true);
    engine::Ref<StoreItemIcon> self(this);
    DoScale(true, [self] {
        if (!self) return;
        StoreObjectController* store = StoreObjectController::Instance.Get();
        if (store) store->ChangeDragStatus(false);
        self->_isDragging = true;
        if (store && store->MoveParent) self->transform().SetParent(store->MoveParent.Get(), true);
        // Place blocks the spot of a bought part; that is undone here, before PointerUp asks
        // CanPlaced about a new one.
        if (self->_isBoughted)
            if (auto* blocker = self->GetComponent<CaseBlocker2D>()) blocker->UnBlock();
    });
}

void StoreItemIcon::PointerUp() {
    StopAllCoroutines();
    // A release can come while the icon is still growing. The tween is stopped before _isDragging
    // is cleared, or its continuation could start the drag again afterwards.
    Tweens::Kill(&transform());
    if (StoreObjectController* store = StoreObjectController::Instance.Get())
        store->ChangeDragStatus(true);
    _isDragging = false;
    engine::Transform* point = _body2D ? _body2D->GetBestPoint(transform().position()) : nullptr;
    auto* blocker = GetComponent<CaseBlocker2D>();
    if (point && blocker && blocker->CanPlaced())
        Place(*point);
    else
        GoBackOriginalPosition();
}

void StoreItemIcon::Place(engine::Transform& point) {
    if (transform().childCount() > 0)
        if (engine::Transform* raycaster = transform().GetChild(0)->Find("Object raycaster"))
            raycaster->gameObject().SetActive(false);
    if (_storeObject) _storeObject->SetIsUsed(true);
    _isDragging = false;
    if (_data && _data->_type == PartType::Leg) {
        // Legs stand on a quarter turn; 45 itself goes down. Angles read back from the rotation
        // carry float noise, so an authored 45 may come back a hair above it.
        constexpr float kNoise = 1e-3f;
        Vector3 e = transform().eulerAngles();
        float x = std::fabs(e.z);
        if (x > 90)
            while (x >= 90) x -= 90;
        // At 70 the remainder is 70, above 45, so 20 is added and the leg stands at 90. At 200 the
        // loop leaves 20, which is taken off to give 180.
        e.z += x > 45 + kNoise ? 90 - x : -x;
        transform().SetEulerAngles(e);
    }
    // Only the first placement pays, adds to the totals and refills the slot with a new icon;
    // moving a bought part skips all three.
    if (!_isBoughted) {
        PayPrice();
        if (BodyUIController* hud = BodyUIController::Instance.Get())
            hud->PartPlaced(&transform(), *_data, false);
        if (_storeObject) _storeObject->CreateNewIcon();
    }
    _isBoughted = true;
    if (auto* blocker = GetComponent<CaseBlocker2D>()) blocker->Block();
    if (_body2D) {
        auto& parts = _body2D->ConnectedParts;
        // A part moved from one point to another is already listed, and must not be entered twice.
        if (std::find(parts.begin(), parts.end(), this) == parts.end()) parts.push_back(this);
    }
    if (_data && _data->stayBackOnUi)
        if (StoreObjectController* store = StoreObjectController::Instance.Get())
            if (store->BackParent) transform().SetParent(store->BackParent.Get(), true);
    engine::Ref<StoreItemIcon> self(this);
    // The drag lock and the tutorial wait for the landing, 0.25 s on, while ConnectedPoint is set
    // straight away. The Ref guards against the icon being destroyed in between.
    Tweens::Move(transform(), point.position(), 0.25f).OnComplete([self] {
        if (!self) return;
        if (self->craftTutorial) self->craftTutorial->NextPart();
        BodyUIController::Dragging = false;
        self->IconLayer(false);
    });
    ConnectedPoint = &point;
}

void StoreItemIcon::GoBackOriginalPosition() {
    // Takes this icon off the body's list and clears out entries whose part no longer exists.
    auto forget = [this] {
        if (_body2D)
            std::erase_if(_body2D->ConnectedParts,
                          [this](const auto& p) { return !p || p.Get() == this; });
    };
    if (_isBoughted) {
        if (BodyUIController* hud = BodyUIController::Instance.Get()) hud->PartTakenBack(*_data);
        PayBackPrice();
        _isBoughted = false;
        forget();
        // The callback holds the object by Ref and touches no member, so the lock is released even
        // if the object has gone by then.
        engine::Ref<GameObject> own(&gameObject());
        Tweens::Scale(transform(), 0.0f, 0.25f).OnComplete([own] {
            BodyUIController::Dragging = false;
            if (own) engine::Object::Destroy(own.Get(), 0.1f);
        });
        return;
    }
    IconLayer(false);
    if (_storeObject) transform().SetParent(&_storeObject->transform(), true);
    forget();
    engine::Ref<StoreItemIcon> self(this);
    // The wobble turns 10 forward, then 30 back, before easing to the slot's angle. The move home
    // starts with that last turn, so the lock lifts after 0.125 + 0.125 + 0.25 = 0.5 s, though the
    // turn is set to take 0.75 s.
    Tweens::Rotate(transform(), {0, 0, 10}, 0.125f).SetRelative().OnComplete([self] {
        if (!self) return;
        Tweens::Rotate(self->transform(), {0, 0, -30}, 0.125f).SetRelative().OnComplete([self] {
            if (!self || !self->_storeObject) return;
            Tweens::Rotate(self->transform(), self->_storeObject->originalEuler, 0.75f);
            Tweens::LocalMove(self->transform(), self->_storeObject->originalLocalPosition, 0.25f)
                .OnComplete([self] {
                    if (!self) return;
                    self->DoScale(false, {});
                    BodyUIController::Dragging = false;
                });
        });
    });
}

void StoreItemIcon::PayPrice() {
    BodyUIController* hud = BodyUIController::Instance.Get();
    if (!hud || !_storeObject) return;
    hud->ChangeGoldAmount(-_storeObject->normalPrice);
    hud->CountGoldStart();
}

// Refunds the slot's price as it is now, not a recorded payment, so buying and returning cancel
// out only while normalPrice stays the same.
void StoreItemIcon::PayBackPrice() {
    BodyUIController* hud = BodyUIController::Instance.Get();
    if (!hud || !_storeObject) return;
    hud->ChangeGoldAmount(_storeObject->normalPrice);
    hud->CountGoldStart();
}

void StoreItemIcon::NotEnoughDna() {
    Sounds::Play(Sfx::Refused);
    StoreObjectController* store = StoreObjectController::Instance.Get();
    if (!store || !store->notEnoughDna) return;
    GameObject* message =
        engine::Engine::Current().Instantiate(*store->notEnoughDna, transform().parent());
    message->SetActive(true);
    engine::Transform& t = message->transform();
    // The pose is set after parenting because these are local values: the message starts 133 above
    // its parent's origin and rises to 200 while it grows and fades.
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalPosition({0, 133, 0});
    Tweens::LocalMove(t, {0, 200, 0}, 1);
    Tweens::Scale(t, 1.4f, 1);
    engine::Ref<GameObject> ref(message);
    if (auto* label = message->GetComponentInChildren<engine::TextLabel>()) {
        engine::UiTweens::FadeGraphic(*label, 0.5f, 1).OnComplete([ref] {
            if (ref) engine::Object::Destroy(ref.Get());
        });
    } else {
        // Without a label there is no fade to end the message, so it is removed after the same one
        // second.
        engine::Object::Destroy(message, 1);
    }
}
