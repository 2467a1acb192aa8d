/*
 * Packs selected preference entries into a checked base32 text and unpacks them again. Encode
 * walks the key table in id order, writes a version and tagged values as bytes, appends a CRC and
 * hands the bytes to ToSymbols; Decode runs these steps backwards and fills its entries only once
 * the whole code has been read. Both rely on the order of the key table, the special items and the
 * bodies, because positions stand for names in the code. Import touches the store only after
 * decoding has succeeded.
 */
#include "core/ProgressCode.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#include "creature/PartEnums.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using engine::PrefEntry;
using engine::PrefValue;
using Kind = ProgressCode::KeyKind;
using Bytes = std::vector<uint8_t>;

// Crockford's base32: no I, L, O or U, so nothing reads as another symbol; those letters are
// read as the digits they look like.
constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int GroupSize = 4;
constexpr std::string_view SiblingSuffix = "_sibling_";
constexpr std::string_view UnlockedSuffix = "_Unlocked";

// Wire types: how to read (or step over) a value without knowing its key.
enum Wire : uint32_t { Varint = 0, Fixed32 = 1, Text = 2 };

// Returns 0 to 31, or -1 for a character outside the alphabet. Lower case is folded first, so 'o'
// reads as 0 and 'l' as 1, while 'U' fails.
int SymbolValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const size_t at = Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// CRC-16/CCITT-FALSE, most significant bit first, so that a run of flipped bits within one
// symbol is a burst the check always catches.
uint16_t Crc16(const Bytes& bytes) {
    uint16_t crc = 0xFFFF;
    for (const uint8_t b : bytes) {
        crc ^= static_cast<uint16_t>(b << 8);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Seven bits a byte, low group first; a set top bit says another byte follows. 300 becomes AC 02,
// and anything below 128 takes one byte.
void PutVarint(Bytes& out, uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// Folds the sign into the lowest bit so small negative numbers stay short: 0, -1, 1, -2 become 0,
// 1, 2, 3. A plain cast would make -1 a five-byte varint.
uint32_t ZigZag(int32_t v) {
    return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31);
}
int32_t UnZigZag(uint32_t v) {
    return static_cast<int32_t>(v >> 1) ^ -static_cast<int32_t>(v & 1);
}

// Once a read fails, ok stays false, so a caller can do several reads and test it afterwards. The
// byte vector is held by reference and has to outlive the reader.
struct Reader {
    const Bytes& bytes;
    size_t at = 0;
    bool ok = true;

    bool done() const { return at >= bytes.size(); }
    uint32_t Varint() {
        uint32_t v = 0;
        // Five groups of seven bits cover 32 bits; running out of bytes, or a fifth byte that
        // still announces another, ends in the failure below.
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= bytes.size()) break;
            const uint8_t b = bytes[at++];
            v |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return v;
        }
        ok = false;
        return 0;
    }
    std::string Take(size_t n) {
        // at never passes the end, so this subtraction cannot wrap, however large a length the
        // code claims.
        if (bytes.size() - at < n) {
            ok = false;
            return {};
        }
        std::string s(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return s;
    }
};

// Cuts the bytes into five-bit symbols, top bits first, and pads the last with zero bits: the
// single byte 01 gives 00000 and 00100, printed as "04".
std::string ToSymbols(const Bytes& bytes) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    auto put = [&](uint32_t symbol) {
        // Four symbols and a dash take five characters, so a dash is due at length 4, 9, 14 and so
        // on. It is added only before another symbol, so none trails.
        if (!out.empty() && (out.size() + 1) % (GroupSize + 1) == 0) out += '-';
        out += Alphabet[symbol & 31];
    };
    for (const uint8_t b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            put(buffer >> bits);
        }
    }
    if (bits > 0) put(buffer << (5 - bits));
    return out;
}

// Nothing when a symbol is not of the alphabet, the length cannot be a whole number of bytes, or
// the padding bits of the last symbol are not zero.
std::optional<Bytes> FromSymbols(std::string_view code) {
    Bytes out;
    uint32_t buffer = 0;
    int bits = 0;
    int symbols = 0;
    for (const char c : code) {
        if (c == '-' || c == ' ') continue;
        const int v = SymbolValue(c);
        if (v < 0) return std::nullopt;
        ++symbols;
        buffer = (buffer << 5) | static_cast<uint32_t>(v);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(buffer >> bits));
        }
        // Keeps only the bits not yet turned into a byte, so the test after the loop sees the
        // padding alone.
        buffer &= (1u << bits) - 1;
    }
    // Two symbols give 10 bits, one byte and 2 bits of padding; three give one byte and 7 bits
    // over, which means a symbol too many.
    if (symbols == 0 || bits >= 5 || buffer != 0) return std::nullopt;
    return out;
}

// A name's position here is its bit in the two masks, so the order of SpecialItems is part of the
// code's format.
std::vector<std::string> SpecialItemNames() {
    std::vector<std::string> names;
    for (int i = 0; i < kSpecialItemsCount; ++i)
        names.emplace_back(EnumName(static_cast<SpecialItems>(i)));
    return names;
}

// The index is written into codes, so the order of BodyType must hold too; -1 makes Encode send
// the name as text.
int BodyIndex(std::string_view name) {
    for (int i = 0; i < kBodyTypeCount; ++i)
        if (EnumName(static_cast<BodyType>(i)) == name) return i;
    return -1;
}

bool IsUnlockedKey(std::string_view key) {
    if (!key.ends_with(UnlockedSuffix)) return false;
    const std::string_view stem = key.substr(0, key.size() - UnlockedSuffix.size());
    for (const std::string& name : SpecialItemNames())
        if (name == stem) return true;
    return false;
}

bool IsPlainKey(const ProgressCode::KeyRule& rule) {
    return rule.kind != Kind::UnlockedMask && rule.kind != Kind::LockedMask;
}

}  // namespace

const ProgressCode::KeyTable& ProgressCode::Keys() {
    // Ids are the positions: never reorder or remove, only append.
    static const KeyTable table = [] {
        // "Level" has id 0, the masks 19 and 20, and the sibling keys start at 21. A row must keep
        // its kind as well as its place, since Decode interprets the stored number by it.
        KeyTable t = {
            {"Level", Kind::Int},
            {"LevelShow", Kind::Int},
            {"CurrentUsableDataIndexx", Kind::Int},
            {"UsableBodyMaxIndexx", Kind::Int},
            {"ActiveSiluete", Kind::Int},
            {"CurrentBody", Kind::Int},
            {"CurrentWheel_Index", Kind::Int},
            {"BossWheelPending", Kind::Int},
            {"OpenNewBodyUnlocked", Kind::Int},
            {"Sound", Kind::Int},
            {"Haptic", Kind::Int},
            {"ColorBlindPalette", Kind::Int},
            {"LowPower", Kind::Int},
            {"IncomeUpperAmount", Kind::Float},
            {"IncomeUpperLeftCount", Kind::Float},
            {"IncomeUpperTakenCount", Kind::Float},
            {"ItemDiscountCount", Kind::Float},
            {"ItemDiscountValue", Kind::Float},
            {"ItemDiscountLastGettedCount", Kind::Float},
            {"", Kind::UnlockedMask},
            {"", Kind::LockedMask},
        };
        // The body a special body stands on, per special item (11 of them, up to id 31, so
        // every id of this table takes one byte with its wire type).
        for (const std::string& name : SpecialItemNames())
            if (name != "Empty") t.push_back({name + std::string(SiblingSuffix), Kind::BodyName});
        return t;
    }();
    return table;
}

// Import deletes the stored keys accepted here, so widening this test also widens what an import
// replaces.
bool ProgressCode::IsProgressKey(std::string_view key) {
    if (IsUnlockedKey(key)) return true;
    const KeyTable& table = Keys();
    return std::any_of(table.begin(), table.end(),
                       [&](const KeyRule& rule) { return IsPlainKey(rule) && rule.key == key; });
}

std::string ProgressCode::Encode(const std::vector<PrefEntry>& entries) {
    return Encode(entries, Keys(), Version);
}

std::string ProgressCode::Encode(const std::vector<PrefEntry>& entries, const KeyTable& table,
                                 int version) {
    std::map<std::string, const PrefValue*, std::less<>> byKey;
    for (const PrefEntry& e : entries) byKey[e.key] = &e.value;
    const std::vector<std::string> specials = SpecialItemNames();

    Bytes out;
    PutVarint(out, static_cast<uint32_t>(version));
    auto header = [&](size_t id, Wire wire) {
        // The low two bits are the wire type and the rest is the id: a text under id 21 has the
        // header 21 * 4 + 2 = 86.
        PutVarint(out, static_cast<uint32_t>(id << 2) | wire);
    };
    for (size_t id = 0; id < table.size(); ++id) {
        const KeyRule& rule = table[id];
        if (!IsPlainKey(rule)) {
            uint32_t mask = 0;
            for (size_t i = 0; i < specials.size(); ++i) {
                const auto it = byKey.find(specials[i] + std::string(UnlockedSuffix));
                if (it == byKey.end()) continue;
                const int32_t* v = std::get_if<int32_t>(it->second);
                // Only an int 1 counts as unlocked; any other stored value lands in the locked
                // mask and comes back as 0. An item with no stored key is in neither mask and
                // stays missing after decoding.
                const bool unlocked = v != nullptr && *v == 1;
                if (unlocked == (rule.kind == Kind::UnlockedMask)) mask |= 1u << i;
            }
            if (mask != 0) {
                header(id, Varint);
                PutVarint(out, mask);
            }
            continue;
        }
        const auto it = byKey.find(rule.key);
        // An absent key writes nothing, so an import leaves it absent too instead of storing a
        // default.
        if (it == byKey.end()) continue;
        const PrefValue& value = *it->second;
        // A value of another type than the key's is read as missing by the game: leave it out.
        if (rule.kind == Kind::Int) {
            if (const int32_t* v = std::get_if<int32_t>(&value)) {
                header(id, Varint);
                PutVarint(out, ZigZag(*v));
            }
        } else if (rule.kind == Kind::Float) {
            const float* v = std::get_if<float>(&value);
            if (v == nullptr) continue;
            // Whole numbers below a billion fit int32_t and are often shorter as varints: 3.0
            // becomes the single byte 06. Fractions, huge values, infinities and NaN are sent as
            // their four raw bytes.
            if (std::isfinite(*v) && std::trunc(*v) == *v && std::fabs(*v) < 1e9f) {
                header(id, Varint);
                PutVarint(out, ZigZag(static_cast<int32_t>(*v)));
            } else {
                header(id, Fixed32);
                const uint32_t bits = std::bit_cast<uint32_t>(*v);
                for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
            }
        } else if (const std::string* v = std::get_if<std::string>(&value)) {
            if (const int body = BodyIndex(*v); body >= 0) {
                header(id, Varint);
                PutVarint(out, static_cast<uint32_t>(body));
            } else {
                header(id, Text);
                PutVarint(out, static_cast<uint32_t>(v->size()));
                out.insert(out.end(), v->begin(), v->end());
            }
        }
    }
    // Covers the version and all entries, so it has to be computed before its own two bytes are
    // appended, high byte first as Decode reads them.
    const uint16_t crc = Crc16(out);
    out.push_back(static_cast<uint8_t>(crc >> 8));
    out.push_back(static_cast<uint8_t>(crc & 0xFF));
    return ToSymbols(out);
}

ProgressCode::Decoded ProgressCode::Decode(std::string_view code) {
    return Decode(code, Keys());
}

ProgressCode::Decoded ProgressCode::Decode(std::string_view code, const KeyTable& table) {
    Decoded result;
    const std::optional<Bytes> bytes = FromSymbols(code);
    if (!bytes || bytes->size() < 3) {
        result.error = std::string(TypoMessage);
        return result;
    }
    Bytes body(bytes->begin(), bytes->end() - 2);
    const uint16_t crc =
        static_cast<uint16_t>(((*bytes)[bytes->size() - 2] << 8) | (*bytes)[bytes->size() - 1]);
    if (Crc16(body) != crc) {
        result.error = std::string(TypoMessage);
        return result;
    }
    Reader in{body};
    const uint32_t version = in.Varint();
    // The check has matched by now, so the message no longer speaks of a typo. A version above
    // Version still passes, because unknown ids are skipped below.
    if (!in.ok || version == 0 || version > 1'000'000) {
        result.error = "That is not a progress code";
        return result;
    }
    result.version = static_cast<int>(version);

    const std::vector<std::string> specials = SpecialItemNames();
    std::map<std::string, PrefValue, std::less<>> values;
    // Each value is read by its wire type before its id is looked up, so an unknown key can be
    // stepped over and the next header still lines up.
    while (in.ok && !in.done()) {
        const uint32_t h = in.Varint();
        const uint32_t id = h >> 2;
        const auto wire = static_cast<Wire>(h & 3);
        uint32_t number = 0;
        std::string text;
        float fixed = 0;
        if (wire == Varint) {
            number = in.Varint();
        } else if (wire == Fixed32) {
            const std::string raw = in.Take(4);
            uint32_t bits = 0;
            for (size_t i = 0; i < raw.size(); ++i)
                bits |= static_cast<uint32_t>(static_cast<uint8_t>(raw[i])) << (8 * i);
            fixed = std::bit_cast<float>(bits);
        } else if (wire == Text) {
            text = in.Take(in.Varint());
        } else {
            // Wire type 3 has no defined length, so nothing after it could be located.
            in.ok = false;
        }
        if (!in.ok) break;

        const KeyRule* rule = id < table.size() ? &table[id] : nullptr;
        bool used = false;
        if (rule == nullptr) {
            // a key of a later version: stepped over
        } else if (rule->kind == Kind::Int && wire == Varint) {
            values[rule->key] = UnZigZag(number);
            used = true;
        } else if (rule->kind == Kind::Float && (wire == Varint || wire == Fixed32)) {
            values[rule->key] = wire == Varint ? static_cast<float>(UnZigZag(number)) : fixed;
            used = true;
        } else if (rule->kind == Kind::BodyName && wire == Text) {
            values[rule->key] = text;
            used = true;
        } else if (rule->kind == Kind::BodyName && wire == Varint && number < kBodyTypeCount) {
            values[rule->key] = std::string(EnumName(static_cast<BodyType>(number)));
            used = true;
        } else if (!IsPlainKey(*rule) && wire == Varint) {
            const int32_t v = rule->kind == Kind::UnlockedMask ? 1 : 0;
            // Only set bits produce keys: a mask of 5 yields items 0 and 2. Bits past the last
            // item are ignored.
            for (size_t i = 0; i < specials.size(); ++i)
                if (number & (1u << i)) values[specials[i] + std::string(UnlockedSuffix)] = v;
            used = true;
        }
        // A known id is counted here too when its wire type does not suit its kind or its body
        // index is out of range.
        if (!used) ++result.skipped;
    }
    if (!in.ok) {
        // The check matched, so this is no typo: a damaged or foreign code.
        result.error = "That code cannot be read by this version of the game";
        return result;
    }
    // The map yields its keys in order, which sorts the entries; an id that occurs twice leaves
    // only its last value.
    for (auto& [key, value] : values) result.entries.push_back({key, std::move(value)});
    result.ok = true;
    return result;
}

std::string ProgressCode::Export() {
    return Encode(engine::PlayerPrefs::Entries());
}

ProgressCode::ImportResult ProgressCode::Import(std::string_view code) {
    ImportResult result;
    const Decoded decoded = Decode(code);
    if (!decoded.ok) {
        result.error = decoded.error;
        return result;
    }
    engine::PrefsStore& store = engine::PlayerPrefs::Store();
    std::vector<PrefEntry> before;
    for (PrefEntry& e : store.Entries())
        if (IsProgressKey(e.key)) before.push_back(std::move(e));

    // Deletes before it writes, because the two lists can share keys and the other order would
    // erase fresh values. With the lists swapped it also undoes an import.
    auto write = [&store](const std::vector<PrefEntry>& drop, const std::vector<PrefEntry>& put) {
        for (const PrefEntry& e : drop) store.DeleteKey(e.key);
        for (const PrefEntry& e : put) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int32_t>)
                        store.SetInt(e.key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        store.SetFloat(e.key, v);
                    else
                        store.SetString(e.key, v);
                },
                e.value);
        }
    };
    store.BeginTransaction();
    write(before, decoded.entries);
    store.Save();
    if (!store.EndTransaction()) {
        // Put the progress back as it was, so the game goes on with what the file still holds.
        write(decoded.entries, before);
        engine::Log::Error("progress code: the settings file could not be saved; nothing changed");
        result.error = "Your progress could not be saved, so nothing was changed";
        return result;
    }
    result.ok = true;
    // Counts stored keys, not table entries: a mask naming six items adds six.
    result.restored = static_cast<int>(decoded.entries.size());
    result.skipped = decoded.skipped;
    return result;
}
