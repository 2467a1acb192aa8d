#pragma once
// One fighter, player or opponent. The player's fighter is the crafted body's controller and is
// set up from the attached parts (Create); an opponent is authored in the level and set up when it
// is activated (LoadDatas). Both walk a lane along one world axis and take hits by contact.
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UIEvent.h"

class HealthBar;
class Joystick;
class StartPointHolder;
class WingFlyer;
namespace engine {
class Collider;
}

class AiController : public engine::Behaviour {
    COMPONENT(AiController)
  public:
    bool isPleyer = false;
    bool isBoss = false;
    float moveSpeed = -1.5f;
    bool hasWings = false;
    bool isVertical = false;
    bool hasFrogLegs = false;
    bool hasLegs = true;
    float OverrideHealth = 0;
    float speed = 0;
    bool dead = false;
    engine::Vector3 useAxis{1, 0, 0};
    engine::Vector3 oldPosition;
    std::vector<engine::Ref<PartData>> _datas;
    float totalHealth = 0;
    float health = 0;
    engine::Ref<HealthBar> _healthBar;
    // Far in the past, so the first hit and effect of a run are never blocked.
    float lastParticlePlayedTime = -1000;
    float lastDamageTakenTime = -1000;
    float blockTimer = 0;
    engine::Ref<engine::Transform> barTarget;
    engine::Ref<StartPointHolder> _startPointHolder;
    engine::Ref<AiController> _playerController;
    std::vector<engine::Ref<WingFlyer>> _wingFlyers;
    engine::UIEvent onDead;
    bool _dodecreasedir = true;
    float _lastDir = 0;

    void Create(const std::vector<engine::Ref<PartData>>& datas, Joystick* joystick);
    void LoadDatas();
    void ChangeTags();
    // The smoothed stick direction; 0 for an opponent or without a stick.
    float GetDir();
    // Where one step of a positive stick (or of an opponent's walk) moves the fighter: -right,
    // applied in the fighter's own axes. The player's fighter stands turned a quarter about
    // the vertical, so -right alone lies across the lane.
    engine::Vector3 StepDirection() const;
    bool IsMoving();

    // Returns true when the hit was accepted.
    bool TakeDamage(float damage);
    void Dead();
    void Disabler();
    void PlayHitParticle(engine::Vector3 position);

    // The opponent for the player's fighter, the player's fighter for an opponent.
    AiController* Target() const;
    bool MovesAlongX() const { return useAxis.x == 1.0f; }
    float Coordinate() const;
    Joystick* stick() const { return _joystick.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void MovementStep(float dt);
    void MeasureMovement(float dt);
    void CameraFollow(bool setAway);
    void ApplyConstraints();
    void ForceBack();
    void DeadDown();
    // The lowest point of the fighter's solid pieces, or of its root when it has none.
    float LowestPoint() const;
    void GameEnded();
    bool TargetIsLeftOfMe() const;
    float DistanceToTargetSqr() const;
    void SetCoordinate(float value);
    engine::Routine DirSetter();

    engine::Ref<Joystick> _joystick;
    engine::RoutineHandle _decay;
    // Read every frame of the death roll.
    mutable engine::ComponentsInChildren<engine::Collider> _colliders;
};
