// The content loader and check on one hostile file: the first byte picks where the rest goes
// (a template, a scene, an animator, build.json or sprites.json), so the seeds, shipped files
// each behind their own kind's byte, stay close to what each reader expects. Any crash, hang or
// exception escaping the loader is a finding; content errors are the expected outcome.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/Log.h"
#include "scenes/GameLoader.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("chimera-fuzz-content-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        engine::Log::SetConsoleEnabled(false);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kPlaces[] = {"templates/Fuzz.json", "scenes/Startup.json",
                                          "animators/Fuzz.json", "build.json", "sprites.json"};
    const std::filesystem::path& dir = Folder();
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / kPlaces[data[0] % std::size(kPlaces)];
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    // A build list naming the start-up scene, so that a scene input reaches the game's own
    // rules, which run only once everything else loaded.
    if (!std::filesystem::exists(dir / "build.json"))
        std::ofstream(dir / "build.json") << R"({"scenes": ["Startup"]})";
    (void)scenes::CheckGameContent(dir);
    return 0;
}
