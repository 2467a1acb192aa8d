// Values that read well but break play: a part that costs nothing or has no health, a catalogue
// with nothing in it, a physics template of another kind than its part. Checked in every file at
// load, since templates carry most of them.
#include <cmath>
#include <string>

#include "creature/PartData.h"
#include "creature/RagdollHolder.h"
#include "fight/AiController.h"
#include "scenes/GameComponents.h"

namespace scenes {
namespace {

std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void CheckPart(const PartData& part, SceneNeeds& needs) {
    for (const auto& [field, value] :
         {std::pair{"_price", part._price}, std::pair{"_damage", part._damage},
          std::pair{"_health", part._health}})
        if (value < 0) needs.Missing(field, "below 0 (" + Number(value) + ")");
    const engine::GameObject* prefab = part.PhysicsPrefab.Get();
    if (!prefab) return;
    // Set-up reads the template's RagdollHolder and, for pairs, mirrors the rig under its
    // BodyPartInverse child: another kind of template attaches nothing, or half a pair.
    if (!prefab->GetComponent<RagdollHolder>()) {
        needs.Missing("PhysicsPrefab", "\"" + prefab->name +
                                           "\" has no RagdollHolder, so it is not a part's "
                                           "physics template");
        return;
    }
    const bool mirrored = prefab->GetComponentInChildren<BodyPartInverse>(true) != nullptr;
    if (part.hasTwoRig() != mirrored)
        needs.Missing("PhysicsPrefab",
                      "\"" + prefab->name + "\" is " +
                          (mirrored ? "a pair's template (it has a BodyPartInverse), but "
                                    : "a single piece's template, but ") +
                          std::string(EnumName(part._partType)) +
                          (part.hasTwoRig() ? " come in pairs" : " are one piece"));
}

void CheckCatalogue(const BodyPartDataCollection& list, SceneNeeds& needs) {
    if (list.Datas.empty()) {
        needs.Missing("Datas",
                      "an empty catalogue: the shop and the win panel would offer nothing");
        return;
    }
    for (size_t i = 0; i < list.Datas.size(); ++i) {
        const PartData* part = list.Datas[i].Get();
        if (!part) continue;  // an unbound reference is reported where it is written
        const std::string entry =
            "entry " + std::to_string(i) + " (\"" + part->assetName() + "\") ";
        if (!(part->_price > 0))
            needs.Missing("Datas", entry + "costs " + Number(part->_price) +
                                       "; a part on sale costs more than 0");
        if (!(part->_health > 0))
            needs.Missing("Datas", entry + "has health " + Number(part->_health) +
                                       "; a part a player fits adds more than 0");
    }
}

}  // namespace

void RegisterGameValueChecks(ComponentRegistry& registry) {
    registry.AddValueCheck<PartData>(&CheckPart);
    registry.AddValueCheck<BodyPartDataCollection>(&CheckCatalogue);
    registry.AddValueCheck<AiController>([](const AiController& ai, SceneNeeds& needs) {
        if (ai.OverrideHealth < 0)
            needs.Missing("OverrideHealth", "below 0 (" + Number(ai.OverrideHealth) +
                                                "); 0 keeps the health the parts give");
    });
}

}  // namespace scenes
