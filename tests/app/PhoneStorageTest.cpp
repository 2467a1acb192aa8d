// The phone's content copy: the shipped content/ read through SDL_RWops as an APK's assets would
// be, written to a folder, and loadable from there; a list naming a missing asset stops the copy.
#include "app/phone/PhoneStorage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#include "scenes/GameLoader.h"

namespace {

class PhoneStorageTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = (std::filesystem::temp_directory_path() / "chimera-phone-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir_.data()), nullptr);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir() const { return dir_; }

  private:
    std::string dir_;
};

TEST_F(PhoneStorageTest, TheShippedContentCopiedThroughRWopsLoads) {
    const std::filesystem::path root = scenes::DefaultContentDir();
    // The list the APK build writes beside the assets, with a phone's line ends.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    const std::filesystem::path list = dir() / app::ContentListAsset;
    {
        std::ofstream out(list, std::ios::binary);
        for (const std::string& f : files) out << f << "\r\n";
    }
    ASSERT_EQ(app::ReadAssetList(list.string()), files);

    const std::filesystem::path copy = dir() / "content";
    ASSERT_TRUE(app::CopyAssets(root.string(), files, copy));
    EXPECT_TRUE(scenes::CheckGameContent(copy).ok()) << scenes::CheckGameContent(copy).Text();
    // A second start finds the copy made and leaves it alone.
    std::filesystem::remove(copy / files.front());
    ASSERT_TRUE(app::CopyAssets(root.string(), files, copy));
    EXPECT_FALSE(std::filesystem::exists(copy / files.front()));
}

TEST_F(PhoneStorageTest, AMissingAssetStopsTheCopyAndIsLogged) {
    engine::LogCapture log;
    const std::string root = scenes::DefaultContentDir().string();
    EXPECT_FALSE(app::CopyAssets(root, {"build.json", "no/such.json"}, dir() / "content"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing asset " + root + "/no/such.json"));
    EXPECT_TRUE(app::ReadAssetList((dir() / "none").string()).empty());
}

}  // namespace
