#pragma once
// Field reflection. A component lists its data fields in VisitFields; the same list serves
// content loading (a field's JSON name is its name in the code), template instancing and cloning
// (fields are copied, references into the copied tree are remapped). Runtime state that is not
// listed is not copied: a clone starts it fresh, as a newly created component would.
//
//   void VisitFields(FieldVisitor& v) override {
//       Behaviour::VisitFields(v);
//       FIELD(v, speed);
//       FIELD(v, target);
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Object;
class GameObject;
class Component;

// Old object -> its copy, for every object and component of a cloned tree.
class CloneMap {
  public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    // The copy of `o` when `o` lies inside the cloned tree, else `o` itself.
    Object* Map(Object* o) const {
        auto it = map_.find(o);
        return it == map_.end() ? o : it->second;
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

// A read-only view of one JSON-like value; the content loader implements it.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual bool IsNull() const = 0;
    virtual bool IsBool() const = 0;
    virtual bool IsNumber() const = 0;
    virtual bool IsInteger() const = 0;
    virtual bool IsString() const = 0;
    virtual bool IsArray() const = 0;
    virtual bool IsObject() const = 0;
    virtual bool AsBool() const = 0;
    virtual double AsNumber() const = 0;
    virtual std::string AsString() const = 0;
    virtual size_t Size() const = 0;
    virtual const FieldReader& At(size_t index) const = 0;
    // Null when the object has no such member.
    virtual const FieldReader* Member(std::string_view name) const = 0;
    virtual std::vector<std::string> MemberNames() const = 0;
};

// What reading needs beyond the value: error reporting and late-bound references.
class FieldReadContext {
  public:
    virtual ~FieldReadContext() = default;
    virtual void Error(const FieldReader& where, std::string reason) = 0;
    // A reference is written as a path string; it is resolved once the whole tree exists.
    // `assign` receives the resolved object and returns false when it has the wrong type.
    virtual void DeferReference(const FieldReader& where, std::string path,
                                std::string expectedType, std::function<bool(Object*)> assign) = 0;
};

struct FieldType {
    const char* name;
    void (*copy)(void* dst, const void* src, const CloneMap& map);
    void (*read)(void* dst, const FieldReader& in, FieldReadContext& ctx);
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(const char* name, void* field, const FieldType& type) = 0;
};

// Enums read from JSON as their integer value, or as a name when EnumNames<E> is specialised:
//   template <> struct EnumNames<Phases> { static constexpr std::pair<const char*, Phases> items[]
//   =
//   {...}; };
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::items)>> : std::true_type {};

template <class T>
const FieldType& FieldTypeOf();

template <class T>
void Field(FieldVisitor& v, const char* name, T& value) {
    v.Visit(name, &value, FieldTypeOf<T>());
}
#define FIELD(visitor, member) ::engine::Field(visitor, #member, member)

// Copies every listed field of `src` into `dst` (same concrete type), remapping references.
void CopyFields(Component& dst, const Component& src, const CloneMap& map);

// Reads the members of a JSON object into the listed fields; unknown members are errors.
// Returns the names of the members that were read.
template <class Visitable>
void ReadFields(Visitable& target, const FieldReader& in, FieldReadContext& ctx);

// ---- implementation -------------------------------------------------------------------------

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
template <class T, class = void>
struct IsVisitable : std::false_type {};
template <class T>
struct IsVisitable<
    T, std::void_t<decltype(std::declval<T&>().VisitFields(std::declval<FieldVisitor&>()))>>
    : std::true_type {};

struct FieldSlot {
    const char* name;
    void* ptr;
    const FieldType* type;
};
std::vector<FieldSlot> CollectSlots(const std::function<void(FieldVisitor&)>& visit);
void ReadSlots(const std::vector<FieldSlot>& slots, const FieldReader& in, FieldReadContext& ctx);

bool ReadNumber(const FieldReader& in, FieldReadContext& ctx, double& out);
// Resolves a reference target: the object itself when it matches, else the first component of a
// referenced GameObject that matches.
Object* ResolveOn(Object* o, bool (*matches)(Object*));

template <class T>
Object* ResolveAs(Object* o) {
    return ResolveOn(o, [](Object* c) { return dynamic_cast<T*>(c) != nullptr; });
}

template <class T>
void CopyValue(void* dst, const void* src, const CloneMap& map);
template <class T>
void ReadValue(void* dst, const FieldReader& in, FieldReadContext& ctx);

template <class T>
void CopyValue(void* dst, const void* src, const CloneMap& map) {
    T& d = *static_cast<T*>(dst);
    const T& s = *static_cast<const T*>(src);
    if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        Target* old = s.Get();
        d = old ? Ref<Target>(dynamic_cast<Target*>(map.Map(old))) : Ref<Target>();
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        d = s;  // packed bits: no element addresses to copy through
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldTypeOf<E>().copy(&d[i], &s[i], map);
    } else if constexpr (IsVisitable<T>::value) {
        auto to = CollectSlots([&](FieldVisitor& v) { d.VisitFields(v); });
        auto from = CollectSlots([&](FieldVisitor& v) { const_cast<T&>(s).VisitFields(v); });
        for (size_t i = 0; i < to.size() && i < from.size(); ++i)
            to[i].type->copy(to[i].ptr, from[i].ptr, map);
    } else {
        d = s;
    }
}

template <class T>
void ReadValue(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    T& d = *static_cast<T*>(dst);
    if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>::value) {
            if (in.IsString()) {
                const std::string s = in.AsString();
                for (const auto& [name, value] : EnumNames<T>::items) {
                    if (s == name) {
                        d = value;
                        return;
                    }
                }
                ctx.Error(in, "unknown name \"" + s + "\"");
                return;
            }
        }
        double n;
        if (!ReadNumber(in, ctx, n)) return;
        d = static_cast<T>(static_cast<std::underlying_type_t<T>>(n));
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        if (in.IsNull()) {
            d.Reset();
            return;
        }
        if (!in.IsString()) {
            ctx.Error(in, "expected a reference path (string) or null");
            return;
        }
        T* slot = &d;
        ctx.DeferReference(in, in.AsString(), typeid(Target).name(), [slot](Object* o) {
            Object* resolved = ResolveAs<Target>(o);
            if (!resolved) return false;
            *slot = Ref<Target>(dynamic_cast<Target*>(resolved));
            return true;
        });
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        if (!in.IsArray()) {
            ctx.Error(in, "expected an array");
            return;
        }
        d.assign(in.Size(), false);
        for (size_t i = 0; i < in.Size(); ++i) {
            if (!in.At(i).IsBool()) {
                ctx.Error(in.At(i), "expected true or false");
                continue;
            }
            d[i] = in.At(i).AsBool();
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        if (!in.IsArray()) {
            ctx.Error(in, "expected an array");
            return;
        }
        d.clear();
        d.resize(in.Size());
        for (size_t i = 0; i < in.Size(); ++i) FieldTypeOf<E>().read(&d[i], in.At(i), ctx);
    } else if constexpr (IsVisitable<T>::value) {
        ReadFields(d, in, ctx);
    } else {
        static_assert(sizeof(T) == 0, "this field type has no reader; see Fields.h");
    }
}

template <class T>
const char* TypeLabel() {
    if constexpr (IsRef<T>::value)
        return "reference";
    else if constexpr (IsVector<T>::value)
        return "list";
    else if constexpr (std::is_enum_v<T>)
        return "enum";
    else
        return "record";
}

}  // namespace detail

// Scalars, strings and math types have hand-written readers in Fields.cpp.
template <>
const FieldType& FieldTypeOf<bool>();
template <>
const FieldType& FieldTypeOf<int>();
template <>
const FieldType& FieldTypeOf<int64_t>();
template <>
const FieldType& FieldTypeOf<float>();
template <>
const FieldType& FieldTypeOf<double>();
template <>
const FieldType& FieldTypeOf<std::string>();
template <>
const FieldType& FieldTypeOf<Vector2>();
template <>
const FieldType& FieldTypeOf<Vector3>();
template <>
const FieldType& FieldTypeOf<Quaternion>();
template <>
const FieldType& FieldTypeOf<Color>();

template <class T>
const FieldType& FieldTypeOf() {
    static const FieldType type{detail::TypeLabel<T>(), &detail::CopyValue<T>,
                                &detail::ReadValue<T>};
    return type;
}

template <class Visitable>
void ReadFields(Visitable& target, const FieldReader& in, FieldReadContext& ctx) {
    if (!in.IsObject()) {
        ctx.Error(in, "expected an object of fields");
        return;
    }
    detail::ReadSlots(detail::CollectSlots([&](FieldVisitor& v) { target.VisitFields(v); }), in,
                      ctx);
}

}  // namespace engine
