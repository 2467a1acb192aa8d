#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/device/LocalNotifications.h"
#include "platform/prefs/DataFolder.h"
#include "platform/time/UtcClock.h"
#include "tests/support/ShippedSession.h"

namespace {

using engine::LocalNotifications;

// The shipped game starts its reminders with the app: sent to the background in a level it holds
// the three shipped reminders (a day, three days, a week), and the data folder shows them.
TEST(RemindersOnShippedContent, TheBackgroundHoldsTheShippedRemindersAndTheFileShowsThem) {
    testing_support::ShippedSession session(2);
    ASSERT_TRUE(session.started());
    session.engine().RunSeconds(2);
    session.engine().SetApplicationPaused(true);
    const int64_t now = engine::UtcClock::NowSeconds();
    const auto& pending = LocalNotifications::Current().pending();
    ASSERT_EQ(pending.size(), 3u);
    const int64_t days[] = {1, 3, 7};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(pending[i].fireTime, now + days[i] * 86400);

    LocalNotifications::Current().Flush();
    std::ifstream in(engine::DataFolder::Path() / LocalNotifications::FileName);
    const nlohmann::json doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["pending"].size(), 3u);
    EXPECT_EQ(doc["channel"]["id"], "game.notifications");

    session.engine().SetApplicationPaused(false);
    EXPECT_TRUE(LocalNotifications::Current().pending().empty());
}

}  // namespace
