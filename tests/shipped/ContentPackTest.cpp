// The shipped content as the game reads it at start: from the pack this build made of content/,
// which must say exactly what the JSON says.
#include "scenes/ContentPack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "scenes/Content.h"
#include "scenes/GameLoader.h"
#include "scenes/JsonDocument.h"

namespace {

namespace fs = std::filesystem;

// Every difference between two trees, by pointer.
void ExpectSame(const engine::FieldReader& a, const engine::FieldReader& b,
                const std::string& where) {
    // Names the file and the node's place in its tree, so a failure message points at the exact
    // value.
    const std::string at = where + scenes::JsonDocument::PointerOf(a);
    // A failed ASSERT leaves only this call. The caller's loop goes on with the next sibling, so
    // one run reports differences in several branches, but nothing below a differing node is
    // compared.
    ASSERT_EQ(scenes::JsonDocument::PointerOf(a), scenes::JsonDocument::PointerOf(b)) << where;
    ASSERT_EQ(a.IsNull(), b.IsNull()) << at;
    ASSERT_EQ(a.IsBool(), b.IsBool()) << at;
    ASSERT_EQ(a.IsNumber(), b.IsNumber()) << at;
    ASSERT_EQ(a.IsInteger(), b.IsInteger()) << at;
    ASSERT_EQ(a.IsString(), b.IsString()) << at;
    ASSERT_EQ(a.IsArray(), b.IsArray()) << at;
    ASSERT_EQ(a.IsObject(), b.IsObject()) << at;
    // The value getters run on every node, whatever its kind, so both readers must also agree on
    // what they return for a kind that doesn't match.
    ASSERT_EQ(a.AsBool(), b.AsBool()) << at;
    ASSERT_EQ(a.AsNumber(), b.AsNumber()) << at;  // bit for bit, floats included
    ASSERT_EQ(a.AsString(), b.AsString()) << at;
    // Equal sizes keep b.At(i) in range in the loop below, which counts by a alone.
    ASSERT_EQ(a.Size(), b.Size()) << at;
    if (a.IsArray())
        for (size_t i = 0; i < a.Size(); ++i) ExpectSame(a.At(i), b.At(i), where);
    if (a.IsObject()) {
        // Must come before the descent: b.Member(name) is dereferenced unchecked for names taken
        // from a.
        ASSERT_EQ(a.MemberNames(), b.MemberNames()) << at;
        for (const std::string& name : a.MemberNames())
            ExpectSame(*a.Member(name), *b.Member(name), where);
    }
}

TEST(ShippedContentPack, EveryShippedFileReadsFromTheBuildsPackAsFromItsJson) {
    const fs::path root = scenes::DefaultContentDir();
    const auto pack = scenes::ContentPack::Open(scenes::DefaultContentPack(), root);
    ASSERT_TRUE(pack) << "no pack of " << root << " at " << scenes::DefaultContentPack();
    size_t files = 0;
    for (const char* folder : {"materials", "templates", "scenes"})
        for (const fs::path& path : scenes::ContentJsonFiles(root / folder)) {
            ++files;
            // The key is relative to the content root with forward slashes on every platform, such
            // as "scenes/x.json".
            const std::string file = path.lexically_relative(root).generic_string();
            const std::string_view packed = pack->Find(file, path);
            ASSERT_FALSE(packed.empty()) << file << " is not in the pack as it is now";
            // Binary mode keeps line endings as they are on disk.
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            std::string error, pointer;
            const auto json = scenes::JsonDocument::Parse(text.str(), error, pointer);
            const auto fromPack = scenes::JsonDocument::ParsePacked(packed, error, pointer);
            ASSERT_TRUE(json && fromPack) << file << ": " << error;
            ExpectSame(json->root(), fromPack->root(), file + ": ");
        }
    // Each file was found above, so an equal count also rules out leftover entries, such as one
    // for a deleted JSON file.
    EXPECT_EQ(pack->size(), files);

    engine::Engine engine;
    scenes::GameContent game;
    const scenes::ContentError err = game.Load(engine, root, pack.get());
    EXPECT_TRUE(err.ok()) << err.Text();
    EXPECT_EQ(game.buildOrder().front(), "Startup");
}

}  // namespace
