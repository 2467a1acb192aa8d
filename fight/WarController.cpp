/*
 * Turns a crafted creature into a running fight. The first StartFight3D collects the body and its
 * parts, from the drag controller or else from the scene; the second moves their pieces under the
 * fighter, ties the joints and lets physics move them; BeginFight then starts the game, at once or
 * after an interstitial. Fighter, joystick and callback wait in members between those last two
 * steps, and bodyDatas carries the part records across. The remaining methods are lookups for the
 * fight: bar prefab, a height chosen from wings and frog legs, and damage numbers.
 */
#include "fight/WarController.h"

#include <cmath>
#include <string>

#include "core/Data.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/AnimController.h"
#include "fight/BodyPartCustomBehaviour.h"
#include "fight/CameraController.h"
#include "fight/FightLog.h"
#include "fight/Joystick.h"
#include "fight/ObjectCloserOnGameStart.h"
#include "monetization/ADSManager.h"
#include "monetization/SDKLoader.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using engine::GameObject;
using engine::Ref;

namespace {
// Only for a scene without a drag controller or with nothing attached: the body, and every part
// holder on an active object that carries a catalogue record.
Body* FindCraftedBody(Body* chosen, std::vector<Ref<RagdollHolder>>& connected) {
    Body* body = chosen ? chosen : GameObject::FindObjectOfType<Body>();
    if (!body) return nullptr;
    RagdollHolder* own = body->GetComponent<RagdollHolder>();
    // The body has a holder too; leaving it out keeps the body from being attached to itself as a
    // part.
    for (RagdollHolder* holder : GameObject::FindObjectsOfType<RagdollHolder>())
        if (holder != own && holder->partData) connected.emplace_back(holder);
    return body;
}

// A list whose entries have all been destroyed counts as empty, which sends StartFight3D to the
// scene search.
bool AnyAlive(const std::vector<Ref<RagdollHolder>>& items) {
    for (const auto& item : items)
        if (item) return true;
    return false;
}

void MakeDynamic(const std::vector<Ref<GameObject>>& items) {
    for (const auto& item : items) {
        if (!item) continue;
        for (auto* rb : item->GetComponentsInChildren<engine::Rigidbody>()) rb->isKinematic = false;
    }
}
}  // namespace

// Both fighters are cleared here, so the opponent has to be chosen after Awake and before
// BeginFight, which otherwise logs an error and runs on without one.
void WarController::Awake() {
    Instance = this;
    CurrentPlayerAnimal.Reset();
    CurrentAIAnimal.Reset();
}

void WarController::StartFight3D(Joystick* joystick, std::function<void()> onSetupEnd) {
    FightLog::AtFightSetUp();
    // The fight starts on a new Bullet world, so it goes the same however the creature was
    // dragged together, and its replay is the same fight.
    if (auto* physics = engine::Engine::Current().FindService<engine::PhysicsWorld>())
        physics->StartFreshAtNextStep();
    // The drag controller holds the chosen body and what was attached to it.
    CraftDragController* drag = CraftDragController::Instance.Get();
    Body* body = drag ? drag->body.Get() : nullptr;
    if (body && AnyAlive(drag->ConnectedItems)) {
        // A copy: the set-up re-parents the parts, and nothing may change the list under it.
        const std::vector<Ref<RagdollHolder>> connected = drag->ConnectedItems;
        StartFight3D(*body, connected, joystick, std::move(onSetupEnd));
        return;
    }
    std::vector<Ref<RagdollHolder>> connected;
    Body* found = FindCraftedBody(body, connected);
    if (!found) {
        engine::Log::Error("no crafted body in the scene; the fight cannot start");
        return;
    }
    engine::Log::Warning("WarController: nothing attached through the drag controller; using the " +
                         std::to_string(connected.size()) + " parts found on " + found->name());
    StartFight3D(*found, connected, joystick, std::move(onSetupEnd));
}

// Needs a body whose holder has a fighter controller; otherwise it logs an error and returns
// before changing anything, and onSetupEnd is never called. Null holders and pieces are skipped.
void WarController::StartFight3D(Body& body, const std::vector<Ref<RagdollHolder>>& connectedItems,
                                 Joystick* joystick, std::function<void()> onSetupEnd) {
    RagdollHolder* bodyHolder = body.GetComponent<RagdollHolder>();
    if (!bodyHolder || !bodyHolder->controller) {
        engine::Log::Error(body.name() + " has no fighter controller; the fight cannot start");
        return;
    }
    body.transform().SetParent(nullptr);
    if (body.myCollider) body.myCollider->SetEnabled(false);

    AiController* fighter = bodyHolder->controller.Get();
    fighter->gameObject().SetActive(true);
    fighter->transform().SetParent(nullptr);
    // The fighter's own rigidbody is made kinematic; MakeDynamic below reaches only the pieces, so
    // it stays that way through this method.
    if (auto* rb = fighter->GetComponent<engine::Rigidbody>()) rb->isKinematic = true;
    Ref<engine::Rigidbody> jointRig = bodyHolder->bodyJointRig;
    // The body's own pieces (its torso) join the fighter like every attached piece: only what
    // is under the fighter gets its tag, and so takes part in contact damage.
    for (const auto& item : bodyHolder->Items) {
        if (!item) continue;
        item->SetActive(true);
        item->transform().SetParent(&fighter->transform());
    }

    bodyDatas.clear();
    std::vector<RagdollHolder*> attached;
    for (const auto& entry : connectedItems) {
        RagdollHolder* holder = entry.Get();
        if (!holder) continue;
        // A holder without a record still adds its empty entry, so bodyDatas keeps one entry per
        // attached holder, in the same order.
        bodyDatas.push_back(holder->partData);
        if (holder->partData)
            SDKLoader::SendPartInfo(EnumName(holder->partData->_partName),
                                    EnumName(holder->partData->_partType));
        attached.push_back(holder);
        for (const auto& rig : holder->rigs)
            if (rig) rig->SetActive(true);
        // Read once per holder, so all of its pieces get the same lookingDown result.
        const float holderX = holder->transform().eulerAngles().x;
        for (const auto& piece : holder->Items) {
            if (!piece) continue;
            if (auto* closer = piece->GetComponent<ObjectCloserOnGameStart>())
                closer->GameStarted();
            piece->SetActive(true);
            piece->transform().SetParent(&fighter->transform());
            // Only the first joint found is tied to the body, and a character joint takes
            // precedence over a configurable one.
            if (auto* cj = piece->GetComponentInChildren<engine::CharacterJoint>())
                cj->connectedBody = jointRig;
            else if (auto* fj = piece->GetComponentInChildren<engine::ConfigurableJoint>())
                fj->connectedBody = jointRig;
            auto* record = piece->GetComponent<PartDataHolder>();
            // An existing record is reused and overwritten, so a piece does not end up with two.
            if (!record) record = piece->AddComponent<PartDataHolder>();
            record->data = holder->partData;
            record->RagdollHolder = holder;
            // World angles, taken after the piece has moved under the fighter.
            record->LookRotation = piece->transform().eulerAngles();
            record->lookingDown = PartDataHolder::IsLookingDown(holderX);
            auto* anim = piece->GetComponent<AnimController>();
            if (!anim) anim = piece->AddComponent<AnimController>();
            anim->head = holder->partData && holder->partData->_type == PartType::Head;
        }
        // Create runs once all pieces of this holder are parented, jointed and recorded, but
        // holders later in the list are not attached yet.
        for (const auto& behaviour : holder->CustomBehaviours)
            if (behaviour) behaviour->Create();
    }
    SDKLoader::SendBodyInfo(body.BodyName);
    // Comes after the whole loop: a piece released earlier could be simulated before its joint is
    // tied to the body.
    MakeDynamic(bodyHolder->Items);
    for (RagdollHolder* holder : attached) MakeDynamic(holder->Items);

    if (CameraController* cam = CameraController::Instance.Get()) {
        cam->ChangeCameraToPerspective(
            [] {
                if (UIManager* ui = UIManager::Instance.Get()) ui->SetCraftPanelActive(false);
            },
            nullptr, &fighter->transform());
    }

    // Stored in members because BeginFight may run much later, from the interstitial's callback.
    _fighter = fighter;
    _joystick = joystick;
    _onSetupEnd = std::move(onSetupEnd);
    ADSManager* ads = ADSManager::Instance.Get();
    // Levels up to 2 start without an interstitial, as does a scene without an ads manager.
    if (!ads || Data::Level() <= 2) {
        BeginFight();
        return;
    }
    // The controller may be destroyed while the interstitial shows; the Ref then reads as null and
    // no fight begins.
    Ref<WarController> self(this);
    ads->ShowInterstitialWithCallBacks([self] {
        if (self) self->BeginFight();
    });
}

// If the fighter was destroyed during the wait, nothing starts and the callback is not called.
// Otherwise the fighter is created from the part records first, and LoadDatas follows only after
// the game is running and the fighter is active.
void WarController::BeginFight() {
    AiController* fighter = _fighter.Get();
    if (!fighter) return;
    Sounds::Play(Sfx::FightStart);
    fighter->Create(bodyDatas, _joystick.Get());
    if (GameManager* gm = GameManager::Instance.Get()) gm->StartRunning();
    // Runs before CurrentPlayerAnimal is assigned below, so the callback cannot count on finding
    // the fighter there.
    if (_onSetupEnd) _onSetupEnd();
    if (CameraController* cam = CameraController::Instance.Get()) cam->EnableFightCamera();
    CurrentPlayerAnimal = fighter;
    fighter->gameObject().SetActive(true);
    fighter->LoadDatas();
    SDKLoader::StartEvent();
    if (AiController* opponent = CurrentAIAnimal.Get()) {
        opponent->gameObject().SetActive(true);
        opponent->LoadDatas();
    } else {
        engine::Log::Error("no opponent was chosen for this level");
    }
}

// 2 selects the boss bar, 1 the enemy bar and any other value the player's; the result is null
// when that prefab is not set.
HealthBar* WarController::GetHealthBarPrefab(int controllerType) const {
    if (controllerType == 2) return bossHealthBar.Get();
    if (controllerType == 1) return enemyHealthBar.Get();
    return playerHealthBar.Get();
}

// The order of the checks decides when several apply, and a missing fighter counts as having
// neither wings nor frog legs. A winged player facing an opponent with both wings and frog legs
// gets 0.7, because aFrog is tested before aWings; against wings alone it is 0.9, and against
// neither 0.55.
float WarController::WingsHeight() const {
    const AiController* p = CurrentPlayerAnimal.Get();
    const AiController* a = CurrentAIAnimal.Get();
    const bool pWings = p && p->hasWings, pFrog = p && p->hasFrogLegs;
    const bool aWings = a && a->hasWings, aFrog = a && a->hasFrogLegs;
    if (pFrog && aWings) return 0.7f;
    // A player with neither wings nor frog legs facing a winged opponent gives the player's
    // current height, not a constant.
    if (!pWings && aWings) return p ? p->transform().position().y : 0.9f;
    if (!pWings) return 0.9f;
    if (aFrog) return 0.7f;
    if (aWings) return 0.9f;
    return 0.55f;
}

void WarController::CreateDamageText(bool player, float damage, engine::Vector3 position) {
    const DamageNumber* style =
        player ? playerDamageNumberPrefab.Get() : enemyDamageNumberPrefab.Get();
    // Without a prefab for that side, no number is shown.
    if (!style) return;
    DamageNumber::Spawn(*style, damage, position);
}
