// What the game's components find in their scene by name or through a field's object, checked at
// load: in the game a missing one is only logged, and the action it serves is skipped unseen.
#include "platform/ui/TextLabel.h"
#include "scenes/GameComponents.h"
#include "shop/BodyUIController.h"

namespace scenes {

void RegisterGameSceneChecks(ComponentRegistry& registry) {
    registry.AddSceneCheck<BodyUIController>([](const BodyUIController& hud, SceneNeeds& needs) {
        if (!needs.FindByName(BodyUIController::CraftBackdropName))
            needs.Missing("",
                          "the crafting backdrop is found by name, and the scene has no "
                          "object named \"" +
                              std::string(BodyUIController::CraftBackdropName) + "\"");
        const engine::TextLabel* counter = hud.GoldCounter.Get();
        if (!counter) {
            engine::GameObject* named = needs.FindByName(BodyUIController::GoldCounterName);
            counter = named ? named->GetComponent<engine::TextLabel>() : nullptr;
        }
        if (!counter) {
            needs.Missing("GoldCounter",
                          "no currency counter: the field is empty and the scene "
                          "has no \"" +
                              std::string(BodyUIController::GoldCounterName) + "\" text label");
            return;
        }
        const engine::Transform* parent = counter->transform().parent();
        needs.NeedTrigger("GoldCounter", parent ? &parent->gameObject() : nullptr,
                          BodyUIController::GoldCounterAttention,
                          "the counter's parent plays it when a part is too dear");
    });
}

}  // namespace scenes
