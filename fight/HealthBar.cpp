/*
 * Keeps the bar at its target plus an offset on each update, and turns a health value into label
 * text and an eased fill. It stays where it is until Create supplies a target.
 */
#include "fight/HealthBar.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

void HealthBar::Create(engine::Transform* followTo) {
    target = followTo;
    GameManager* gm = GameManager::Instance.Get();
    useGameThreeD = gm && gm->GameType == GameType::ThreeD;
}

void HealthBar::Update() {
    if (!target) return;
    const engine::Vector3 p = target->position();
    engine::Vector3 at{p.x + offSet.x, useStatic_Y ? staticYValue : p.y + offSet.y, p.z + offSet.z};
    // In a 3D game the static X value pins z instead, replacing the offset position.
    if (useStatic_X) (useGameThreeD ? at.z : at.x) = staticXValue;
    transform().SetPosition(at);
}

void HealthBar::HealthChanged(float value, float maxValue) {
    value = std::max(value, 0.0f);
    if (textAmount) textAmount->SetText("{0}", value);
    if (!fillAmount) return;
    engine::Tweens::Kill(fillAmount.Get());
    // 30 of 120 fills 0.25; a zero maximum gives an empty bar, not a division by zero.
    const float fraction = maxValue > 0 ? std::clamp(value / maxValue, 0.0f, 1.0f) : 0.0f;
    engine::UiTweens::Fill(*fillAmount, fraction, 0.5f);
}
