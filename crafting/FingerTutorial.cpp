/*
 * Update latches the first steering input while the Close coroutine waits out three seconds, then
 * waits for that latch, fades and deactivates the object.
 */
#include "crafting/FingerTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

using engine::Input;
using engine::KeyCode;

void FingerTutorial::Start() {
    StartCoroutine(Close());
}

void FingerTutorial::Update() {
    // Never reset, so input during the first three seconds counts and the fade starts as soon as
    // they are over.
    if (Input::GetMouseButton(0)) inputgetted = true;
    for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D})
        if (Input::GetKey(k)) inputgetted = true;
}

engine::Routine FingerTutorial::Close() {
    co_await engine::WaitForSeconds{3};
    co_await engine::WaitUntil{[this] { return inputgetted; }};
    // Without a group to fade, the hint stands its fade's length and goes.
    if (auto* group = GetComponent<engine::CanvasGroup>())
        engine::UiTweens::Fade(*group, 0, fadeSeconds);
    // The fade is not awaited itself; this wait of equal length keeps the object active until it
    // ends.
    co_await engine::WaitForSeconds{fadeSeconds};
    gameObject().SetActive(false);
}
