// The content pack stands in for a file only while that file is as it was packed, and is then
// read and checked as its JSON would be.
#include "scenes/ContentPack.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

namespace fs = std::filesystem;

class ContentPackTest : public ContentTest {
  protected:
    ContentPackTest() {
        pack_ = root_.string() + ".pack";
        Write("templates/Arm.json",
              R"({"name": "Arm", "components": [{"type": "Limb", "fields": {"length": 2}}]})");
        Write("scenes/Level.json", R"({"objects": [{"name": "Holder",
            "components": [{"type": "Holder", "fields": {"label": "one"}}]}]})");
    }
    ~ContentPackTest() override { fs::remove(pack_); }

    std::unique_ptr<ContentPack> Pack() {
        std::string error;
        EXPECT_TRUE(ContentPack::Write(root_, pack_, error)) << error;
        return ContentPack::Open(pack_, root_);
    }
    // The arm's length as a load through `pack` reads it, or the load's messages.
    std::string ArmLength(const ContentPack* pack) {
        engine::Engine engine;
        Content content(registry_);
        const ContentError err = content.Load(engine, root_, pack);
        if (!err.ok()) return err.Text();
        return std::to_string(content.FindTemplate("Arm")->GetComponent<Limb>()->length);
    }
    // Rewrites a file with text of the same length and gives it back its old time, as if it had
    // not changed.
    void ReplaceUnseen(const std::string& file, const std::string& text) {
        const fs::file_time_type time = fs::last_write_time(root_ / file);
        Write(file, text);
        fs::last_write_time(root_ / file, time);
    }

    fs::path pack_;
};

TEST_F(ContentPackTest, AFileIsReadFromThePackOnlyWhileItIsAsPacked) {
    const auto pack = Pack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->size(), 2u);
    EXPECT_EQ(ArmLength(pack.get()), std::to_string(2.0f));

    // Same size and time: the pack's copy is the one read.
    const std::string arm =
        R"({"name": "Arm", "components": [{"type": "Limb", "fields": {"length": 3}}]})";
    ReplaceUnseen("templates/Arm.json", arm);
    EXPECT_EQ(ArmLength(pack.get()), std::to_string(2.0f));
    EXPECT_EQ(ArmLength(nullptr), std::to_string(3.0f));

    // A changed time, or a changed size, and the JSON is read.
    fs::last_write_time(
        root_ / "templates/Arm.json",
        fs::last_write_time(root_ / "templates/Arm.json") + std::chrono::seconds(1));
    EXPECT_EQ(ArmLength(pack.get()), std::to_string(3.0f));
    Write("templates/Arm.json",
          R"({"name": "Arm", "components": [{"type": "Limb", "fields": {"length": "long"}}]})");
    const std::string message = ArmLength(nullptr);
    EXPECT_NE(message.find("templates/Arm.json: /components/0/fields/length"), std::string::npos)
        << message;
    EXPECT_EQ(ArmLength(pack.get()), message);
}

TEST_F(ContentPackTest, ProblemsReadFromThePackAreTheJsonsOwn) {
    // A scene that parses but is wrong is packed and reported as from its JSON; one that does
    // not parse is left out and reported by the parser.
    Write("scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Limbo"}]}],
        "extra": 1})");
    Write("scenes/Broken.json", R"({"objects": [)");
    const auto pack = Pack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->size(), 3u);
    EXPECT_EQ(ArmLength(pack.get()), ArmLength(nullptr));
    EXPECT_NE(ArmLength(nullptr).find("scenes/Broken.json: : malformed JSON"), std::string::npos);
    EXPECT_NE(ArmLength(nullptr).find("scenes/Bad.json: /extra: unknown key"), std::string::npos);
}

TEST_F(ContentPackTest, APackOfAnotherFolderOrADamagedOneIsNotOpened) {
    ASSERT_TRUE(Pack());
    std::ifstream in(pack_, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 64u);
    EXPECT_FALSE(ContentPack::Open(pack_, root_ / "templates"));
    EXPECT_FALSE(ContentPack::Open(pack_.string() + ".missing", root_));
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string otherMagic = whole;
    otherMagic[0] = 'X';
    const Case cases[] = {
        {"empty", ""},
        {"another layout", otherMagic},
        {"cut in its index", whole.substr(0, 40)},
        {"cut in its last file", whole.substr(0, whole.size() - 1)},
    };
    for (const Case& c : cases) {
        std::ofstream(pack_, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(ContentPack::Open(pack_, root_)) << c.what;
    }
}

}  // namespace
}  // namespace scenes::test
