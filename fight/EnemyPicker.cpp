/*
 * Looks the current level up in parallel lists, where one index describes one entry, and hands the
 * fighter found to the WarController.
 */
#include "fight/EnemyPicker.h"

#include "core/Data.h"
#include "core/GameManager.h"
#include "fight/WarController.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

void EnemyPicker::Start() {
    auto& table = AiForLevels;
    if (table.aiControllers.empty()) {
        engine::Log::Error("EnemyPicker has no opponents in this scene");
        return;
    }
    // The first fighter serves a level that the table does not list.
    AiController* chosen = table.aiControllers[0].Get();
    const int level = Data::Level();
    for (size_t i = 0; i < table.levels.size(); ++i) {
        // The loop does not stop at a match, so the last of several entries for a level wins.
        if (table.levels[i] != level) continue;
        if (i < table.aiControllers.size()) chosen = table.aiControllers[i].Get();
        if (i < table.isBoss.size() && table.isBoss[i])
            if (GameManager* gm = GameManager::Instance.Get()) gm->SetBossLevel();
        engine::Log::Info("Ai Controller Selected : " + std::to_string(i) +
                          " :: Data Level : " + std::to_string(level));
    }
    // The chosen fighter is switched off as well; just its reference is passed on.
    for (auto& candidate : table.aiControllers)
        if (candidate) candidate->gameObject().SetActive(false);
    if (WarController* war = WarController::Instance.Get()) war->CurrentAIAnimal = chosen;
}
