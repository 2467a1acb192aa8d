/*
 * Formats content problems as single lines of text and joins them for printing.
 */
#include "scenes/ContentError.h"

namespace scenes {

// The separators stay even with an empty pointer: a missing scene reads "content error:
// scenes/Level1.json: : no such scene was loaded".
void ContentError::Add(std::string_view file, std::string_view pointer, std::string_view reason) {
    std::string line = "content error: ";
    line += file;
    line += ": ";
    line += pointer;
    line += ": ";
    line += reason;
    messages.push_back(std::move(line));
}

void ContentError::Append(const ContentError& other) {
    messages.insert(messages.end(), other.messages.begin(), other.messages.end());
}

std::string ContentError::Text() const {
    std::string out;
    for (const std::string& m : messages) {
        out += m;
        out += '\n';
    }
    return out;
}

}  // namespace scenes
