#include "app/Tools.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameLoader.h"

namespace app {

int RunContentCheck(const Options& options) {
    const std::filesystem::path dir =
        options.command.size() > 2
            ? std::filesystem::path(options.command[2])
            : (options.contentDir ? std::filesystem::path(*options.contentDir)
                                  : scenes::DefaultContentDir());
    const scenes::ContentError err = scenes::CheckGameContent(dir);
    if (!err.ok()) {
        std::fputs(err.Text().c_str(), stderr);
        return 2;
    }
    std::printf("content ok: %s\n", dir.string().c_str());
    return 0;
}

int RunPrefsDump(const Options& options) {
    OpenSettingsStore(options);
    // One entry per line keeps the dump readable and easy to grep.
    std::string out = "[";
    bool first = true;
    for (const engine::PrefEntry& entry : engine::PlayerPrefs::Entries()) {
        nlohmann::json item = {{"key", entry.key},
                               {"type", std::string(engine::PrefTypeName(entry.type()))}};
        std::visit([&](const auto& v) { item["value"] = v; }, entry.value);
        out += (first ? "\n  " : ",\n  ") + item.dump();
        first = false;
    }
    engine::PlayerPrefs::Close();
    std::printf("%s\n]\n", out.c_str());
    return 0;
}

}  // namespace app
