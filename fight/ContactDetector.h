#pragma once
// On every collider of an opponent: a touch between it and a collider of the player's fighter
// (tagged "PlayerRigid") may hurt both fighters at once.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class AiController;
class PartDataHolder;

class ContactDetector : public engine::Behaviour {
    COMPONENT(ContactDetector)
  public:
    engine::Ref<PartDataHolder> dataHolder;
    engine::Ref<AiController> controller;
    engine::Ref<engine::GameObject> _playerHealthBarTrans;
    engine::Ref<engine::GameObject> _npcHealthBarTrans;
    float _bodyDamage = 10;

    // What the player's piece under `other` deals to the opponent.
    static float DamageToOpponent(const engine::GameObject& other, float bodyDamage);
    // What an opponent piece with record damage `q` deals to the player on `level`.
    static float DamageToPlayer(float q, int level);

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, _bodyDamage); }

  private:
    bool Accepts(const engine::GameObject& other) const;
    // Applies both sides; returns the two amounts and whether each hit was accepted.
    struct Hits {
        float amount = 0, d2 = 0;
        bool a = false, b = false;
    };
    Hits Apply(engine::GameObject& other);
    void ShowNumbers(const Hits& hits);
};
