#include "crafting/FingerTutorial.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

void FingerTutorial::Start() {
    StartCoroutine(Close());
}

void FingerTutorial::Update() {
    if (engine::Input::GetMouseButton(0)) inputgetted = true;
}

engine::Routine FingerTutorial::Close() {
    co_await engine::WaitForSeconds{3};
    co_await engine::WaitUntil{[this] { return inputgetted; }};
    co_await engine::WaitForSeconds{1};
    gameObject().SetActive(false);
}
