/*
 * Turns a collision or trigger contact into damage for both fighters. Both callbacks pass through
 * Accepts, then Apply deals the damage and reports which hits counted, and ShowNumbers prints
 * numbers for those alone. The opponent's loss comes from the record of the player's touching
 * piece, the player's loss from this object's own piece, scaled by level. Start looks up the
 * fighter, piece and health bars these steps share.
 */
#include "fight/ContactDetector.h"

#include "core/Data.h"
#include "core/GameManager.h"
#include "creature/PartDataHolder.h"
#include "fight/AiController.h"
#include "fight/FightLog.h"
#include "fight/HitFlash.h"
#include "fight/WarController.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

using engine::GameObject;

float ContactDetector::DamageToOpponent(const GameObject& other, float bodyDamage) {
    const PartDataHolder* holder = other.GetComponentInParent<PartDataHolder>();
    if (!holder || !holder->data) return bodyDamage;
    const float p = holder->data->_damage;
    // Weak pieces get a flat bonus: 4 becomes 6, while 5 stays 5.
    return p < 5 ? p + 2 : p;
}

// The share grows with the level: a q of 10 gives 2 up to level 5, 3 on levels 6 to 10 and 4 from
// level 11.
float ContactDetector::DamageToPlayer(float q, int level) {
    if (level < 6) return q * 0.2f;
    if (level <= 10) return q * 0.3f;
    return q * 0.4f;
}

void ContactDetector::Start() {
    controller = GetComponentInParent<AiController>();
    dataHolder = GetComponentInParent<PartDataHolder>();
    _playerHealthBarTrans = GameObject::FindWithTag("PlayerHealthBar");
    _npcHealthBarTrans = GameObject::FindWithTag("NpcHealthBar");
}

bool ContactDetector::Accepts(const GameObject& other) const {
    return GameManager::CurrentPhase == Phases::Fighting && controller && !controller->dead &&
           other.CompareTag("PlayerRigid");
}

ContactDetector::Hits ContactDetector::Apply(GameObject& other) {
    Hits h;
    h.amount = DamageToOpponent(other, _bodyDamage);
    const PartDataHolder* playerPiece = other.GetComponentInParent<PartDataHolder>();
    // The player's own loss below is worked out whatever this call returns, so one touch can hurt
    // both sides or just one.
    h.a = controller->TakeDamage(h.amount);
    if (h.a) {
        HitFlash::Flash(gameObject());
        FightLog::Hit(true, playerPiece, dataHolder.Get(), h.amount);
    }
    // A piece without a record deals nothing to the player, whereas a player piece without one
    // falls back to _bodyDamage.
    if (dataHolder && dataHolder->data) {
        h.d2 = DamageToPlayer(dataHolder->data->_damage, Data::Level());
        if (AiController* player = other.GetComponentInParent<AiController>()) {
            h.b = player->TakeDamage(h.d2);
            if (h.b) {
                HitFlash::Flash(other);
                FightLog::Hit(false, dataHolder.Get(), playerPiece, h.d2);
            }
        }
    }
    return h;
}

// A number appears at the hit fighter's health bar, or at this collider when no bar was found in
// Start.
void ContactDetector::ShowNumbers(const Hits& h) {
    WarController* war = WarController::Instance.Get();
    if (!war) return;
    if (h.a)
        war->CreateDamageText(false, h.amount,
                              _npcHealthBarTrans ? _npcHealthBarTrans->transform().position()
                                                 : transform().position());
    if (h.b)
        war->CreateDamageText(true, h.d2,
                              _playerHealthBarTrans ? _playerHealthBarTrans->transform().position()
                                                    : transform().position());
}

void ContactDetector::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !Accepts(*collision.gameObject)) return;
    const Hits h = Apply(*collision.gameObject);
    // The damage is already dealt here; a collision without contact points loses just its particle
    // and numbers.
    if (collision.contacts.empty()) return;
    controller->PlayHitParticle(collision.contacts.front().point);
    ShowNumbers(h);
}

void ContactDetector::OnTriggerEnter(engine::Collider& other) {
    if (!controller) {
        engine::Log::Info("Controller bulunamadı.");
        return;
    }
    if (!Accepts(other.gameObject())) return;
    const Hits h = Apply(other.gameObject());
    const engine::Vector3 a = other.transform().position(), b = transform().position();
    // A trigger reports no contact point, so the midpoint of the two objects stands in, with z set
    // to 0: x of 1 and 3 gives 2.
    controller->PlayHitParticle({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    ShowNumbers(h);
}
