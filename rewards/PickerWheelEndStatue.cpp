/*
 * Waits half a second, then moves the won prize from startPos to endPos while it fades in, grows
 * and shakes; Activate only starts the Present coroutine.
 */
#include "rewards/PickerWheelEndStatue.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "rewards/CustomEnabler.h"

using engine::Tweens;
using engine::UiTweens;

void PickerWheelEndStatue::Activate(int index) {
    StartCoroutine(Present(index));
}

engine::Routine PickerWheelEndStatue::Present(int index) {
    co_await engine::WaitForSeconds{0.5f};
    if (!render) co_return;
    engine::Transform& r = render->transform();
    if (startPos) r.SetPosition(startPos->position());
    // Read before the scale is zeroed, since it is the size the prize grows back to.
    const engine::Vector3 scale = r.localScale();
    r.SetLocalScale({0, 0, 0});
    if (customEnabler) customEnabler->Enable(index);
    if (back) UiTweens::Fade(*back, 1, 0.8f);
    if (nameText) UiTweens::Fade(*nameText, 1, 1.6f);
    UiTweens::Fade(*render, 1, 1.5f);
    Tweens::Scale(r, scale, 1.5f);
    if (endPos) Tweens::Move(r, endPos->position(), 1.0f);
    Tweens::ShakeRotation(r, 0.5f, 30.0f, 3, 30, true);
}
