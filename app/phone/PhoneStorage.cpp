/*
 * Fills in the data and content folders that a start without flags leaves unset. UsePhoneStorage
 * asks SDL for the app's folder, reads the list asset and has CopyAssets bring each listed file
 * across, with ReadAsset doing the reading for assets and for the marker on disk. A failure is
 * logged and leaves the option concerned unset.
 */
#include "app/phone/PhoneStorage.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"

namespace app {
namespace {

// The whole asset, or nullopt when SDL can't open or read it.
std::optional<std::string> ReadAsset(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string bytes;
    char chunk[16384];
    size_t got = 0;
    while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) bytes.append(chunk, got);
    SDL_RWclose(rw);
    return bytes;
}

// The list as one text, written beside the copy once every file is in place.
constexpr const char* kCopiedList = ".copied-files";

// Each name ends in a newline, so {"a", "b/c"} gives "a\nb/c\n"; CopyAssets both writes and
// compares this exact text.
std::string Joined(const std::vector<std::string>& files) {
    std::string out;
    for (const std::string& f : files) out += f + "\n";
    return out;
}

}  // namespace

std::optional<std::filesystem::path> PrefFolder() {
    const std::string app(engine::DataFolder::AppFolderName);
    // No organisation folder: the desktop keeps the same ~/.local/share/chimera-arena.
    char* path = SDL_GetPrefPath("", app.c_str());
    if (!path) {
        engine::Log::Error(std::string("No pref folder: ") + SDL_GetError());
        return std::nullopt;
    }
    std::filesystem::path folder(path);
    // SDL allocated the string, so it is freed through SDL, once `folder` holds its own copy.
    SDL_free(path);
    return folder;
}

std::vector<std::string> ReadAssetList(const std::string& listPath) {
    std::vector<std::string> files;
    const std::optional<std::string> text = ReadAsset(listPath);
    if (!text) {
        engine::Log::Error("Missing asset list " + listPath);
        return files;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline cuts at \n only, so a list with CRLF line ends would leave a \r on each name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) files.push_back(line);
    }
    return files;
}

bool CopyAssets(const std::string& assetRoot, const std::vector<std::string>& files,
                const std::filesystem::path& dest) {
    const std::string list = Joined(files);
    // The marker must equal the list byte for byte, so an added, dropped or reordered name brings
    // a full copy again.
    if (std::optional<std::string> copied = ReadAsset((dest / kCopiedList).string());
        copied && *copied == list)
        return true;
    for (const std::string& file : files) {
        const std::optional<std::string> bytes = ReadAsset(assetRoot + "/" + file);
        if (!bytes) {
            engine::Log::Error("Missing asset " + assetRoot + "/" + file);
            return false;
        }
        const std::filesystem::path target = dest / file;
        std::error_code error;
        // The error code keeps this from throwing; if the folder can't be made, the stream fails
        // to open and the check after the write reports it.
        std::filesystem::create_directories(target.parent_path(), error);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            engine::Log::Error("Could not write " + target.string());
            return false;
        }
    }
    // Written last: an early return above leaves no matching marker, so the next start copies
    // again.
    std::ofstream(dest / kCopiedList, std::ios::binary | std::ios::trunc) << list;
    return true;
}

void UsePhoneStorage(Options& options) {
    const std::optional<std::filesystem::path> folder = PrefFolder();
    if (!folder) return;
    if (!options.dataDir) options.dataDir = folder->string();
    if (!options.contentDir) {
        const std::vector<std::string> files = ReadAssetList(ContentListAsset);
        const std::filesystem::path content = *folder / "content";
        if (!files.empty() && CopyAssets("content", files, content))
            options.contentDir = content.string();
    }
}

}  // namespace app
