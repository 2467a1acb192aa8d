/*
 * Finds the publisher settings among the content's templates and picks one test group's switches
 * from them. When no engine is current or no template carries the settings, callers share one
 * default instance, and the warning about it is logged once per process.
 */
#include "monetization/ads/Settings.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace Corvel {

Settings& Settings::Instance() {
    if (engine::Engine* e = engine::Engine::TryCurrent()) {
        // Searched anew on every call, so a template that appears later is used even after the
        // fallback was handed out.
        for (engine::GameObject* root : e->templates().GetRootGameObjects())
            if (root->name == ResourceName)
                if (auto* found = root->GetComponent<Settings>()) return *found;
    }
    static Settings fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning(
            "Settings not found in Resources, creating a temporary instance with default "
            "values.");
    }
    return fallback;
}

const CorvelTestGroupSettings& Settings::GetTestGroupSettings(int id) const {
    switch (id) {
        case 1:
            return testGroup1Settings;
        case 2:
            return testGroup2Settings;
        case 3:
            return testGroup3Settings;
        default:
            engine::Log::Warning(
                "Entered EditorTestGroupSettings is not valid, setting it to 1 and returning "
                "TestGroup1Settings");
            return testGroup1Settings;
    }
}

}  // namespace Corvel
