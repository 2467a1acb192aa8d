#pragma once
// The fight manager of a level: turns the crafted creature into the player's fighter when the
// fight button is pressed, starts both fighters, and is the shared source of the health-bar
// templates, the damage-number popups, the winged fighters' hover height and the win confetti.
#include <functional>
#include <vector>

#include "fight/AiController.h"
#include "fight/DamageNumber.h"
#include "fight/HealthBar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Body;
class Joystick;
class RagdollHolder;

class WarController : public engine::Behaviour {
    COMPONENT(WarController)
  public:
    static inline engine::Ref<WarController> Instance;

    engine::Ref<AiController> CurrentPlayerAnimal;
    engine::Ref<AiController> CurrentAIAnimal;
    engine::Ref<HealthBar> playerHealthBar;
    engine::Ref<HealthBar> enemyHealthBar;
    engine::Ref<HealthBar> bossHealthBar;
    engine::Ref<DamageNumber> playerDamageNumberPrefab;
    engine::Ref<DamageNumber> enemyDamageNumberPrefab;
    engine::Ref<engine::GameObject> winConfetti;

    // The fight button: takes the crafted body and the parts attached to it.
    void StartFight3D(Joystick* joystick, std::function<void()> onSetupEnd);
    // The same with the creature named by the caller (the crafting hand-over, tests).
    void StartFight3D(Body& body, const std::vector<engine::Ref<RagdollHolder>>& connectedItems,
                      Joystick* joystick, std::function<void()> onSetupEnd);

    // 2 boss, 1 ordinary opponent, anything else the player.
    HealthBar* GetHealthBarPrefab(int controllerType) const;
    float WingsHeight() const;
    void CreateDamageText(bool player, float damage, engine::Vector3 position);

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, playerHealthBar);
        FIELD(v, enemyHealthBar);
        FIELD(v, bossHealthBar);
        FIELD(v, playerDamageNumberPrefab);
        FIELD(v, enemyDamageNumberPrefab);
        FIELD(v, winConfetti);
    }

    // The catalogue records of the parts the player's fighter was set up with, in order.
    const std::vector<engine::Ref<PartData>>& FightParts() const { return bodyDatas; }

  private:
    void BeginFight();

    // State of one fight start, used by its continuation.
    engine::Ref<AiController> _fighter;
    std::vector<engine::Ref<PartData>> bodyDatas;
    engine::Ref<Joystick> _joystick;
    std::function<void()> _onSetupEnd;
};
