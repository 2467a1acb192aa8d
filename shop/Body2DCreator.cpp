/*
 * Switches the visible silhouette to the stored body type when a SelectBody message arrives.
 */
#include "shop/Body2DCreator.h"

#include "core/Data.h"
#include "platform/core/GameObject.h"

Body2D* Body2DCreator::GetBody() const {
    const auto i = static_cast<size_t>(selectedBody);
    // A negative number, one past the list or an empty slot gives null; SelectBody has hidden all
    // silhouettes by then, so none shows.
    return selectedBody >= 0 && i < bodies.size() ? bodies[i].Get() : nullptr;
}

void Body2DCreator::SelectBody() {
    selectedBody = static_cast<int>(Data::CurrentBodyType());
    for (const auto& body : bodies)
        if (body) body->gameObject().SetActive(false);
    if (Body2D* chosen = GetBody()) chosen->gameObject().SetActive(true);
}

bool Body2DCreator::HandleMessage(std::string_view message) {
    if (message != "SelectBody") return false;
    SelectBody();
    return true;
}
