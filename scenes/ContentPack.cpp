/*
 * Packs the content folder's JSON into one binary file and serves entries back from it in place of
 * the originals. Writing collects an index and a payload side by side, then joins them behind a
 * header; opening walks the index with a bounds-checked reader and works out where each payload
 * entry starts. A lookup compares the file's present size and modification time with those in the
 * index, and a mismatch gives an empty view, so the caller reads the JSON file instead.
 */
#include "scenes/ContentPack.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "scenes/Content.h"
#include "scenes/JsonDocument.h"

#ifndef CHIMERA_CONTENT_PACK
#define CHIMERA_CONTENT_PACK "content.pack"
#endif

namespace scenes {

namespace fs = std::filesystem;

namespace {

// Layout: the magic line, the content root it was made from, the number of files, then for each
// its name, JSON size, modification time and MessagePack length, then the MessagePack of each in
// that order. Numbers are 8 bytes in the machine's order: a pack is made and read by one build.
constexpr std::string_view kMagic = "chimera content pack 1\n";

bool Stamp(const fs::path& path, uint64_t& bytes, int64_t& modified) {
    std::error_code ec;
    bytes = fs::file_size(path, ec);
    if (ec) return false;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) return false;
    modified = static_cast<int64_t>(time.time_since_epoch().count());
    return true;
}

// Both writing and opening name the root through this, so an existing folder gives the same text
// whether it is spelled "content" or "./content", and the pack still matches it.
std::string RootName(const fs::path& root) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(root, ec);
    return (ec ? root : canonical).generic_string();
}

void Put(std::string& out, uint64_t n) {
    char raw[sizeof n];
    std::memcpy(raw, &n, sizeof n);
    out.append(raw, sizeof n);
}
void Put(std::string& out, std::string_view s) {
    Put(out, s.size());
    out += s;
}

// Reads forward through a pack; once anything is out of bounds every read fails.
class Reader {
  public:
    explicit Reader(std::string_view data) : data_(data) {}
    bool Get(uint64_t& n) {
        if (!ok_ || data_.size() - at_ < sizeof n) return ok_ = false;
        std::memcpy(&n, data_.data() + at_, sizeof n);
        at_ += sizeof n;
        return true;
    }
    bool Get(std::string& s) {
        uint64_t n = 0;
        // Compared by subtraction because the position never passes the end, so this cannot wrap,
        // while adding a huge length from the file could.
        if (!Get(n) || data_.size() - at_ < n) return ok_ = false;
        s.assign(data_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool Skip(std::string_view expected) {
        // Data shorter than the expected text gives a shorter substring, which compares unequal,
        // so it needs no length check.
        if (!ok_ || data_.substr(at_, expected.size()) != expected) return ok_ = false;
        at_ += expected.size();
        return true;
    }
    size_t at() const { return at_; }

  private:
    std::string_view data_;
    size_t at_ = 0;
    bool ok_ = true;
};

std::string ReadAll(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    if (!ok) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

bool ContentPack::Write(const fs::path& root, const fs::path& out, std::string& error) {
    std::string index, payload;
    uint64_t count = 0;
    for (const char* folder : {"materials", "templates", "scenes"})
        for (const fs::path& path : ContentJsonFiles(root / folder)) {
            uint64_t bytes = 0;
            int64_t modified = 0;
            // Stamped before reading: a file changed while it is packed reads as stale.
            if (!Stamp(path, bytes, modified)) continue;
            bool read = false;
            const std::string text = ReadAll(path, read);
            std::string parseError, pointer;
            // A file that cannot be read or parsed is left out without an error; loading then
            // misses it in the pack, reads the JSON and reports the problem there.
            if (!read || !JsonDocument::Parse(text, parseError, pointer)) continue;
            const std::vector<std::uint8_t> packed =
                nlohmann::ordered_json::to_msgpack(nlohmann::ordered_json::parse(text));
            Put(index, path.lexically_relative(root).generic_string());
            Put(index, bytes);
            Put(index, static_cast<uint64_t>(modified));
            Put(index, packed.size());
            payload.append(reinterpret_cast<const char*>(packed.data()), packed.size());
            ++count;
        }
    std::string all(kMagic);
    Put(all, RootName(root));
    Put(all, count);
    all += index;
    all += payload;
    // Written aside and moved into place, so a game starting meanwhile never reads half a pack.
    const fs::path partial = out.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(all.data(), static_cast<std::streamsize>(all.size()));
        // Closing flushes the stream, so a full disk shows in the check below; testing before the
        // close could miss it.
        file.close();
        if (!file) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, out, ec);
    if (ec) error = "cannot move the pack to " + out.string() + ": " + ec.message();
    return !ec;
}

std::unique_ptr<ContentPack> ContentPack::Open(const fs::path& pack, const fs::path& root) {
    auto out = std::unique_ptr<ContentPack>(new ContentPack());
    bool read = false;
    out->data_ = ReadAll(pack, read);
    if (!read) return nullptr;
    // The reader views this string, so it must already sit in its final place and stay unchanged
    // while reading.
    Reader r(out->data_);
    std::string madeFrom;
    uint64_t count = 0;
    if (!r.Skip(kMagic) || !r.Get(madeFrom) || madeFrom != RootName(root) || !r.Get(count))
        return nullptr;
    struct Listed {
        std::string name;
        Entry entry;
    };
    std::vector<Listed> listed;
    for (uint64_t i = 0; i < count; ++i) {
        Listed l;
        uint64_t modified = 0, length = 0;
        if (!r.Get(l.name) || !r.Get(l.entry.bytes) || !r.Get(modified) || !r.Get(length))
            return nullptr;
        l.entry.modified = static_cast<int64_t>(modified);
        l.entry.length = length;
        listed.push_back(std::move(l));
    }
    // The payload starts where the index ends: with the index ending at 100 and lengths of 10 and
    // 20, the offsets are 100 and 110.
    size_t offset = r.at();
    for (Listed& l : listed) {
        // The offset stays within the data, since each length is checked before it is added; one
        // that runs past the end rejects the whole pack.
        if (l.entry.length > out->data_.size() - offset) return nullptr;
        l.entry.offset = offset;
        offset += l.entry.length;
        out->entries_.emplace(std::move(l.name), l.entry);
    }
    return out;
}

// The returned view points into the pack's own data, so it is good only while the pack lives.
std::string_view ContentPack::Find(const std::string& file, const fs::path& path) const {
    auto it = entries_.find(file);
    if (it == entries_.end()) return {};
    uint64_t bytes = 0;
    int64_t modified = 0;
    if (!Stamp(path, bytes, modified) || bytes != it->second.bytes ||
        modified != it->second.modified)
        return {};
    return std::string_view(data_).substr(it->second.offset, it->second.length);
}

fs::path DefaultContentPack() {
    return CHIMERA_CONTENT_PACK;
}

}  // namespace scenes
