// The settings store's read path on a hostile file: the input is the whole settings file, opened
// as the game opens it at start-up, then every value read back. A file that is not a settings
// database may be moved aside; any crash, hang or sanitizer report is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("chimera-fuzz-prefs-" + std::to_string(getpid()));
        engine::Log::SetConsoleEnabled(false);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& dir = Folder();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "prefs.db";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        engine::PrefsStore store(file);
        size_t seen = 0;
        for (const engine::PrefEntry& entry : store.Entries())
            std::visit([&](const auto& v) { seen += sizeof(v) + entry.key.size(); }, entry.value);
        (void)seen;
    }
    return 0;
}
