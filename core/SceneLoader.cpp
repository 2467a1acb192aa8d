/*
 * Turns the stored level into a scene number by searching the theme lists, and swaps a level that
 * no theme lists for a random listed one. Awake publishes Instance and keeps the object across
 * scene loads; Start waits briefly and then calls the static Load, which other code can also call.
 * Load works through Instance, so Awake must have run first.
 */
#include "core/SceneLoader.h"

#include <algorithm>

#include "core/Data.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"

void SceneLoader::VisitFields(engine::FieldVisitor& v) {
    v.Visit("Themes", &themes, engine::FieldTypeOf<std::vector<Themes>>());
    FIELD(v, totalLevelCount);
}

void SceneLoader::Awake() {
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void SceneLoader::Start() {
    StartCoroutine(LoadAfterLaunch());
}

engine::Routine SceneLoader::LoadAfterLaunch() {
    co_await engine::WaitForSeconds{0.1f};
    Load();
}

int SceneLoader::GetSceneIndex(const std::vector<Themes>& themes, int level) {
    for (size_t i = 0; i < themes.size(); ++i) {
        const auto& levels = themes[i].Levels;
        // The + 1 skips the start-up scene at number 0: a level listed in themes[0] gives 1. When
        // two themes list the same level, the earlier one wins.
        if (std::find(levels.begin(), levels.end(), level) != levels.end())
            return static_cast<int>(i) + 1;
    }
    return -1;
}

std::vector<int> SceneLoader::FallbackLevels(const std::vector<Themes>& themes,
                                             int totalLevelCount) {
    std::vector<int> out;
    // With a totalLevelCount of 50 this tries 10 to 39. A count of 20 or less leaves the range
    // empty, and so the result.
    for (int level = 10; level < totalLevelCount - 10; ++level)
        if (GetSceneIndex(themes, level) != -1) out.push_back(level);
    return out;
}

void SceneLoader::Load() {
    SceneLoader* loader = Instance.Get();
    if (!loader) {
        engine::Log::Error("SceneLoader.Load called without a SceneLoader in the start-up scene");
        return;
    }
    int s = GetSceneIndex(loader->themes, Data::Level());
    if (s == -1) {
        // Draw until a listed level comes up, as long as one exists; a range with none would
        // never end.
        if (FallbackLevels(loader->themes, loader->totalLevelCount).empty()) {
            engine::Log::Error("no theme lists a level in 10.." +
                               std::to_string(loader->totalLevelCount - 11) +
                               "; the level after the authored ones cannot be chosen");
            return;
        }
        while (s == -1) {
            // Each draw is stored, so when the loop ends the stored level and the loaded scene
            // agree. The separate shown level is not touched.
            Data::SetLevel(engine::Random::Range(10, loader->totalLevelCount - 10));
            s = GetSceneIndex(loader->themes, Data::Level());
        }
    }
    engine::Engine::Current().LoadScene(s);
}

void SceneLoader::GetItem(int amount) {
    Data::SetActiveSiluete(amount);
}
void SceneLoader::GetBOdy(int amount) {
    Data::SetUsableBodyMaxIndex(amount);
}
void SceneLoader::GetLevel(int amount) {
    Data::SetLevel(amount);
    Data::SetLevelShow(amount);
}

void SceneLoader::GetSpecialItem(int amount) {
    for (int i = 0; i < kSpecialItemsCount; ++i) {
        const std::string key = std::string(EnumName(static_cast<SpecialItems>(i))) + "_Unlocked";
        // An amount of 2 sets the first two items to 1 and the rest to 0, so a smaller amount also
        // locks items again.
        engine::PlayerPrefs::SetInt(key, i < amount ? 1 : 0);
    }
}
