/*
 * Turns the fields listed by VisitFields into type-erased slots, which both content loading and
 * cloning run over. A slot pairs a field's name and address with a FieldType holding its copy and
 * read functions. ReadSlots matches input members to slots by name, while CopyFields pairs the
 * slots of two objects by position. The readers for scalars, strings and math types check a value
 * before writing it, so a rejected value is reported through the FieldReadContext and the field
 * keeps what it had.
 */
#include "platform/core/Fields.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"

namespace engine {
namespace detail {

namespace {
class SlotCollector final : public FieldVisitor {
  public:
    std::vector<FieldSlot> slots;
    void Visit(const char* name, void* field, const FieldType& type) override {
        slots.push_back({name, field, &type});
    }
};
}  // namespace

// The slots hold raw addresses inside the visited object, so they may be used only while that
// object stays alive and in place.
std::vector<FieldSlot> CollectSlots(const std::function<void(FieldVisitor&)>& visit) {
    SlotCollector c;
    c.slots.reserve(16);
    visit(c);
    return std::move(c.slots);
}

// Driven by the members of the input, not by the slots: a field the input leaves out keeps its
// current value. An unknown member is reported and skipped, so one pass can report several
// mistakes.
void ReadSlots(const std::vector<FieldSlot>& slots, const FieldReader& in, FieldReadContext& ctx) {
    for (const std::string& member : in.MemberNames()) {
        const FieldSlot* slot = nullptr;
        // There is no break, so the last slot with a matching name wins: where a derived class
        // lists its fields after its base's, its own field hides a base field of the same name.
        for (const auto& s : slots)
            if (member == s.name) slot = &s;
        const FieldReader* value = in.Member(member);
        if (!slot) {
            ctx.Error(value ? *value : in, "unknown field \"" + member + "\"");
            continue;
        }
        slot->type->read(slot->ptr, *value, ctx);
    }
}

bool ReadNumber(const FieldReader& in, FieldReadContext& ctx, double& out) {
    if (!in.IsNumber()) {
        ctx.Error(in, "expected a number");
        return false;
    }
    out = in.AsNumber();
    return true;
}

// Components are tried in the order they were added, so with two matching components on one
// GameObject the earlier one is taken. Null in, or no match, gives null.
Object* ResolveOn(Object* o, bool (*matches)(Object*)) {
    if (!o) return nullptr;
    if (matches(o)) return o;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        for (const auto& c : go->components())
            if (matches(c.get())) return c.get();
    }
    return nullptr;
}

}  // namespace detail

namespace {

// The clone map goes unused because these types hold no references that would need remapping.
template <class T>
void CopyPlain(void* dst, const void* src, const CloneMap&) {
    *static_cast<T*>(dst) = *static_cast<const T*>(src);
}

template <class T>
void ReadIntegral(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    if (!in.IsNumber() || !in.IsInteger()) {
        ctx.Error(in, "expected a whole number");
        return;
    }
    const double v = in.AsNumber();
    // The range is tested on the double, before the cast, since converting an out-of-range double
    // to an integer is undefined. For int, 3000000000 exceeds 2147483647 and is refused.
    if (v < static_cast<double>(std::numeric_limits<T>::min()) ||
        v > static_cast<double>(std::numeric_limits<T>::max())) {
        ctx.Error(in, "number out of range");
        return;
    }
    *static_cast<T*>(dst) = static_cast<T>(v);
}

template <class T>
void ReadFloating(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    double v;
    if (!detail::ReadNumber(in, ctx, v)) return;
    // Written as a negated <= so that NaN, for which every comparison is false, is refused too.
    // For float, 1e39 lies above the maximum of about 3.4e38 and is refused here.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) {
        ctx.Error(in, "number out of range (it would be infinite)");
        return;
    }
    *static_cast<T*>(dst) = static_cast<T>(v);
}

void ReadBool(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    if (!in.IsBool()) {
        ctx.Error(in, "expected true or false");
        return;
    }
    *static_cast<bool*>(dst) = in.AsBool();
}

void ReadString(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    if (!in.IsString()) {
        ctx.Error(in, "expected a string");
        return;
    }
    *static_cast<std::string*>(dst) = in.AsString();
}

// Reads an array of exactly `n` numbers (or between `min` and `n`).
bool ReadFloats(const FieldReader& in, FieldReadContext& ctx, float* out, size_t min, size_t n) {
    if (!in.IsArray() || in.Size() < min || in.Size() > n) {
        ctx.Error(in, "expected an array of " +
                          (min == n ? std::to_string(n)
                                    : std::to_string(min) + " to " + std::to_string(n)) +
                          " numbers");
        return false;
    }
    // A failure partway leaves the earlier elements of out already written, so callers pass a
    // local array and touch the real field only on true. Elements past in.Size() are left as the
    // caller set them.
    for (size_t i = 0; i < in.Size(); ++i) {
        if (!in.At(i).IsNumber()) {
            ctx.Error(in.At(i), "expected a number");
            return false;
        }
        if (!(std::fabs(in.At(i).AsNumber()) <= std::numeric_limits<float>::max())) {
            ctx.Error(in.At(i), "number out of range (it would be infinite as a float)");
            return false;
        }
        out[i] = static_cast<float>(in.At(i).AsNumber());
    }
    return true;
}

void ReadVector2(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    float f[2];
    if (ReadFloats(in, ctx, f, 2, 2)) *static_cast<Vector2*>(dst) = {f[0], f[1]};
}

void ReadVector3(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    float f[3];
    if (ReadFloats(in, ctx, f, 3, 3)) *static_cast<Vector3*>(dst) = {f[0], f[1], f[2]};
}

// Rotations are written as Euler degrees [x, y, z]; [x, y, z, w] is taken as a quaternion.
void ReadQuaternion(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    // With three numbers f[3] plays no part; with four the result is normalised, so the input need
    // not have unit length.
    if (!ReadFloats(in, ctx, f, 3, 4)) return;
    *static_cast<Quaternion*>(dst) = in.Size() == 3
                                         ? Quaternion::Euler(f[0], f[1], f[2])
                                         : Quaternion{f[0], f[1], f[2], f[3]}.normalized();
}

// Returns -1 for anything but a hex digit, which callers must test before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
void ReadColor(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    Color& c = *static_cast<Color*>(dst);
    if (in.IsString()) {
        const std::string s = in.AsString();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            bool ok = true;
            // One pass per pair of digits after the '#': 7 characters give three channels and
            // leave alpha at 1, 9 give four. "#FF8000" becomes 255/255, 128/255 and 0/255, or
            // about 1, 0.502 and 0.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                // The loop runs on after a bad digit, but ch is then discarded and the error below
                // is reported.
                if (hi < 0 || lo < 0) ok = false;
                ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                c = {ch[0], ch[1], ch[2], ch[3]};
                return;
            }
        }
        ctx.Error(in, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        return;
    }
    // Alpha starts at 1, so an array of three numbers gives an opaque colour.
    float f[4] = {1, 1, 1, 1};
    if (ReadFloats(in, ctx, f, 3, 4)) c = {f[0], f[1], f[2], f[3]};
}

}  // namespace

// These specialisations stand in for the generic template, whose ReadValue would stop at its
// static_assert for such types. Each function-local static is built on first use and keeps one
// address for the rest of the program, which matters because slots store a pointer to it.
template <>
const FieldType& FieldTypeOf<bool>() {
    static const FieldType t{"bool", &CopyPlain<bool>, &ReadBool};
    return t;
}
template <>
const FieldType& FieldTypeOf<int>() {
    static const FieldType t{"int", &CopyPlain<int>, &ReadIntegral<int>};
    return t;
}
template <>
const FieldType& FieldTypeOf<int64_t>() {
    static const FieldType t{"int64", &CopyPlain<int64_t>, &ReadIntegral<int64_t>};
    return t;
}
template <>
const FieldType& FieldTypeOf<float>() {
    static const FieldType t{"float", &CopyPlain<float>, &ReadFloating<float>};
    return t;
}
template <>
const FieldType& FieldTypeOf<double>() {
    static const FieldType t{"double", &CopyPlain<double>, &ReadFloating<double>};
    return t;
}
template <>
const FieldType& FieldTypeOf<std::string>() {
    static const FieldType t{"string", &CopyPlain<std::string>, &ReadString};
    return t;
}
template <>
const FieldType& FieldTypeOf<Vector2>() {
    static const FieldType t{"Vector2", &CopyPlain<Vector2>, &ReadVector2};
    return t;
}
template <>
const FieldType& FieldTypeOf<Vector3>() {
    static const FieldType t{"Vector3", &CopyPlain<Vector3>, &ReadVector3};
    return t;
}
template <>
const FieldType& FieldTypeOf<Quaternion>() {
    static const FieldType t{"Quaternion", &CopyPlain<Quaternion>, &ReadQuaternion};
    return t;
}
template <>
const FieldType& FieldTypeOf<Color>() {
    static const FieldType t{"Color", &CopyPlain<Color>, &ReadColor};
    return t;
}

// Slots are paired by index alone, with no check of name or type, so VisitFields must list the
// same fields in the same order for both objects and must not vary with their state. References
// are remapped only to objects already in the map, so the map has to be filled for the whole tree
// first.
void CopyFields(Component& dst, const Component& src, const CloneMap& map) {
    auto to = detail::CollectSlots([&](FieldVisitor& v) { dst.VisitFields(v); });
    // VisitFields is non-const, hence the const_cast; the source's slots are only read from.
    auto from =
        detail::CollectSlots([&](FieldVisitor& v) { const_cast<Component&>(src).VisitFields(v); });
    for (size_t i = 0; i < to.size() && i < from.size(); ++i)
        to[i].type->copy(to[i].ptr, from[i].ptr, map);
}

}  // namespace engine
