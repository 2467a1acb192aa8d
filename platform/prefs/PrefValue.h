#pragma once
// What the settings store holds: per key one value of one of three types.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The numbers are the variant indices of PrefValue.
enum class PrefType { Int = 0, Float = 1, String = 2 };

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefValue value;

    PrefType type() const { return static_cast<PrefType>(value.index()); }
};

// "int", "float", "string": the names the settings file and the dump use.
inline std::string_view PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

// Keys compare bytewise, so iteration order is the sorted order of the dump.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

}  // namespace engine
