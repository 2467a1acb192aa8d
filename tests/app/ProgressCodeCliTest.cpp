// `chimera prefs export` and `prefs import CODE` on data folders: the code printed by one
// restores the progress in another, a mistyped code exits 2 and touches nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Tools.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// Runs the export and import commands in-process on folders under one temporary root that is
// unique to each test. A test fills a store or leaves its folder absent, captures what a command
// prints, then checks the exit code and what is on disk. PlayerPrefs is shared static state, so a
// store is closed before a command is pointed at another folder.
class ProgressCodeCliTest : public ::testing::Test {
  protected:
    ProgressCodeCliTest() {
        // Two random draws keep concurrent runs out of each other's folders. The root is only
        // named here, not created.
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() /
                ("chimera-code-cli-" + std::to_string(rd()) + std::to_string(rd()));
    }
    ~ProgressCodeCliTest() override {
        // Close the store before its folder is deleted. The error_code overload below keeps a
        // failed removal from throwing out of the destructor.
        PlayerPrefs::Close();
        engine::DataFolder::ClearOverride();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Only joins the path, so a test can check whether a command created the folder.
    std::filesystem::path Folder(const char* name) const { return root_ / name; }
    static app::Options On(const std::filesystem::path& folder, std::vector<std::string> command) {
        app::Options o;
        o.dataDir = folder.string();
        o.command = std::move(command);
        return o;
    }
    static void Store(const std::filesystem::path& folder, const std::function<void()>& write) {
        std::filesystem::create_directories(folder);
        PlayerPrefs::Open(folder / PlayerPrefs::FileName);
        write();
        PlayerPrefs::Save();
        PlayerPrefs::Close();
    }

  private:
    std::filesystem::path root_;
};

TEST_F(ProgressCodeCliTest, TheExportedCodeRestoresTheProgressElsewhere) {
    Store(Folder("old"), [] {
        PlayerPrefs::SetInt("Level", 23);
        PlayerPrefs::SetInt("LevelShow", 23);
        PlayerPrefs::SetInt("MechaTrexLegs_Unlocked", 1);
        PlayerPrefs::SetString("MechaSharkBody_sibling_", "Bear");
        // A usage count belongs to the device: it is the one key of these five left out of the
        // code, hence the 4 restored keys expected below.
        PlayerPrefs::SetInt("Tiger Head_UsedCount", 9);
    });
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunPrefsExport(On(Folder("old"), {"prefs", "export"})), 0);
    std::string code = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(code.empty());
    code.pop_back();  // the line's end

    testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunPrefsImport(On(Folder("new"), {"prefs", "import", code})), 0);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("restored 4 progress keys (now at level 23): "), std::string::npos) << said;

    // The fallbacks (1, 0 and empty) differ from the stored values, so a key that was not restored
    // fails the check.
    PlayerPrefs::Open(Folder("new") / PlayerPrefs::FileName);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 23);
    EXPECT_EQ(PlayerPrefs::GetInt("MechaTrexLegs_Unlocked", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("MechaSharkBody_sibling_", ""), "Bear");
    EXPECT_FALSE(PlayerPrefs::HasKey("Tiger Head_UsedCount")) << "this device's key travelled";
}

TEST_F(ProgressCodeCliTest, AMistypedCodeExitsWith2AndTouchesNothing) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunPrefsExport(On(Folder("none"), {"prefs", "export"})), 0);
    std::string code = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(std::filesystem::exists(Folder("none"))) << "export made a folder";
    code.pop_back();
    // Swapping to B when the first character is already A guarantees that the code really changes.
    code[0] = code[0] == 'A' ? 'B' : 'A';

    testing::internal::CaptureStderr();
    EXPECT_EQ(app::RunPrefsImport(On(Folder("kept"), {"prefs", "import", code})), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("typo"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Folder("kept"))) << "a refused code made a store";
}

}  // namespace
