/*
 * Turns enumeration values into their declared names by scanning the EnumNames tables.
 */
#include "creature/PartEnums.h"

namespace {
// A value without a row gives an empty view. The names are string literals, so the returned view
// never dangles.
template <class E>
std::string_view NameOf(E v) {
    for (const auto& [name, value] : engine::EnumNames<E>::items)
        if (value == v) return name;
    return {};
}
}  // namespace

std::string_view EnumName(PartTypes v) {
    return NameOf(v);
}
std::string_view EnumName(PartType v) {
    return NameOf(v);
}
std::string_view EnumName(PartNames v) {
    return NameOf(v);
}
std::string_view EnumName(BodyType v) {
    return NameOf(v);
}
std::string_view EnumName(SpecialItems v) {
    return NameOf(v);
}
std::string_view EnumName(BodyPointTpye v) {
    return NameOf(v);
}
