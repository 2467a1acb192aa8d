/*
 * Clones the template's object, then starts a fade, a rise and a delayed destroy that share one
 * lifetime, so the clone goes as its movement ends.
 */
#include "fight/DamageNumber.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

DamageNumber* DamageNumber::Spawn(const DamageNumber& style, float damage,
                                  engine::Vector3 position) {
    engine::GameObject* go = engine::Engine::Current().Instantiate(style.gameObject());
    auto* popup = go->GetComponent<DamageNumber>();
    go->transform().SetPosition(position);
    popup->shown = damage;
    if (popup->text) {
        // Shown with one decimal: 12.34 reads 12.3.
        popup->text->SetText("{0:F1}", damage);
        engine::UiTweens::FadeGraphic(*popup->text, 0, popup->lifetime);
    }
    // Measured from the spawn height: with the default rise, y 2 ends at 2.8.
    engine::Tweens::MoveY(go->transform(), position.y + popup->rise, popup->lifetime)
        .SetEase(engine::Ease::OutQuad);
    engine::Object::Destroy(go, popup->lifetime);
    return popup;
}
