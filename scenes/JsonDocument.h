#pragma once
// A parsed JSON file seen through engine::FieldReader, so everything else in this library reads
// content without including nlohmann-json (about 2 s of compile per file that does).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace scenes {

class JsonDocument {
  public:
    // Arrays and objects nest at most this deep; the shipped content needs about 20, and every
    // reader of the tree recurses over it.
    static constexpr size_t kMaxDepth = 64;
    // And a file holds at most this much (the largest shipped one, a scene, is under 1 MB), which
    // bounds every list in it.
    static constexpr size_t kMaxBytes = 16u << 20;

    // Null on bad text; `error` then holds the whole reason ("malformed JSON at line L, column
    // C: what the parser expected", a number out of range, nesting too deep) and
    // `errorPointer` the pointer of the value at fault ("" for malformed text).
    static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string& error,
                                               std::string& errorPointer);
    // The same from a file's MessagePack (see ContentPack): the same tree, bounds and messages.
    static std::unique_ptr<JsonDocument> ParsePacked(std::string_view bytes, std::string& error,
                                                     std::string& errorPointer);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    const engine::FieldReader& root() const;

    // The RFC 6901 pointer of a value read from any JsonDocument ("" for the document itself),
    // worked out when asked, as only problems and references need it.
    static std::string PointerOf(const engine::FieldReader& value);
    // One member name as a token of such a pointer ("~" and "/" escaped).
    static std::string PointerToken(std::string_view name);
    // Whether every member name of `value` is one of `known` (true when it is no object). The
    // loader asks it of every object and component it builds; the names are compared in place
    // instead of copied out as MemberNames() does.
    static bool KeysWithin(const engine::FieldReader& value, const std::vector<std::string>& known);

    struct Impl;  // defined where the document is parsed

  private:
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scenes
