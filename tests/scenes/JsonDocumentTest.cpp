// Reading content values back from a parsed file: every kind of value, the pointers problems are
// reported at, and the text a file is refused for.
#include "scenes/JsonDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace scenes::test {
namespace {

// A failed parse is recorded but does not stop the test, since a fatal assertion cannot be used in
// a function that returns a value. The result may be null, so callers assert on it before using
// it.
std::unique_ptr<JsonDocument> ParseOk(const std::string& text) {
    std::string error, pointer;
    auto doc = JsonDocument::Parse(text, error, pointer);
    EXPECT_TRUE(doc) << text << ": " << error;
    return doc;
}

// Follows a path of member names and array indices ("a", "2", ...) from the root.
const engine::FieldReader& Walk(const JsonDocument& doc, std::initializer_list<const char*> path) {
    // A pointer, because a reference could not be moved on to the next value.
    const engine::FieldReader* at = &doc.root();
    for (const char* step : path) {
        // The kind of the current value decides how a step is read: "0" is an index inside an
        // array but a member name inside an object.
        if (at->IsArray())
            at = &at->At(std::stoul(step));
        else
            at = at->Member(step);
        // Throwing names the missing step and fails the test, where going on would dereference
        // null. A bad array index already throws from At.
        if (!at) throw std::runtime_error(std::string("no ") + step);
    }
    return *at;
}

// The names "a/b" and "t~x" hold the two characters that JSON Pointer escapes. Lookups use the raw
// names, while PointerOf must write "/" as "~1" and "~" as "~0", giving "/a~1b/t~0x".
TEST(JsonDocumentTest, ValuesReadBackWithTheirKindsAndPointers) {
    const auto doc = ParseOk(R"({
        "name": "Claw", "a/b": {"t~x": [10, -3, 2.0, 2.5, 18446744073709551615, 1e300]},
        "flags": [true, false, null], "empty": {}, "none": [], "text": "h\u00e9 \"q\"",
        "nested": [[{"deep": [0, {"x": "y"}]}]]})");
    ASSERT_TRUE(doc);
    const engine::FieldReader& root = doc->root();
    // Names come back in file order and not sorted, so "name" stands before "a/b".
    EXPECT_EQ(root.MemberNames(), (std::vector<std::string>{"name", "a/b", "flags", "empty", "none",
                                                            "text", "nested"}));
    EXPECT_EQ(root.Size(), 7u);
    EXPECT_EQ(root.Member("name")->AsString(), "Claw");
    EXPECT_EQ(root.Member("text")->AsString(), "h\xc3\xa9 \"q\"");
    EXPECT_EQ(root.Member("missing"), nullptr);

    struct NumberCase {
        size_t index;
        double value;
        bool integer;
    };
    const engine::FieldReader& numbers = Walk(*doc, {"a/b", "t~x"});
    // Being an integer depends on the value and not on the spelling: 2.0 and 1e300 have no
    // fraction and count, 2.5 does not. 18446744073709551615 is 2^64 - 1, which a double rounds to
    // 2^64, so the expected literal is rounded in the same way.
    for (const NumberCase& c :
         {NumberCase{0, 10, true}, NumberCase{1, -3, true}, NumberCase{2, 2.0, true},
          NumberCase{3, 2.5, false}, NumberCase{4, 18446744073709551615.0, true},
          NumberCase{5, 1e300, true}}) {
        const engine::FieldReader& n = numbers.At(c.index);
        EXPECT_TRUE(n.IsNumber()) << c.index;
        EXPECT_EQ(n.IsInteger(), c.integer) << c.index;
        EXPECT_DOUBLE_EQ(n.AsNumber(), c.value) << c.index;
        EXPECT_FALSE(n.IsString() || n.IsBool() || n.IsArray() || n.IsObject()) << c.index;
        EXPECT_EQ(JsonDocument::PointerOf(n), "/a~1b/t~0x/" + std::to_string(c.index));
    }
    // The array holds six items, so index 6 is the first one past its end.
    EXPECT_THROW(numbers.At(6), std::out_of_range);

    const engine::FieldReader& flags = *root.Member("flags");
    EXPECT_TRUE(flags.At(0).IsBool() && flags.At(0).AsBool());
    EXPECT_TRUE(flags.At(1).IsBool() && !flags.At(1).AsBool());
    EXPECT_TRUE(flags.At(2).IsNull());
    // A value asked for as another kind reads as that kind's empty value.
    EXPECT_EQ(flags.At(0).AsNumber(), 0.0);
    EXPECT_EQ(flags.At(0).AsString(), "");
    EXPECT_FALSE(root.Member("name")->AsBool());
    EXPECT_EQ(root.Member("name")->Size(), 0u);
    EXPECT_EQ(root.Member("name")->Member("x"), nullptr);
    EXPECT_THROW(root.Member("name")->At(0), std::out_of_range);
    EXPECT_THROW(root.At(0), std::out_of_range);  // an object's members are not items

    EXPECT_TRUE(root.Member("empty")->IsObject());
    EXPECT_EQ(root.Member("empty")->Size(), 0u);
    EXPECT_TRUE(root.Member("empty")->MemberNames().empty());
    EXPECT_TRUE(root.Member("none")->IsArray());
    EXPECT_EQ(root.Member("none")->Size(), 0u);

    // The digits in this path are array indices, because the values they apply to are arrays. The
    // root's own pointer, checked last, has no steps at all.
    const engine::FieldReader& x = Walk(*doc, {"nested", "0", "0", "deep", "1", "x"});
    EXPECT_EQ(x.AsString(), "y");
    EXPECT_EQ(JsonDocument::PointerOf(x), "/nested/0/0/deep/1/x");
    EXPECT_EQ(JsonDocument::PointerOf(root), "");
}

// The two values differ in kind, a number and then an array, so asking for an array shows which
// one was kept. The pointer "/a/1" leads into the later value, although "a" still stands before
// "b".
TEST(JsonDocumentTest, ANameGivenTwiceKeepsItsFirstPlaceAndItsLastValue) {
    const auto doc = ParseOk(R"({"a": 1, "b": {"x": 1}, "a": [2, 3], "c": 4})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->root().MemberNames(), (std::vector<std::string>{"a", "b", "c"}));
    const engine::FieldReader& a = *doc->root().Member("a");
    ASSERT_TRUE(a.IsArray());
    EXPECT_EQ(a.At(1).AsNumber(), 3);
    EXPECT_EQ(JsonDocument::PointerOf(a.At(1)), "/a/1");
}

// Broken syntax is located by line and column with no pointer, while a value that is well-formed
// but refused is located by its pointer.
TEST(JsonDocumentTest, RefusedTextSaysWhyAndWhere) {
    std::string deep;
    // The brackets are never closed. The reason is still the depth, so the limit has to act while
    // the text is being read, before its end shows that the closers are missing.
    for (int i = 0; i < 70; ++i) deep += "[";
    struct Case {
        std::string text;
        std::string error;  // the start of the reason
        std::string pointer;
    };
    // In the first text the twelfth character is the trailing comma, so the error is at the
    // bracket in column 13. In the third, 1e400 is beyond the largest double, about 1.8e308, and
    // the name "b~/" becomes "b~0~1" in the pointer.
    const Case cases[] = {
        {R"({"a": [1, 2,]})", "malformed JSON at line 1, column 13", ""},
        {"", "malformed JSON at line 1, column 1", ""},
        {R"({"a": {"b~/": [0, 1e400]}})", "number out of range", "/a/b~0~1/1"},
        {R"({"k": )" + deep, "nested deeper than 64 arrays and objects",
         "/k/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
    };
    for (const Case& c : cases) {
        std::string error, pointer;
        EXPECT_FALSE(JsonDocument::Parse(c.text, error, pointer)) << c.text;
        // rfind with position 0 can match at the very start only, so this is a prefix test and the
        // reason may go on with more detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(pointer, c.pointer) << c.text;
    }
}

}  // namespace
}  // namespace scenes::test
