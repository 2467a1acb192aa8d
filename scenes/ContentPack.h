#pragma once
// The content files as MessagePack, made from the JSON at build time: far quicker to read than
// the text. Each file is read from the pack only while the JSON it was made from is unchanged
// (same size and modification time) and is then checked exactly as the JSON would be; any other
// file, a new one or an edited one, is read from its JSON.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace scenes {

class ContentPack {
  public:
    // Packs every file under `root` that Content reads (materials, templates, scenes) and that
    // parses; a file that does not is left to the JSON, which reports it. False and `error` when
    // the pack cannot be written.
    static bool Write(const std::filesystem::path& root, const std::filesystem::path& out,
                      std::string& error);
    // Null when there is no readable pack at `pack`, or it was made from another folder.
    static std::unique_ptr<ContentPack> Open(const std::filesystem::path& pack,
                                             const std::filesystem::path& root);

    // The packed bytes of `file` (relative to the content root, found at `path`) when they were
    // made from the file as it is now; empty otherwise.
    std::string_view Find(const std::string& file, const std::filesystem::path& path) const;
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        uint64_t bytes;  // of the JSON
        int64_t modified;
        size_t offset, length;  // of its MessagePack in data_
    };
    std::string data_;
    std::map<std::string, Entry, std::less<>> entries_;
};

// The pack this build made of its own content folder.
std::filesystem::path DefaultContentPack();

}  // namespace scenes
