#include "scenes/JsonDocument.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace scenes {
namespace {

// Member order is kept so that problems are reported in the order they appear in the file.
using Json = nlohmann::ordered_json;

// Child views are made on first use and cached, because FieldReader hands out references.
class JsonValue final : public engine::FieldReader {
  public:
    JsonValue(const Json& value, std::string pointer)
        : value_(value), pointer_(std::move(pointer)) {}

    bool IsNull() const override { return value_.is_null(); }
    bool IsBool() const override { return value_.is_boolean(); }
    bool IsNumber() const override { return value_.is_number(); }
    bool IsInteger() const override {
        if (value_.is_number_integer()) return true;
        if (!value_.is_number_float()) return false;
        const double d = value_.get<double>();
        return std::isfinite(d) && d == std::floor(d);
    }
    bool IsString() const override { return value_.is_string(); }
    bool IsArray() const override { return value_.is_array(); }
    bool IsObject() const override { return value_.is_object(); }
    bool AsBool() const override { return value_.is_boolean() && value_.get<bool>(); }
    double AsNumber() const override { return value_.is_number() ? value_.get<double>() : 0.0; }
    std::string AsString() const override {
        return value_.is_string() ? value_.get<std::string>() : std::string();
    }
    size_t Size() const override {
        return value_.is_array() || value_.is_object() ? value_.size() : 0;
    }
    const FieldReader& At(size_t index) const override {
        if (items_.empty() && value_.is_array()) {
            items_.reserve(value_.size());
            for (size_t i = 0; i < value_.size(); ++i)
                items_.push_back(
                    std::make_unique<JsonValue>(value_[i], pointer_ + "/" + std::to_string(i)));
        }
        return *items_.at(index);
    }
    const FieldReader* Member(std::string_view name) const override {
        if (!value_.is_object()) return nullptr;
        auto cached = members_.find(name);
        if (cached != members_.end()) return cached->second.get();
        auto it = value_.find(std::string(name));
        if (it == value_.end()) return nullptr;
        auto view =
            std::make_unique<JsonValue>(*it, pointer_ + "/" + JsonDocument::PointerToken(name));
        const FieldReader* raw = view.get();
        members_.emplace(std::string(name), std::move(view));
        return raw;
    }
    std::vector<std::string> MemberNames() const override {
        std::vector<std::string> out;
        if (value_.is_object())
            for (auto it = value_.begin(); it != value_.end(); ++it) out.push_back(it.key());
        return out;
    }

    const std::string& pointer() const { return pointer_; }

  private:
    const Json& value_;
    std::string pointer_;
    mutable std::vector<std::unique_ptr<JsonValue>> items_;
    mutable std::map<std::string, std::unique_ptr<JsonValue>, std::less<>> members_;
};

// Walks the text once before it is built into a tree, so that nesting is bounded before anything
// recurses over it and every problem comes back with the pointer of the value it is in.
class Screen final : public nlohmann::json_sax<Json> {
  public:
    std::string error;
    std::string errorPointer;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        open_.back().key = JsonDocument::PointerToken(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        if (e.id == 406) {  // a number too large for a double: it would read as infinite
            errorPointer = Pointer();
            error = "number out of range (" + Tail(e.what()) + ")";
        } else {
            error = "malformed JSON at " + Tail(e.what());
        }
        return false;
    }

  private:
    struct Level {
        bool array;
        size_t next = 0;  // arrays: index of the next item
        std::string key;  // objects: the member being read
    };

    // The pointer of the value about to be read.
    std::string Pointer() const {
        std::string out;
        for (const Level& l : open_) {
            out += '/';
            out += l.array ? std::to_string(l.next) : l.key;
        }
        return out;
    }
    bool Value() {
        if (!open_.empty() && open_.back().array) ++open_.back().next;
        return true;
    }
    bool Open(bool array) {
        if (open_.size() >= JsonDocument::kMaxDepth) {
            errorPointer = Pointer();
            error = "nested deeper than " + std::to_string(JsonDocument::kMaxDepth) +
                    " arrays and objects";
            return false;
        }
        open_.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return Value();
    }
    static std::string Tail(const std::string& what);

    std::vector<Level> open_;
};

// nlohmann reports "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
// error ..."; authors need only the position and the last part.
std::string DescribeParseError(const std::string& what) {
    const size_t at = what.find("at line ");
    if (at == std::string::npos) return what;
    return what.substr(at + 3);
}

std::string Screen::Tail(const std::string& what) {
    if (what.find("at line ") != std::string::npos) return DescribeParseError(what);
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

struct JsonDocument::Impl {
    Json json;
    std::unique_ptr<JsonValue> root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::~JsonDocument() = default;

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string& error,
                                                  std::string& errorPointer) {
    if (text.size() > kMaxBytes) {
        error = "the file is larger than " + std::to_string(kMaxBytes >> 20) + " MB";
        errorPointer.clear();
        return nullptr;
    }
    Screen screen;
    if (!Json::sax_parse(text.begin(), text.end(), &screen)) {
        error = screen.error;
        errorPointer = screen.errorPointer;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    try {
        impl->json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // the screen above lets nothing through; kept as a net
        error = "malformed JSON at " + DescribeParseError(e.what());
        return nullptr;
    }
    impl->root = std::make_unique<JsonValue>(impl->json, "");
    return std::unique_ptr<JsonDocument>(new JsonDocument(std::move(impl)));
}

const engine::FieldReader& JsonDocument::root() const {
    return *impl_->root;
}

std::string JsonDocument::PointerToken(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const std::string& JsonDocument::PointerOf(const engine::FieldReader& value) {
    static const std::string kUnknown;
    const auto* json = dynamic_cast<const JsonValue*>(&value);
    return json ? json->pointer() : kUnknown;
}

}  // namespace scenes
