#pragma once
// The outcome of loading or checking content: every problem found, one line each, in the form
//   content error: FILE: /json/pointer: reason
// FILE is relative to the content root; the pointer (RFC 6901) names the offending value, and
// is empty when the whole file is at fault. Loading collects all problems instead of stopping
// at the first, so an author fixes a folder in one pass.
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

struct ContentError {
    std::vector<std::string> messages;

    bool ok() const { return messages.empty(); }
    void Add(std::string_view file, std::string_view pointer, std::string_view reason);
    void Append(const ContentError& other);
    // Every message, each followed by a newline: what the app prints before exiting with 2.
    std::string Text() const;
};

}  // namespace scenes
