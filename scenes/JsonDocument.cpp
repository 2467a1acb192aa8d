/*
 * Parses JSON text or MessagePack into a read-only tree that is read through engine::FieldReader.
 * Build checks the size and feeds the parser's events to DocumentBuilder, which appends nodes,
 * names and strings to the flat arrays of one Impl. Nodes refer to each other by index and to text
 * by place in the pool, so the arrays may grow and move while the tree is built. Container
 * children wait on a shared stack until their container closes. Both input formats take this path,
 * so they meet the same limits and the same treatment of repeated names.
 */
#include "scenes/JsonDocument.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

namespace scenes {
namespace {

// Only the parser's event interface is used: the document keeps its own compact tree.
using Json = nlohmann::ordered_json;

}  // namespace

// Means "none" for two kinds of index: a node's parent in `nodes` and an earlier member's place in
// the builder's `children_`.
constexpr uint32_t kNoNode = UINT32_MAX;

enum class JsonKind : uint8_t { Null, Bool, Integer, Float, String, Array, Object };

// The whole file as flat arrays: one node per value, each container's children side by side in
// `kids`, every string and member name in `pool`. A content file is read many times (scenes on
// every load) and lives as long as the game, so it is kept small and never copied.
struct JsonDocument::Impl {
    class Node;
    std::vector<Node> nodes;
    std::vector<uint32_t> kids;
    std::string pool;
};

class JsonDocument::Impl::Node final : public engine::FieldReader {
  public:
    Node(const Impl* doc, JsonKind kind) : doc_(doc), kind_(kind) {}

    bool IsNull() const override { return kind_ == JsonKind::Null; }
    bool IsBool() const override { return kind_ == JsonKind::Bool; }
    bool IsNumber() const override {
        return kind_ == JsonKind::Integer || kind_ == JsonKind::Float;
    }
    // A float with a whole value counts too: 3.0 and 1e2 are integers here, 2.5 is not.
    bool IsInteger() const override {
        if (kind_ == JsonKind::Integer) return true;
        return kind_ == JsonKind::Float && std::isfinite(number_) && number_ == std::floor(number_);
    }
    bool IsString() const override { return kind_ == JsonKind::String; }
    bool IsArray() const override { return kind_ == JsonKind::Array; }
    bool IsObject() const override { return kind_ == JsonKind::Object; }
    bool AsBool() const override { return kind_ == JsonKind::Bool && number_ != 0; }
    double AsNumber() const override { return IsNumber() ? number_ : 0.0; }
    std::string AsString() const override {
        return kind_ == JsonKind::String ? std::string(Text(first_, count_)) : std::string();
    }
    size_t Size() const override {
        return kind_ == JsonKind::Array || kind_ == JsonKind::Object ? count_ : 0;
    }
    // Throws for an object as well as for an index past the end, although Size also counts an
    // object's members; those are reached through Member and MemberNames.
    const FieldReader& At(size_t index) const override {
        if (kind_ != JsonKind::Array || index >= count_)
            throw std::out_of_range("no item " + std::to_string(index) + " in this value");
        // Two steps: first_ + index is a place in `kids`, and the entry there is the node's index.
        // Siblings need not be neighbours in `nodes`, since a nested container's contents come
        // between them.
        return doc_->nodes[doc_->kids[first_ + index]];
    }
    // A linear search by name. Null means either that the member is absent or that this value is
    // not an object; a member whose value is null still gives a node.
    const FieldReader* Member(std::string_view name) const override {
        if (kind_ != JsonKind::Object) return nullptr;
        for (uint32_t i = 0; i < count_; ++i) {
            const Node& member = doc_->nodes[doc_->kids[first_ + i]];
            if (member.key() == name) return &member;
        }
        return nullptr;
    }
    std::vector<std::string> MemberNames() const override {
        std::vector<std::string> out;
        if (kind_ != JsonKind::Object) return out;
        out.reserve(count_);
        for (uint32_t i = 0; i < count_; ++i)
            out.emplace_back(doc_->nodes[doc_->kids[first_ + i]].key());
        return out;
    }

    // Climbs from the value to the root and then writes the steps in reverse. The root itself
    // gives an empty string, which is the JSON pointer of the whole document.
    std::string Pointer() const {
        std::vector<const Node*> path;
        for (const Node* n = this; n->parent_ != kNoNode; n = &doc_->nodes[n->parent_])
            path.push_back(n);
        std::string out;
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            out += '/';
            const Node& n = **it;
            // The parent's kind decides how slot_ is read: as an index under an array, as the
            // place of a name under an object.
            if (doc_->nodes[n.parent_].kind_ == JsonKind::Array)
                out += std::to_string(n.slot_);
            else
                out += JsonDocument::PointerToken(n.key());
        }
        return out;
    }
    // Only for members of an object. In an array slot_ is the item's index, and substr throws when
    // that lies beyond the end of the pool.
    std::string_view key() const { return Text(slot_, keyLength_); }
    // Compares views into the pool, which spares the copies MemberNames would make. A value that
    // is not an object has no keys and passes.
    bool KeysWithin(const std::vector<std::string>& known) const {
        if (kind_ != JsonKind::Object) return true;
        for (uint32_t i = 0; i < count_; ++i) {
            const std::string_view k = doc_->nodes[doc_->kids[first_ + i]].key();
            if (std::find(known.begin(), known.end(), k) == known.end()) return false;
        }
        return true;
    }

  private:
    // This names a class directly in namespace scenes, so moving DocumentBuilder into an unnamed
    // namespace would cut off its access to the fields below.
    friend class DocumentBuilder;
    // The view is good only while the pool stays put: adding text during the build can move it,
    // and it ends with the document.
    std::string_view Text(uint32_t at, uint32_t length) const {
        return std::string_view(doc_->pool).substr(at, length);
    }

    // Each node keeps the address of its Impl, so an Impl must not be moved once it has nodes.
    // JsonDocument holds it by unique_ptr, which keeps that address fixed.
    const Impl* doc_;
    double number_ = 0;          // numbers; bools as 0 or 1
    uint32_t parent_ = kNoNode;  // the container holding it; kNoNode for the root
    uint32_t slot_ = 0;          // in an array: its index; in an object: its name's place in `pool`
    uint32_t keyLength_ = 0;
    uint32_t first_ = 0;  // strings: place in `pool`; arrays and objects: first child in `kids`
    uint32_t count_ = 0;  // strings: length; arrays and objects: children
    JsonKind kind_;
};

namespace {
using Node = JsonDocument::Impl::Node;
}

// Builds the tree in one pass over the text, and bounds nesting before anything recurses over
// it, reporting every problem with the pointer of the value it is in.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
  public:
    explicit DocumentBuilder(JsonDocument::Impl& doc) : doc_(doc) {}

    std::string error;
    // Stays empty for malformed input, where the message gives the position instead.
    std::string errorPointer;

    bool null() override { return Scalar(JsonKind::Null, 0); }
    bool boolean(bool b) override { return Scalar(JsonKind::Bool, b ? 1 : 0); }
    // Integers are kept as doubles, exact up to 2^53: 9007199254740993 is stored as
    // 9007199254740992.
    bool number_integer(number_integer_t n) override {
        return Scalar(JsonKind::Integer, static_cast<double>(n));
    }
    bool number_unsigned(number_unsigned_t n) override {
        return Scalar(JsonKind::Integer, static_cast<double>(n));
    }
    bool number_float(number_float_t n, const string_t&) override {
        return Scalar(JsonKind::Float, n);
    }
    bool string(string_t& s) override {
        Node& node = doc_.nodes[Add(JsonKind::String)];
        // Read after Add, which may first put the member's name in the pool. For "hp": "low" on an
        // empty pool the name takes places 0 and 1 and the text starts at 2.
        node.first_ = static_cast<uint32_t>(doc_.pool.size());
        node.count_ = static_cast<uint32_t>(s.size());
        doc_.pool += s;
        return Value();
    }
    // JSON text has no binary values; one in MessagePack becomes null.
    bool binary(binary_t&) override { return Scalar(JsonKind::Null, 0); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& name) override {
        Level& level = open_.back();
        level.key = name;
        // A name given twice keeps its first place and its last value, as a parsed tree does.
        level.replace = kNoNode;
        // Looks only at the innermost open object's members, which lie at the end of children_
        // from firstChild on.
        for (size_t i = level.firstChild; i < children_.size(); ++i)
            if (doc_.nodes[children_[i]].key() == name) level.replace = static_cast<uint32_t>(i);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // Returning false ends the parse, and Build then hands the error on.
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
    // One container that is open, outermost first in open_. Its firstChild marks where its own
    // children begin in children_.
    struct Level {
        uint32_t node;
        bool array;
        size_t next = 0;  // arrays: index of the next item
        std::string key;  // objects: the member being read
        size_t firstChild = 0;
        uint32_t replace = kNoNode;  // objects: the place of an earlier member of the same name
    };

    // The pointer of the value about to be read.
    std::string Pointer() const {
        std::string out;
        for (const Level& l : open_) {
            out += '/';
            out += l.array ? std::to_string(l.next) : JsonDocument::PointerToken(l.key);
        }
        return out;
    }
    // Appends a node and links it to the innermost open container; the root has none to link to.
    // It returns an index because a reference would not survive the next growth of `nodes`.
    uint32_t Add(JsonKind kind) {
        const auto index = static_cast<uint32_t>(doc_.nodes.size());
        doc_.nodes.emplace_back(&doc_, kind);
        if (open_.empty()) return index;
        Level& level = open_.back();
        Node& node = doc_.nodes.back();
        node.parent_ = level.node;
        if (level.array) {
            node.slot_ = static_cast<uint32_t>(level.next);
        } else {
            node.slot_ = static_cast<uint32_t>(doc_.pool.size());
            node.keyLength_ = static_cast<uint32_t>(level.key.size());
            doc_.pool += level.key;
        }
        // In {"a":1,"b":2,"a":3} the third value takes the first one's place in children_, so the
        // members read a = 3, b = 2. The node of the first value stays in `nodes`, but no
        // container lists it.
        if (level.replace != kNoNode) {
            children_[level.replace] = index;
            level.replace = kNoNode;
        } else {
            children_.push_back(index);
        }
        return index;
    }
    bool Scalar(JsonKind kind, double number) {
        doc_.nodes[Add(kind)].number_ = number;
        return Value();
    }
    // Runs after a value is complete, so that while an item is being read, `next` still holds its
    // own index for Pointer.
    bool Value() {
        if (!open_.empty() && open_.back().array) ++open_.back().next;
        return true;
    }
    bool Open(bool array) {
        // Checked before the container is added, while Pointer still describes the value that is
        // refused.
        if (open_.size() >= JsonDocument::kMaxDepth) {
            errorPointer = Pointer();
            error = "nested deeper than " + std::to_string(JsonDocument::kMaxDepth) +
                    " arrays and objects";
            return false;
        }
        const uint32_t node = Add(array ? JsonKind::Array : JsonKind::Object);
        // children_.size() is taken after Add has listed this container under its parent; taken
        // earlier, the container would count itself as its first child.
        open_.push_back({node, array, 0, {}, children_.size(), kNoNode});
        return true;
    }
    // Moves the container's children from the stack to one run in `kids`. For [[1],2] the nodes
    // are outer 0, inner 1, then 2 and 3 for the numbers. The inner array closes first and `kids`
    // is [2]; the outer one adds 1 and 3, giving [2, 1, 3] with first_ 1 and count_ 2, so its item
    // 1 is kids[2], node 3.
    bool Close() {
        const Level& level = open_.back();
        Node& node = doc_.nodes[level.node];
        node.first_ = static_cast<uint32_t>(doc_.kids.size());
        node.count_ = static_cast<uint32_t>(children_.size() - level.firstChild);
        doc_.kids.insert(doc_.kids.end(),
                         children_.begin() + static_cast<ptrdiff_t>(level.firstChild),
                         children_.end());
        children_.resize(level.firstChild);
        // `level` refers into open_, so it must not be used after this. Value comes last so that
        // it advances the parent's index, not the closed container's.
        open_.pop_back();
        return Value();
    }
    static std::string Tail(const std::string& what);

    JsonDocument::Impl& doc_;
    std::vector<Level> open_;
    std::vector<uint32_t> children_;  // of every open container, innermost last
};

namespace {

// nlohmann reports "[json.exception.parse_error.101] parse error at line 3, column 5: syntax
// error ..."; authors need only the position and the last part.
std::string DescribeParseError(const std::string& what) {
    const size_t at = what.find("at line ");
    if (at == std::string::npos) return what;
    return what.substr(at + 3);
}

}  // namespace

std::string DocumentBuilder::Tail(const std::string& what) {
    if (what.find("at line ") != std::string::npos) return DescribeParseError(what);
    // Messages without a line number lose only their bracketed exception name.
    const size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting the Impl needs its full definition, which only this file has.
JsonDocument::~JsonDocument() = default;

namespace {

std::unique_ptr<JsonDocument::Impl> Build(std::string_view in,
                                          nlohmann::detail::input_format_t format,
                                          std::string& error, std::string& errorPointer) {
    // Refused by size before anything is parsed or allocated for the tree.
    if (in.size() > JsonDocument::kMaxBytes) {
        error = "the file is larger than " + std::to_string(JsonDocument::kMaxBytes >> 20) + " MB";
        errorPointer.clear();
        return nullptr;
    }
    auto impl = std::make_unique<JsonDocument::Impl>();
    DocumentBuilder builder(*impl);
    if (!Json::sax_parse(in.begin(), in.end(), &builder, format) || impl->nodes.empty()) {
        error = builder.error;
        errorPointer = builder.errorPointer;
        return nullptr;
    }
    // The tree is final now, so spare capacity can go. Moving the nodes is harmless because they
    // link by index.
    impl->nodes.shrink_to_fit();
    impl->kids.shrink_to_fit();
    impl->pool.shrink_to_fit();
    return impl;
}

}  // namespace

// Null on failure, with the reason in `error`; on success neither string is touched.
std::unique_ptr<JsonDocument> JsonDocument::Parse(std::string_view text, std::string& error,
                                                  std::string& errorPointer) {
    auto impl = Build(text, nlohmann::detail::input_format_t::json, error, errorPointer);
    return impl ? std::unique_ptr<JsonDocument>(new JsonDocument(std::move(impl))) : nullptr;
}

std::unique_ptr<JsonDocument> JsonDocument::ParsePacked(std::string_view bytes, std::string& error,
                                                        std::string& errorPointer) {
    auto impl = Build(bytes, nlohmann::detail::input_format_t::msgpack, error, errorPointer);
    return impl ? std::unique_ptr<JsonDocument>(new JsonDocument(std::move(impl))) : nullptr;
}

const engine::FieldReader& JsonDocument::root() const {
    // The outermost value is added first and so is node 0; Build refuses a result without nodes.
    return impl_->nodes.front();
}

// Escapes one character at a time, so a "~" it writes is not escaped again: "a/b~c" becomes
// "a~1b~0c".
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

bool JsonDocument::KeysWithin(const engine::FieldReader& value,
                              const std::vector<std::string>& known) {
    // A reader of another class goes through the copied names below, with the same result.
    if (const auto* node = dynamic_cast<const Node*>(&value)) return node->KeysWithin(known);
    for (const std::string& key : value.MemberNames())
        if (std::find(known.begin(), known.end(), key) == known.end()) return false;
    return true;
}

// Empty both for the root and for a reader that is not from a JsonDocument, so a caller cannot
// tell the two apart.
std::string JsonDocument::PointerOf(const engine::FieldReader& value) {
    const auto* node = dynamic_cast<const Node*>(&value);
    return node ? node->Pointer() : std::string();
}

}  // namespace scenes
