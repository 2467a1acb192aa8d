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

// nlohmann reports "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
// error ..."; authors need only the position and the last part.
std::string DescribeParseError(const std::string& what) {
    const size_t at = what.find("at line ");
    if (at == std::string::npos) return what;
    return what.substr(at + 3);
}

}  // namespace

struct JsonDocument::Impl {
    Json json;
    std::unique_ptr<JsonValue> root;
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::~JsonDocument() = default;

std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string& error) {
    auto impl = std::make_unique<Impl>();
    try {
        impl->json = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = DescribeParseError(e.what());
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
