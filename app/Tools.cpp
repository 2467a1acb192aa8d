#include "app/Tools.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFile.h"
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
    // Read-only: no folder, table or lock is made and nothing is moved, so it is safe on a
    // player's file and beside a running game.
    if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
    const std::filesystem::path path = engine::DataFolder::Path() / engine::PlayerPrefs::FileName;
    std::vector<engine::PrefsFile::StoredRow> rows;
    std::string error;
    if (!engine::PrefsFile::ReadRows(path, rows, error)) {
        std::fprintf(stderr, "chimera: %s\n", error.c_str());
        return 1;
    }
    // One entry per line keeps the dump readable and easy to grep. Bytes that are not UTF-8
    // print as U+FFFD; a value that does not match its stored type is printed as its text.
    std::string out = "[";
    bool first = true;
    for (const engine::PrefsFile::StoredRow& row : rows) {
        nlohmann::json item = {{"key", row.key}, {"type", row.type}};
        std::visit([&](const auto& v) { item["value"] = v; }, row.value);
        if (!row.matches) item["mismatch"] = true;
        out += (first ? "\n  " : ",\n  ") +
               item.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        first = false;
    }
    std::printf("%s\n]\n", out.c_str());
    return 0;
}

}  // namespace app
