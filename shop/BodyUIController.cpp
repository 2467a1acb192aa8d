/*
 * Runs the crafting screen's HUD from body choice to fight. Start resets the budget and opens the
 * body panel; CraftItemPanel moves on to crafting, where the first visit fills the shop bar and
 * starts the stat counter. Placed parts send numbers flying to the totals, which StatCounter
 * counts up on the labels, and purchases go through ChangeGoldAmount. StartFight closes crafting,
 * hands over to the fight set-up and fades the HUD out. Gold is shared by all instances and eases
 * towards _targetGoldAmount, which is the real budget.
 */
#include "shop/BodyUIController.h"

#include <algorithm>

#include "core/Data.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftTutorial.h"
#include "fight/CameraController.h"
#include "fight/Joystick.h"
#include "fight/WarController.h"
#include "monetization/ADSManager.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTweens.h"
#include "rewards/GainDNAWithRewarded.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

void BodyUIController::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, CaseColors);
    FIELD(v, warFingerTutorial);
    FIELD(v, GoldCounter);
    FIELD(v, textObjectParentTransform);
    FIELD(v, powerTextObject);
    FIELD(v, healthTextObject);
    FIELD(v, _totalHealth);
    FIELD(v, _totalDamage);
    FIELD(v, _healthColor);
    FIELD(v, _damageColor);
    FIELD(v, joystick);
    FIELD(v, use3D);
    FIELD(v, cg_BodyPanel);
    FIELD(v, cg_CraftPanel);
    FIELD(v, trashButton);
}

// Answers with the target, not the moving figure: while the counter eases from 100 to 40, only 40
// can be spent. Without a live HUD no target exists, so Gold itself is used.
float BodyUIController::SpendableGold() {
    BodyUIController* hud = Instance.Get();
    return hud ? hud->_targetGoldAmount : Gold;
}

void BodyUIController::Awake() {
    Instance = this;
    _craftBg = GameObject::Find(CraftBackdropName);
    if (!_craftBg) engine::Log::Warning("BodyUIController: the scene has no crafting backdrop");
}

void BodyUIController::Start() {
    Dragging = false;
    CanCraft = true;
    if (_craftBg) _craftBg->SetActive(true);
    if (joystick) joystick->gameObject().SetActive(false);
    // Gold is static and outlives the scene, so each start has to set it again, together with the
    // target.
    Gold = StartGold;
    _targetGoldAmount = StartGold;
    // Looked up before the count starts, because Gold already equals the target and the count's
    // first pass is its last.
    if (!GoldCounter)
        if (GameObject* counter = GameObject::Find(GoldCounterName))
            GoldCounter = counter->GetComponent<engine::TextLabel>();
    CountGoldStart();
    BodyPanelOpen();
    if (ADSManager* ads = ADSManager::Instance.Get()) ads->AdsInit();
}

bool BodyUIController::HandleMessage(std::string_view message) {
    if (message == "CraftItemPanel")
        CraftItemPanel();
    else if (message == "StartFight")
        StartFight();
    else if (message == "ItemsClear")
        ItemsClear();
    else if (message == "BodyPanelOpen")
        BodyPanelOpen();
    else
        return false;
    return true;
}

// The fade takes half a second but input switches at once, so a closing panel takes no more taps
// while it is still visible.
void BodyUIController::CanvasGroupOpen(engine::CanvasGroup* group, bool open) {
    if (!group) return;
    engine::UiTweens::Fade(*group, open ? 1.0f : 0.0f, 0.5f);
    group->SetInteractable(open);
    group->SetBlocksRaycasts(open);
}

void BodyUIController::BodyPanelOpen() {
    if (UIManager* ui = UIManager::Instance.Get())
        ui->OpenClosePanels(PanelType::BodySelect, true, true);
    if (cg_BodyPanel) {
        // CraftItemPanel switches this object off entirely, so fading it in alone would show
        // nothing on a return.
        cg_BodyPanel->gameObject().SetActive(true);
        CanvasGroupOpen(cg_BodyPanel.Get(), true);
    }
    if (CameraController* cam = CameraController::Instance.Get()) cam->Status_CraftBodySelect();
    CanvasGroupOpen(cg_CraftPanel.Get(), false);
}

void BodyUIController::CraftItemPanel() {
    CanCraft = true;
    if (cg_BodyPanel) cg_BodyPanel->gameObject().SetActive(false);
    CanvasGroupOpen(cg_CraftPanel.Get(), true);
    BodySelect_Ended();
    if (CraftDragController* drag = CraftDragController::Instance.Get()) drag->CheckForCamera();
}

// Passes only once per controller. Going back to the body panel and forward again must not fill
// the shop bar twice or start a second StatCounter.
void BodyUIController::BodySelect_Ended() {
    if (bodyselected) return;
    bodyselected = true;
    if (auto* tutorial = GameObject::FindObjectOfType<CraftTutorial>(true)) tutorial->NextPart();
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->SetBodySelectPanelActive(false);
        ui->SetCraftPanelActive(true);
    }
    if (StoreObjectController* store = StoreObjectController::Instance.Get())
        store->Create();
    else
        engine::Log::Warning("BodyUIController: no shop bar in the scene");
    // Set before the coroutine starts, since StatCounter waits for this phase before it counts.
    GameManager::CurrentPhase = Phases::Crafting;
    StartCoroutine(StatCounter());
}

// Settles a running count before starting the next. From 100, a change of -30 sets the target to
// 70; a further -20 in mid-count first brings Gold to 70, then aims at 50. Without that step the
// second change would start from a half-counted figure.
void BodyUIController::ChangeGoldAmount(float amount) {
    if (goldTween_.IsActive()) goldTween_.Complete();
    Gold = _targetGoldAmount > 0 ? _targetGoldAmount : Gold;
    _targetGoldAmount = Gold + amount;
    if (_targetGoldAmount < 0) {
        // Purchases are tested against the target, so this only catches a caller's mistake.
        engine::Log::Warning("BodyUIController: budget would go below zero; held at 0");
        _targetGoldAmount = 0;
    }
    goldTween_ = Tweens::To(
        this, [] { return Gold; }, [](float g) { Gold = g; }, _targetGoldAmount, 0.5f);
    // Buttons are judged by the target, so an entry that is no longer affordable locks at once and
    // not when the counter arrives.
    StoreObjectButtonsCheck(_targetGoldAmount);
    if (_gainDnaWithRewarded) _gainDnaWithRewarded->CheckForEnable(_targetGoldAmount);
}

void BodyUIController::CountGoldStart() {
    StartCoroutine(CountGold());
}

// Writes the figure each frame and ends after writing the final one. A change made after that
// needs a new CountGoldStart for this routine to show it.
engine::Routine BodyUIController::CountGold() {
    while (true) {
        if (GoldCounter) GoldCounter->SetText("{0}", Gold);
        if (Gold == _targetGoldAmount) co_return;
        co_await engine::NextFrame{};
    }
}

void BodyUIController::TotalGoldAnimation() {
    // The animator is expected on the label's parent, not on the label.
    engine::Transform* parent = GoldCounter ? GoldCounter->transform().parent() : nullptr;
    auto* anim = parent ? parent->GetComponent<engine::Animator>() : nullptr;
    if (!anim) {
        engine::Log::Warning("BodyUIController: the currency counter has no animator to play on");
        return;
    }
    anim->SetTrigger(GoldCounterAttention);
}

void BodyUIController::StoreObjectButtonsCheck(float currency) {
    if (StoreObjectController* store = StoreObjectController::Instance.Get())
        StoreObjectActive(store->CreatedObjects, currency);
}

void BodyUIController::StoreObjectActive(const std::vector<engine::Ref<StoreObject>>& slots,
                                         float currency) {
    for (const auto& slot : slots)
        if (slot) slot->EnableButton(slot->CanBuy(currency));
}

// Adds a part's stats to the totals, health counted double: a part with 5 health and 3 damage
// gives +10 and +3. A body change, or a call without a part, adds them at once; otherwise numbers
// start at the part and the totals rise only when they land.
void BodyUIController::PartPlaced(engine::Transform* part, const PartData& data,
                                  bool isBodyChange) {
    const float addHealth = 2 * data._health;
    const float addDamage = data._damage;
    if (isBodyChange || !part) {
        totalHealthValue += addHealth;
        totalDamageValue += addDamage;
        return;
    }
    Vector3 at = part->position();
    if (use3D) {
        if (engine::Camera* cam = engine::Camera::main()) {
            // The floating numbers live on the canvas, so the viewport point is scaled to it.
            const Vector3 vp = cam->WorldToViewportPoint(at);
            engine::Vector2 size = engine::Canvas::kReferenceResolution;
            if (textObjectParentTransform)
                if (auto* canvas = engine::Canvas::RootOf(textObjectParentTransform->gameObject()))
                    size = canvas->size();
            // Viewport coordinates run from 0 to 1, so 0.5 across a canvas 1000 wide becomes 500.
            // Depth is dropped, as the numbers lie flat.
            at = {vp.x * size.x, vp.y * size.y, 0};
        }
    }
    auto spawn = [&](GameObject* templ) -> GameObject* {
        if (!templ) return nullptr;
        GameObject* number = engine::Engine::Current().Instantiate(*templ);
        number->SetActive(true);
        number->transform().SetParent(textObjectParentTransform.Get(), false);
        number->transform().SetLocalScale(Vector3::one());
        number->transform().SetLocalRotation(engine::Quaternion::identity());
        // Comes after parenting, so the new parent cannot shift the spot already worked out.
        number->transform().SetPosition(at);
        return number;
    };
    GameObject* health = spawn(healthTextObject.Get());
    GameObject* power = spawn(powerTextObject.Get());
    if (health)
        if (auto* label = health->GetComponentInChildren<engine::TextLabel>())
            label->SetText("+{0:F0}", addHealth);
    if (power)
        if (auto* label = power->GetComponentInChildren<engine::TextLabel>())
            label->SetText("+{0}", addDamage);
    FlyNumber(health, _totalHealth.Get(), addHealth, true);
    FlyNumber(power, _totalDamage.Get(), addDamage, false);
}

void BodyUIController::FlyNumber(GameObject* number, engine::TextLabel* total, float amount,
                                 bool health) {
    // The tween may outlast this object, so the callback goes through a Ref and drops the amount
    // if the controller is gone.
    engine::Ref<BodyUIController> self(this);
    auto land = [self, amount, health] {
        if (!self) return;
        (health ? self->totalHealthValue : self->totalDamageValue) += amount;
    };
    if (!number) {
        // Without a template the totals still have to count the part.
        land();
        return;
    }
    // Without a total label the number stays where it is for the second, and the amount still
    // counts at the end.
    const Vector3 to = total ? total->transform().position() : number->transform().position();
    engine::Ref<GameObject> ref(number);
    Tweens::Move(number->transform(), to, 1.0f).OnComplete([land, ref] {
        land();
        if (ref) engine::Object::Destroy(ref.Get());
    });
    // Shrinks from 0.4 to 0.8 seconds, so it is small before the one-second flight ends.
    Tweens::Scale(number->transform(), 0.4f, 0.4f).SetDelay(0.4f);
}

// Mirrors PartPlaced, including the doubled health; the two factors must change together or the
// totals drift with each part removed.
void BodyUIController::PartTakenBack(const PartData& data) {
    totalHealthValue -= 2 * data._health;
    totalDamageValue -= data._damage;
}

// Moves the shown figures towards the totals by at most 2 a frame until the fight phase begins.
// Sizes and colours are recorded first, because ChangeSize returns the labels to them after a
// highlight.
engine::Routine BodyUIController::StatCounter() {
    if (_totalHealth) {
        healthSize = _totalHealth->transform().localScale();
        healthNormalColor = _totalHealth->color();
    }
    if (_totalDamage) {
        damageSize = _totalDamage->transform().localScale();
        damageNormalColor = _totalDamage->color();
    }
    // Starts from the current totals, so what is already counted appears without a run-up from
    // zero.
    float shownHealth = totalHealthValue;
    float shownDamage = totalDamageValue;
    co_await engine::WaitUntil{[] { return GameManager::CurrentPhase == Phases::Crafting; }};
    // Clamped so it lands exactly on the target: from 7 to 10 it shows 9, then 10. It returns
    // whether the figure was off before the step, so the highlight lasts through the final step
    // and goes out on the next frame. A falling figure counts as a change too.
    auto step = [](float& shown, float target) {
        const float previous = shown;
        if (shown < target)
            shown = std::min(shown + 2, target);
        else if (shown > target)
            shown = std::max(shown - 2, target);
        return previous != target;
    };
    // Relies on the order of Phases: a phase numbered below Running keeps the count going, and the
    // first one at or above it ends the routine.
    while (static_cast<int>(GameManager::CurrentPhase) < static_cast<int>(Phases::Running)) {
        ChangeHealthSize(step(shownHealth, totalHealthValue));
        if (_totalHealth) _totalHealth->SetText("{0}", shownHealth);
        ChangeDamageSize(step(shownDamage, totalDamageValue));
        if (_totalDamage) _totalDamage->SetText("{0}", shownDamage);
        co_await engine::NextFrame{};
    }
}

void BodyUIController::ChangeSize(engine::TextLabel* label, bool up, bool& state, Vector3 size,
                                  engine::Color upColor, engine::Color normalColor) {
    // Called every frame, so it acts only when the state flips; otherwise the tweens would be
    // killed and restarted each frame and never finish.
    if (up == state) return;
    state = up;
    if (!label) return;
    // The scale tween belongs to the transform and the colour tween to the label, so both are
    // stopped before new ones start.
    Tweens::Kill(&label->transform());
    Tweens::Kill(label);
    Tweens::Scale(label->transform(), up ? size * 1.15f : size, 0.2f);
    engine::UiTweens::ColorTo(*label, up ? upColor : normalColor, 0.2f);
}

void BodyUIController::ChangeHealthSize(bool up) {
    ChangeSize(_totalHealth.Get(), up, healthup, healthSize, _healthColor, healthNormalColor);
}

void BodyUIController::ChangeDamageSize(bool up) {
    ChangeSize(_totalDamage.Get(), up, damageup, damageSize, _damageColor, damageNormalColor);
}

void BodyUIController::TrashButtonActive(bool active) {
    engine::CanvasGroup* group = trashButton.Get();
    if (!group) return;
    // On level 1 the button stays hidden whatever the caller asks for.
    const bool shown = active && Data::Level() != 1;
    engine::UiTweens::Fade(*group, shown ? 1.0f : 0.0f, 1.0f);
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
}

// Plays the sound and hides the button; no part or total is touched here.
void BodyUIController::ItemsClear() {
    Sounds::Play(Sfx::Trash);
    TrashButtonActive(false);
}

// Blocks further crafting first, then starts the 3D set-up if used, and fades the HUD out
// alongside it.
void BodyUIController::StartFight() {
    if (StoreObjectController* store = StoreObjectController::Instance.Get()) store->IsFight = true;
    CanCraft = false;
    if (use3D) {
        engine::Ref<BodyUIController> self(this);
        auto onSetupEnd = [self] {
            if (!self) return;
            // Half a second passes between the set-up's end and this call, so the controller is
            // checked again when it fires.
            Tweens::DelayedCall(0.5f, [self] {
                if (self) self->FightStarted();
            }).SetTarget(self.Get());
        };
        if (WarController* war = WarController::Instance.Get())
            war->StartFight3D(joystick.Get(), onSetupEnd);
        else
            engine::Log::Warning("BodyUIController: no fight set-up to start");
    }
    if (_craftBg) _craftBg->SetActive(false);
    if (engine::CanvasGroup* panel = cg_CraftPanel.Get()) {
        // The object is switched off only after the fade, since doing it at once would cut the
        // panel off visibly; the Ref covers its destruction in between.
        engine::Ref<GameObject> own(&gameObject());
        engine::UiTweens::Fade(*panel, 0, 0.5f).OnComplete([own] {
            if (own) own->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
}

void BodyUIController::FightStarted() {
    // The finger hint shows up to and including level 10 and is switched off explicitly from 11
    // on.
    if (warFingerTutorial) warFingerTutorial->SetActive(Data::LevelShow() <= 10);
    if (UIManager* ui = UIManager::Instance.Get()) ui->SetRestartButtonActive(true);
}
