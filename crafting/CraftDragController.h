#pragma once
// The drag-and-place controller of the crafting screen. Its presence marks a crafting scene;
// dragging itself comes with the crafting work.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class CraftDragController : public engine::Behaviour {
    COMPONENT(CraftDragController)
public:
    static inline engine::Ref<CraftDragController> Instance;

    // True when the running scene has a drag controller, even one not yet awake.
    static bool InScene() {
        return Instance || engine::GameObject::FindObjectOfType<CraftDragController>(true);
    }

    void Awake() override { Instance = this; }
};
