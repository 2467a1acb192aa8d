#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/device/LocalNotifications.h"
#include "platform/log/Log.h"
#include "platform/prefs/TempFolder.h"
#include "platform/time/UtcClock.h"

namespace {

using engine::LocalNotification;
using engine::LocalNotifications;
using engine::UtcClock;

// The file is written off the frame; Flush waits for it.
nlohmann::json ReadFile(const std::filesystem::path& file) {
    LocalNotifications::Current().Flush();
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Due notifications move to the displayed list as the UTC clock passes them, and the file in the
// data folder always holds the lists as they are, without a leftover temporary beside it.
TEST(LocalNotifications, DueOnesAreDisplayedAndTheFileFollowsEveryChange) {
    engine::testing::TempFolder folder;
    engine::Engine e;
    auto& store = LocalNotifications::Current();
    store.WriteTo(folder.path());
    store.RegisterChannel({"game.notifications", "Game Notifications", "About the game"});
    const int64_t now = UtcClock::NowSeconds();
    store.Schedule({"Soon", "in two seconds", "game.notifications", now + 2, "icon_0", "icon_1"});
    store.Schedule({"Later", "in a day", "game.notifications", now + 86400, "icon_0", "icon_1"});

    e.RunSeconds(1);
    EXPECT_EQ(store.pending().size(), 2u);
    EXPECT_TRUE(store.displayed().empty());
    e.RunSeconds(1.5);
    ASSERT_EQ(store.displayed().size(), 1u);
    EXPECT_EQ(store.displayed()[0].title, "Soon");
    ASSERT_EQ(store.pending().size(), 1u);

    const nlohmann::json doc = ReadFile(folder.path() / "notifications.json");
    EXPECT_EQ(doc["channel"]["id"], "game.notifications");
    ASSERT_EQ(doc["pending"].size(), 1u);
    EXPECT_EQ(doc["pending"][0]["title"], "Later");
    EXPECT_EQ(doc["pending"][0]["fireTime"], "2027-01-02T00:00:00.000Z");
    EXPECT_EQ(doc["pending"][0]["largeIcon"], "icon_1");
    EXPECT_EQ(doc["displayed"][0]["title"], "Soon");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "notifications.json.tmp"));

    store.CancelAllScheduled();
    store.DismissAllDisplayed();
    const nlohmann::json empty = ReadFile(folder.path() / "notifications.json");
    EXPECT_TRUE(empty["pending"].empty());
    EXPECT_TRUE(empty["displayed"].empty());
}

TEST(LocalNotifications, AFolderThatCannotBeWrittenLeavesTheStoreInMemory) {
    engine::Engine e;
    engine::LogCapture log;
    auto& store = LocalNotifications::Current();
    store.WriteTo("/nonexistent/chimera/folder");
    store.Schedule({"Soon", "", "g", UtcClock::NowSeconds() + 1, "", ""});
    store.Flush();
    store.Schedule({"Later", "", "g", UtcClock::NowSeconds() + 60, "", ""});
    e.RunSeconds(0.1);
    EXPECT_EQ(store.pending().size(), 2u);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace

namespace {

// Changes made under a batch reach the file together when the outermost batch closes; until then
// the file keeps the last written lists.
TEST(LocalNotifications, ABatchWritesTheFileOnceItsOutermostScopeCloses) {
    engine::testing::TempFolder folder;
    engine::Engine e;
    auto& store = LocalNotifications::Current();
    store.WriteTo(folder.path());
    const auto file = folder.path() / "notifications.json";
    const int64_t now = UtcClock::NowSeconds();
    store.Schedule({"Old", "kept until the batch closes", "g", now + 600, "a", "b"});
    {
        LocalNotifications::Batch outer(store);
        store.CancelAllScheduled();
        {
            LocalNotifications::Batch inner(store);
            store.Schedule({"New", "one", "g", now + 60, "a", "b"});
        }
        store.Schedule({"Newer", "two", "g", now + 120, "a", "b"});
        const nlohmann::json held = ReadFile(file);
        ASSERT_EQ(held["pending"].size(), 1u);
        EXPECT_EQ(held["pending"][0]["title"], "Old");
    }
    const nlohmann::json doc = ReadFile(file);
    ASSERT_EQ(doc["pending"].size(), 2u);
    EXPECT_EQ(doc["pending"][0]["title"], "New");
    EXPECT_EQ(doc["pending"][1]["title"], "Newer");
    EXPECT_EQ(doc.dump(2) + "\n", store.ToJson());

    // Without a batch every change is written straight away again.
    store.CancelAllScheduled();
    EXPECT_TRUE(ReadFile(file)["pending"].empty());
}

}  // namespace
