/*
 * Uses the current body type in Data directly as an index into Bodies, so that list must follow
 * the enum's order; a value outside it gives null.
 */
#include "shop/CraftBodyController.h"

#include <string>

#include "core/Data.h"
#include "crafting/CraftDragController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

Body* CraftBodyController::GetBody() const {
    const auto index = static_cast<size_t>(Data::CurrentBodyType());
    return index < Bodies.size() ? Bodies[index].Get() : nullptr;
}

void CraftBodyController::BodySelected() {
    // Hiding comes before the null check, so an entry without a body leaves none showing and the
    // drag controller keeps its earlier one.
    for (const auto& body : Bodies)
        if (body) body->gameObject().SetActive(false);
    Body* chosen = GetBody();
    if (!chosen) {
        engine::Log::Warning("CraftBodyController: no body for entry " +
                             std::to_string(static_cast<int>(Data::CurrentBodyType())));
        return;
    }
    chosen->gameObject().SetActive(true);
    if (CraftDragController* drag = CraftDragController::Instance.Get()) drag->SetBody(chosen);
}
