#include "app/Tools.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "core/ProgressCode.h"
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

int RunPrefsExport(const Options& options) {
    // Read-only like the dump, so a code can be taken beside a running game.
    if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
    const std::filesystem::path path = engine::DataFolder::Path() / engine::PlayerPrefs::FileName;
    std::vector<engine::PrefsFile::StoredRow> rows;
    std::string error;
    if (!std::filesystem::exists(path)) {
        // Nothing played yet: the code of a fresh start.
        std::printf("%s\n", ProgressCode::Encode({}).c_str());
        return 0;
    }
    if (!engine::PrefsFile::ReadRows(path, rows, error)) {
        std::fprintf(stderr, "chimera: %s\n", error.c_str());
        return 1;
    }
    std::vector<engine::PrefEntry> entries;
    for (engine::PrefsFile::StoredRow& row : rows)
        if (row.matches) entries.push_back({std::move(row.key), std::move(row.value)});
    std::printf("%s\n", ProgressCode::Encode(entries).c_str());
    return 0;
}

int RunPrefsImport(const Options& options) {
    const std::string& code = options.command[2];
    const ProgressCode::Decoded decoded = ProgressCode::Decode(code);
    if (!decoded.ok) {
        std::fprintf(stderr, "chimera: %s\n", decoded.error.c_str());
        return 2;
    }
    if (!OpenSettingsStore(options)) return 1;
    const ProgressCode::ImportResult r = ProgressCode::Import(code);
    if (!r.ok) {
        std::fprintf(stderr, "chimera: %s\n", r.error.c_str());
        engine::PlayerPrefs::Close();
        return 1;
    }
    std::printf("restored %d progress keys (now at level %d):", r.restored,
                engine::PlayerPrefs::GetInt("Level", 1));
    const char* separator = " ";
    for (const engine::PrefEntry& e : decoded.entries) {
        std::printf("%s%s ", separator, e.key.c_str());
        separator = ", ";
        std::visit(
            [](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::string>)
                    std::printf("\"%s\"", v.c_str());
                else
                    std::printf("%s", std::to_string(v).c_str());
            },
            e.value);
    }
    std::printf("\n");
    if (r.skipped > 0)
        std::printf("left out %d entries a newer version of the game wrote\n", r.skipped);
    engine::PlayerPrefs::Close();
    return 0;
}

}  // namespace app
