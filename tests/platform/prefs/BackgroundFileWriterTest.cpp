#include "platform/prefs/BackgroundFileWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/prefs/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Many texts handed over in a row end with the newest in each file and no temporary beside it;
// a file that can't be replaced is reported once, by name, and the other files still get theirs.
TEST(BackgroundFileWriter, TheNewestTextWinsAndAFailureIsReportedOnce) {
    engine::testing::TempFolder folder;
    const auto a = folder.path() / "a.json", b = folder.path() / "b.json";
    const auto blocked = folder.path() / "missing" / "c.json";
    {
        engine::BackgroundFileWriter writer;
        for (int i = 0; i < 200; ++i) {
            writer.Write(a, "a" + std::to_string(i));
            if (i % 3 == 0) writer.Write(b, "b" + std::to_string(i));
            if (i % 50 == 0) writer.Write(blocked, "never");
        }
        writer.Flush();
        EXPECT_EQ(Read(a), "a199");
        EXPECT_EQ(Read(b), "b198");
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "a.json.tmp"));
        const std::string failure = writer.TakeFailure();
        EXPECT_NE(failure.find("c.json"), std::string::npos) << failure;
        EXPECT_EQ(writer.TakeFailure(), "");
        // What is handed over last is written before the writer goes away.
        writer.Write(a, "last");
    }
    EXPECT_EQ(Read(a), "last");
}

}  // namespace
