/*
 * Runs a fighter from set-up through walking and hits to its fall. Create prepares the player's
 * fighter and LoadDatas an opponent, each filling in health and constraints. While the phase is
 * Fighting, Update steps the fighter along its lane and then measures the speed that knock-back
 * and the walk animation read. TakeDamage lowers health and either knocks both fighters back or
 * calls Dead, which ends the phase, stops both and starts the fall. Both fighters share one brake,
 * blockTimer: knock-back sets it briefly, Disabler to a far larger value.
 */
#include "fight/AiController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Data.h"
#include "core/GameManager.h"
#include "core/Sounds.h"
#include "core/Vibration.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/CameraController.h"
#include "fight/ContactDetector.h"
#include "fight/EulerLimiter.h"
#include "fight/HealthBar.h"
#include "fight/Joystick.h"
#include "fight/PlayerObjectFollower.h"
#include "fight/SomePool.h"
#include "fight/StartPointHolder.h"
#include "fight/WarController.h"
#include "fight/WingFlyer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Tweens;
using engine::Vector3;

namespace {
// Both limits are squared distances, compared without a square root: 1.56 is about 1.25 units and
// 7 about 2.65.
constexpr float kCloseSqr = 1.56f;
constexpr float kCameraCloseSqr = 7.0f;
constexpr float kLooseRootDrag = 5.0f;  // per second: the swing dies out in about a second

// Every component of type T on an active object in or below `root`, in hierarchy order.
template <class T>
std::vector<T*> ActiveBelow(GameObject& root) {
    return root.GetComponentsInChildren<T>(false);
}

// Accepts a pitch within about 60 degrees of level, with angles given as 0 to 360: 330 stands for
// -30 and passes, 90 does not. Exactly 60 passes, exactly 300 does not.
bool IsLegPose(float eulerX) {
    return (eulerX >= 0 && eulerX <= 60) || (eulerX > 300 && eulerX <= 360);
}
}  // namespace

void AiController::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, isPleyer);
    FIELD(v, isBoss);
    FIELD(v, moveSpeed);
    FIELD(v, hasWings);
    FIELD(v, isVertical);
    FIELD(v, hasFrogLegs);
    FIELD(v, hasLegs);
    FIELD(v, OverrideHealth);
    FIELD(v, useAxis);
}

void AiController::Awake() {
    // Replaces the event with an empty one, so listeners have to be added after Awake.
    onDead = engine::UIEvent();
}

void AiController::Start() {
    _startPointHolder = StartPointHolder::Instance.Get();
}

// The player's fighter asks for the current opponent on each call, so it follows a change of
// opponent. An opponent uses the reference LoadDatas stored and has no target before that.
AiController* AiController::Target() const {
    if (isPleyer) {
        WarController* war = WarController::Instance.Get();
        return war ? war->CurrentAIAnimal.Get() : nullptr;
    }
    return _playerController.Get();
}

float AiController::Coordinate() const {
    const Vector3 p = transform().localPosition();
    return MovesAlongX() ? p.x : p.z;
}

void AiController::SetCoordinate(float value) {
    Vector3 p = transform().localPosition();
    (MovesAlongX() ? p.x : p.z) = value;
    transform().SetLocalPosition(p);
}

bool AiController::TargetIsLeftOfMe() const {
    const AiController* t = Target();
    if (!t) return false;
    const Vector3 tp = t->transform().localPosition();
    // Left means a smaller lane coordinate. Equal coordinates, like a missing target, give false.
    return Coordinate() - (MovesAlongX() ? tp.x : tp.z) > 0;
}

float AiController::DistanceToTargetSqr() const {
    const AiController* t = Target();
    // A missing target counts as very far away, so the closeness tests fail instead of stopping
    // the walk.
    if (!t) return 1e30f;
    return (transform().localPosition() - t->transform().localPosition()).sqrMagnitude();
}

void AiController::ApplyConstraints() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) return;
    // Wings win over the other two flags when several are set.
    if (hasWings)
        rb->constraints = RigidbodyConstraints::FreezeAll;
    else if (hasFrogLegs || isVertical)
        rb->constraints = static_cast<RigidbodyConstraints>(122);
    else
        rb->constraints = static_cast<RigidbodyConstraints>(106);
    rb->isKinematic = false;
}

void AiController::Create(const std::vector<engine::Ref<PartData>>& datas, Joystick* joystick) {
    if (!isPleyer) return;
    Vector3 p = transform().localPosition();
    p.y = MovesAlongX() ? 0.9f : 0.75f;
    transform().SetLocalPosition(p);

    GameObject* anchor = GameObject::Create("PlayerObjectFollower");
    // The anchor takes its place from the fighter, so the height has to be set first.
    anchor->transform().SetPosition(transform().position());
    anchor->AddComponent<PlayerObjectFollower>()->Create(*this);
    barTarget = &anchor->transform();

    _joystick = joystick;
    _datas = datas;
    float sum = 0;
    for (const auto& d : datas)
        if (d) sum += d->_health;
    // Parts of 10 and 15 health give 50. Empty entries add nothing.
    totalHealth = health = 2 * sum;

    for (PartDataHolder* holder : ActiveBelow<PartDataHolder>(gameObject())) {
        if (!holder->data || holder->data->_type != PartType::Leg) continue;
        // A leg that looks down counts for walking at once and keeps its joints as they are.
        // Nothing in this loop clears hasLegs, so a fighter that starts with it true stays able to
        // walk whatever its parts.
        if (holder->lookingDown) {
            hasLegs = true;
            continue;
        }
        auto rescaleJoints = [&] {
            if (!holder->RagdollHolder) return;
            for (const auto& rig : holder->RagdollHolder->rigs) {
                if (!rig) continue;
                // Each joint draws its own factor, so the legs of one fighter do not all respond
                // alike.
                for (auto* joint : rig->GetComponents<engine::CharacterJoint>())
                    joint->connectedMassScale = engine::Random::Range(0.1f, 0.25f);
            }
        };
        rescaleJoints();
        if (IsLegPose(holder->LookRotation.x))
            hasLegs = true;
        else
            rescaleJoints();
    }

    if (joystick) joystick->gameObject().SetActive(true);
    if (GameManager* gm = GameManager::Instance.Get()) gm->StartFight(&transform());
    ApplyConstraints();

    WarController* war = WarController::Instance.Get();
    HealthBar* prefab = war ? war->GetHealthBarPrefab(0) : nullptr;
    if (prefab) {
        GameObject* bar = engine::Engine::Current().Instantiate(prefab->gameObject());
        _healthBar = bar->GetComponent<HealthBar>();
        _healthBar->Create(&transform());
        _healthBar->HealthChanged(health, totalHealth);
    } else {
        engine::Log::Warning(
            "the player's health bar template is missing; the fight runs without it");
    }
    Invoke([this] { ChangeTags(); }, 1.0f);
    gameObject().AddComponent<Tavo_Games::EulerLimiter>();
}

void AiController::ChangeTags() {
    // Bodies and colliders are both visited because a collider can sit on a child without a body
    // of its own. Pieces that are inactive at this moment keep their old tag.
    for (Rigidbody* rb : ActiveBelow<Rigidbody>(gameObject())) rb->gameObject().tag = "PlayerRigid";
    for (engine::Collider* c : ActiveBelow<engine::Collider>(gameObject()))
        c->gameObject().tag = "PlayerRigid";
}

void AiController::LoadDatas() {
    // Has to run once per opponent: a second call would append the same parts to _datas again and
    // create another health bar.
    if (isPleyer) return;
    if (WarController* war = WarController::Instance.Get())
        _playerController = war->CurrentPlayerAnimal.Get();
    float sum = 0;
    for (PartDataHolder* holder : ActiveBelow<PartDataHolder>(gameObject())) {
        _datas.push_back(holder->data);
        if (holder->data) sum += holder->data->_health;
    }
    // Parts of 10 and 15 health give 25 below level 2 and 50 from level 2 on. The minimum of 5
    // comes next, and a non-zero OverrideHealth replaces the result last, even when it is below 5.
    totalHealth = Data::Level() >= 2 ? sum * 2 : sum;
    totalHealth = std::max(totalHealth, 5.0f);
    if (OverrideHealth != 0) totalHealth = OverrideHealth;

    WarController* war = WarController::Instance.Get();
    HealthBar* prefab = war ? war->GetHealthBarPrefab(isBoss ? 2 : 1) : nullptr;
    health = totalHealth;
    if (prefab) {
        GameObject* bar = engine::Engine::Current().Instantiate(prefab->gameObject());
        _healthBar = bar->GetComponent<HealthBar>();
        engine::Transform* ofset = transform().Find("Ofset");
        barTarget = ofset;
        _healthBar->Create(ofset);
        _healthBar->HealthChanged(health, totalHealth);
    } else {
        engine::Log::Warning(
            "the opponent's health bar template is missing; the fight runs without it");
    }
    ApplyConstraints();
    // Colliders that already carry a detector are skipped, so none gets a second one here.
    for (engine::Collider* c : ActiveBelow<engine::Collider>(gameObject()))
        if (!c->GetComponent<ContactDetector>()) c->gameObject().AddComponent<ContactDetector>();
    gameObject().AddComponent<Tavo_Games::EulerLimiter>();
}

void AiController::Update() {
    if (dead || GameManager::CurrentPhase != Phases::Fighting) return;
    const float dt = engine::Time::deltaTime();
    // The step comes before the measurement, so speed includes this frame's movement.
    MovementStep(dt);
    MeasureMovement(dt);
    if (hasWings)
        for (auto& wing : _wingFlyers)
            if (wing) wing->ChangeSpeed();
}

void AiController::MovementStep(float dt) {
    if (!hasLegs && !hasWings) return;
    if (blockTimer > 0) {
        blockTimer -= dt;
        return;
    }
    StartPointHolder* lane = _startPointHolder.Get();
    // Without a lane holder the lane runs from -8 to 8.
    const float lower = lane ? lane->MinimumMaximumZValues.x : -8.0f;
    const float upper = lane ? lane->MinimumMaximumZValues.y : 8.0f;
    const float c = Coordinate();
    if (!isPleyer) {
        if (DistanceToTargetSqr() < kCloseSqr) return;
        // An opponent keeps one direction whichever side the player is on, and reverses only while
        // it is below the lower bound.
        const float s = c < lower ? -1.0f : 1.0f;
        transform().Translate(StepDirection() * moveSpeed * dt * s, true);
        return;
    }
    const float d = GetDir();
    // Only a step further outward is refused, so a fighter that knock-back has carried past a
    // bound can still walk back in.
    if ((c > upper && d > 0) || (c < lower && d < 0)) return;
    // The player slows from 2 units per second to 0.75 at full stick when close to the target.
    // moveSpeed plays no part in the player's walk, only in the knock-back and the fall.
    const float k = DistanceToTargetSqr() < kCloseSqr ? 0.75f : 2.0f;
    transform().Translate(StepDirection() * d * dt * k, true);
    CameraFollow(false);
}

void AiController::MeasureMovement(float dt) {
    const Vector3 p = transform().localPosition();
    // The result is an animation and knock-back factor, not units per second. In a frame of 1/60
    // second, a step of 0.0125 units gives about 0.42, while one of 0.033 gives nearly 3 and is
    // held to 1.5.
    speed = std::min((oldPosition - p).sqrMagnitude() * dt * 160000.0f, 1.5f);
    // Movement that does not come from the stick, such as a push, must not count as walking.
    if (isPleyer && GetDir() == 0) speed = 0;
    oldPosition = p;
}

void AiController::CameraFollow(bool setAway) {
    PlayerObjectFollower* anchor =
        barTarget ? barTarget->GetComponent<PlayerObjectFollower>() : nullptr;
    CameraController* cam = CameraController::Instance.Get();
    // Moving the camera away comes before the death checks below, because Dead asks for it when
    // one fighter is already dead.
    if (setAway) {
        if (anchor) anchor->ZChanged(0);
        if (cam) cam->ChangeFightCamera(false, barTarget.Get());
        return;
    }
    const AiController* target = Target();
    if (dead || !target || target->dead) return;
    const bool close = DistanceToTargetSqr() <= kCameraCloseSqr;
    if (anchor) anchor->ZChanged(TargetIsLeftOfMe() ? -2.0f : 0.0f);
    if (cam) cam->ChangeFightCamera(close, barTarget.Get());
}

engine::Vector3 AiController::StepDirection() const {
    // transform().right() is already turned by the rotation, and the product turns it once more.
    // At a quarter turn about the vertical, -right is (0, 0, 1) and the result (1, 0, 0), along
    // the X lane.
    return transform().rotation() * -transform().right();
}

float AiController::GetDir() {
    if (!isPleyer || !_joystick) return 0;
    const float x = _joystick->Horizontal();
    if (x != 0) {
        // A new push of the stick ends a running decay, which would otherwise go on pulling
        // _lastDir towards zero, and arms the flag for the next release.
        if (_decay) {
            StopCoroutine(_decay);
            _decay = {};
            _dodecreasedir = true;
        }
        _lastDir = x;
        return x;
    }
    // Several callers ask for the direction in one frame, so the flag lets only the first call
    // after a release start the decay. The others just read the falling value.
    if (_lastDir != 0 && _dodecreasedir) {
        _dodecreasedir = false;
        _decay = StartCoroutine(DirSetter());
        return _lastDir;
    }
    return _lastDir;
}

engine::Routine AiController::DirSetter() {
    // The direction falls by 0.75 per second, so a stick let go at 0.6 carries the fighter on for
    // about 0.8 seconds.
    if (_lastDir > 0) {
        while (_lastDir > 0) {
            _lastDir -= 0.75f * engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    } else if (_lastDir < 0) {
        while (_lastDir < 0) {
            _lastDir += 0.75f * engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
    }
    // The last step usually overshoots zero. The exact 0 matters because callers compare the
    // direction with 0 to tell whether the fighter walks.
    _lastDir = 0;
    _dodecreasedir = true;
    _decay = {};
}

bool AiController::IsMoving() {
    if (isPleyer) return GetDir() != 0;
    return DistanceToTargetSqr() >= kCloseSqr;
}

// ---- hits, knock-back and death

bool AiController::TakeDamage(float damage) {
    const AiController* target = Target();
    // Once either fighter is dead no hit counts, so the winner cannot die as well.
    if (dead || (target && target->dead)) return false;
    // Unscaled time keeps the 0.75 second gap between accepted hits the same when game time is
    // slowed or paused.
    const float now = engine::Time::unscaledTime();
    if (now < lastDamageTakenTime + 0.75f) return false;
    lastDamageTakenTime = now;
    health -= damage;
    Sounds::Hit(damage, totalHealth);
    // A remainder below 1 counts as death: 5.4 health less a hit of 4.6 leaves 0.8, which becomes
    // 0 before the bar is told.
    if (health < 1) health = 0;
    if (_healthBar) _healthBar->HealthChanged(health, totalHealth);
    if (health <= 0) {
        Dead();
    } else {
        ForceBack();
        if (AiController* t = Target()) t->ForceBack();
    }
    return true;
}

void AiController::ForceBack() {
    if (blockTimer > 0 || health <= 0 || dead) return;
    // The block lasts as long as the push below, so walking steps do not work against the tween.
    blockTimer = 0.3f;
    Tweens::Kill(&transform());
    // The player is pushed in proportion to the measured speed, so a standing player stays in
    // place. An opponent gets the full distance.
    const float f = isPleyer ? speed : 1.0f;
    // For an opponent with moveSpeed -1.5 and the player at a smaller coordinate this gives -0.72.
    // The sign change below makes it 0.72, away from the player.
    float d = 0.48f * moveSpeed * f * (TargetIsLeftOfMe() ? 1.0f : -1.0f);
    if (!isPleyer) d = -d;
    const float end = Coordinate() + d;
    if (MovesAlongX())
        Tweens::LocalMoveX(transform(), end, 0.3f);
    else
        Tweens::LocalMoveZ(transform(), end, 0.3f);
}

void AiController::Dead() {
    AiController* target = Target();
    if (dead || (target && target->dead)) return;
    // Set before the listeners run, so a call that comes back here from one of them returns at
    // once.
    dead = true;
    Sounds::Play(Sfx::Death);
    onDead.Invoke();
    onDead.RemoveAllListeners();
    const int layer = engine::LayerMask::NameToLayer("Default");
    gameObject().Walk(false, [layer](const GameObject& go) {
        const_cast<GameObject&>(go).layer = layer < 0 ? 0 : layer;
        return true;
    });
    // Update in both fighters stops on this phase, so neither walks during the fall.
    GameManager::CurrentPhase = Phases::End;
    // Ends a knock-back still in progress before DeadDown starts its own tweens on the same
    // transform.
    Tweens::Kill(&transform());
    Disabler();
    if (target) target->Disabler();
    DeadDown();
    // The camera anchor belongs to the player's fighter, so that one moves the camera away
    // whichever of the two has died.
    AiController* player = isPleyer ? this : target;
    if (!isPleyer) {
        WarController* war = WarController::Instance.Get();
        if (war && war->winConfetti) {
            GameObject& confetti = *war->winConfetti;
            if (player) confetti.transform().SetPosition(player->transform().position());
            confetti.SetActive(true);
            if (auto* ps = confetti.GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
        }
    }
    if (player) player->CameraFollow(true);
    // Either wait outlasts the 1.5 second roll, so the fall is seen before the result.
    Invoke([this] { GameEnded(); }, isPleyer ? 2.8f : 3.2f);
}

void AiController::GameEnded() {
    // The fighter that died makes this call, so the argument is true when the player has won.
    if (GameManager* gm = GameManager::Instance.Get()) gm->GameEnded(!isPleyer);
}

void AiController::Disabler() {
    // A positive blockTimer stops walking and also makes ForceBack return, so neither fighter is
    // pushed any more.
    blockTimer = 1000;
    speed = 0;
    if (isPleyer && _joystick) _joystick->gameObject().SetActive(false);
}

void AiController::DeadDown() {
    const Vector3 e = transform().eulerAngles();
    // The roll turns the fighter about its root, which stands at the ground, and carries every
    // piece along: the fighter is lifted as it turns so that no piece is pushed below where the
    // lowest one was at death. It falls loose only once the roll has ended; a roll still turning
    // a freed root, which has no collider of its own, drags the ragdoll through the ground.
    const float floor = LowestPoint();
    // The callbacks run over later frames and hold references they test first, since the fighter
    // may be gone before the roll ends.
    engine::Ref<AiController> self(this);
    engine::Ref<Rigidbody> rb = GetComponent<Rigidbody>();
    Tweens::Rotate(transform(), {e.x, e.y, isPleyer ? -60.0f : 60.0f}, 1.5f)
        .OnUpdate([self, floor] {
            if (!self) return;
            // With a floor of 0 and the lowest piece at -0.2, the fighter is raised by 0.2. A
            // piece above the floor changes nothing, so this never lowers the fighter.
            const float sunk = floor - self->LowestPoint();
            if (sunk > 0) self->transform().Translate({0, sunk, 0}, true);
        })
        .OnComplete([rb] {
            if (!rb) return;
            rb->ClearConstraints();
            // The root has no collider: loose, it hangs from its joint and would swing there
            // undamped for the rest of the level, keeping the whole body awake. Drag lets it
            // come to rest, and the body sleep once it lies still.
            rb->drag = kLooseRootDrag;
            rb->angularDrag = kLooseRootDrag;
        });
    const float s1 = isPleyer ? 1.0f : -1.0f;
    const float s2 = TargetIsLeftOfMe() ? 1.0f : -1.0f;
    // This uses the signs of ForceBack but a longer distance, and the measured speed has no
    // effect. An opponent with moveSpeed -1.5 and the player at a smaller coordinate slides 1.875
    // away.
    const float end = Coordinate() + 1.25f * moveSpeed * s1 * s2;
    if (MovesAlongX())
        Tweens::LocalMoveX(transform(), end, 0.3f);
    else
        Tweens::LocalMoveZ(transform(), end, 0.3f);
}

float AiController::LowestPoint() const {
    float lowest = std::numeric_limits<float>::max();
    for (const engine::Collider* c : _colliders.Of(gameObject()))
        if (c->enabled() && !c->isTrigger) lowest = std::min(lowest, c->bounds().min().y);
    // The untouched start value means no enabled, solid collider was found, so the root's height
    // stands in.
    return lowest == std::numeric_limits<float>::max() ? transform().position().y : lowest;
}

void AiController::PlayHitParticle(Vector3 position) {
    const float now = engine::Time::unscaledTime();
    if (dead || now < lastParticlePlayedTime + 0.3f) return;
    GameManager* gm = GameManager::Instance.Get();
    if (!gm || !gm->HitParticlePool) return;
    TavoGames::Vibration::Vibrate(TavoGames::TavoGameEvents::Size, true);
    // The time is noted before an effect is fetched, so the 0.3 second gap also applies when the
    // pool has none to give.
    lastParticlePlayedTime = now;
    GameObject* effect = gm->HitParticlePool->GetPoolObject(true);
    if (!effect) return;
    effect->transform().SetPosition(position);
    if (auto* ps = effect->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
}
