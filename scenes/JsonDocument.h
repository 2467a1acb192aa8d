#pragma once
// A parsed JSON file seen through engine::FieldReader, so everything else in this library reads
// content without including nlohmann-json (about 2 s of compile per file that does).
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Fields.h"

namespace scenes {

class JsonDocument {
  public:
    // Null on malformed text; `error` then holds "line L, column C: what the parser expected".
    static std::unique_ptr<JsonDocument> Parse(std::string_view text, std::string& error);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    const engine::FieldReader& root() const;

    // The RFC 6901 pointer of a value read from any JsonDocument ("" for the document itself).
    static const std::string& PointerOf(const engine::FieldReader& value);
    // One member name as a token of such a pointer ("~" and "/" escaped).
    static std::string PointerToken(std::string_view name);

  private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scenes
