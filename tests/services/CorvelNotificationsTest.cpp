/*
 * Drives the reminders on the engine's simulated time and checks what reaches the store of local
 * notifications. The fixture puts the settings into the template scene, calls Init and runs one
 * frame, after which the list is scheduled. Pausing the app leaves one pending reminder per entry
 * and resuming clears the list, while the running game rebuilds it every 15 seconds. The tests at
 * the end call the delay and text functions directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/LocalNotifications.h"
#include "platform/log/Log.h"
#include "platform/time/UtcClock.h"
#include "services/CorvelNotifications.h"
#include "services/CorvelNotificationsBehaviour.h"

namespace Corvel::Notifications {
namespace {

using engine::LocalNotifications;
using engine::UtcClock;

// Title and body must match within one entry, so a title combined with the body of another pair is
// refused. Which pair was picked is left open.
bool IsOneOfThePairs(const engine::LocalNotification& n) {
    for (const ReminderText& t : kReminderTexts)
        if (n.title == t.title && n.body == t.body) return true;
    return false;
}

// The settings template the reminders load, then the reminders started as the app starts them.
class RemindersTest : public ::testing::Test {
  protected:
    // The settings must be in the template scene before Init, which looks for them. The single
    // step then lets the reminders start, and the rebuild test relies on a filled list right after
    // this call.
    void Start(std::vector<NotificationData> entries) {
        engine::GameObject* settings =
            engine::GameObject::CreateRoot(engine_.templates(), "CorvelNotificationsSettings");
        settings->AddComponent<NotificationsConfig>()->notifications = std::move(entries);
        CorvelNotifications::Init();
        engine_.Step();
    }
    const LocalNotifications& store() { return LocalNotifications::Current(); }

    engine::Engine engine_;
};

TEST_F(RemindersTest, PausingSchedulesOneOfTheFivePairsPerEntryAtItsDelay) {
    // The first entry brings its own texts and icons, the second none, and both must end up with
    // one of the built-in pairs and the fixed icons.
    Start({{"Own title", "Own body", TimeType::Hours, 24, "own_small", "own_big"},
           {"", "", TimeType::Minutes, 90, "", ""}});
    // Three seconds pass before the pause, so a fire time counted from the start would be 3 s too
    // early.
    engine_.RunSeconds(3);
    engine_.SetApplicationPaused(true);
    const int64_t now = UtcClock::NowSeconds();
    ASSERT_EQ(store().pending().size(), 2u);
    const int64_t delays[] = {24 * 3600, 90 * 60};
    for (size_t i = 0; i < 2; ++i) {
        const engine::LocalNotification& n = store().pending()[i];
        EXPECT_EQ(n.fireTime, now + delays[i]);
        EXPECT_TRUE(IsOneOfThePairs(n)) << n.title;
        EXPECT_EQ(n.group, "game.notifications");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
    }
    EXPECT_EQ(store().channel().name, "Game Notifications");
    EXPECT_EQ(store().channel().description, "Notifications related to the game");
    // The reminders' object has to sit in the persistent scene, so that loading another scene does
    // not end it.
    EXPECT_EQ(engine::GameObject::Find("CorvelNotifications")->scene(), &engine_.persistentScene());

    engine_.SetApplicationPaused(false);
    EXPECT_TRUE(store().pending().empty());
    EXPECT_TRUE(store().displayed().empty());
}

// The running game rebuilds the list every 15 s: a reminder that came due is dismissed and the
// set due from the rebuild is pending again.
TEST_F(RemindersTest, TheListIsRebuiltEveryFifteenSeconds) {
    Start({{"", "", TimeType::Seconds, 5, "", ""}});
    // With the start at 0 the reminder is due at 5. The rebuild at 15 sets the next one for 20,
    // which is the first time plus 15.
    const int64_t first = store().pending().at(0).fireTime;
    engine_.RunSeconds(6);
    EXPECT_TRUE(store().pending().empty());
    EXPECT_EQ(store().displayed().size(), 1u);
    // 6 + 9.5 = 15.5 s, just after the rebuild at 15 and well before the new reminder is due at
    // 20.
    engine_.RunSeconds(9.5);
    EXPECT_TRUE(store().displayed().empty());
    ASSERT_EQ(store().pending().size(), 1u);
    EXPECT_EQ(store().pending()[0].fireTime, first + 15);
}

// Init, running and pausing must all get by when the settings template does not exist.
TEST_F(RemindersTest, WithoutSettingsNothingIsScheduled) {
    CorvelNotifications::Init();
    engine_.RunSeconds(1);
    engine_.SetApplicationPaused(true);
    EXPECT_TRUE(store().pending().empty());
}

TEST(GetDelay, CountsInSecondsWithoutOverflow) {
    struct Case {
        TimeType unit;
        int time;
        int64_t seconds;
    };
    // INT_MAX days come to 185542587100800 s, so the number has to be widened to 64 bits before it
    // is multiplied, as in the expected value. A negative time is passed through unchanged and not
    // raised to 0.
    const Case cases[] = {
        {TimeType::Seconds, 42, 42},
        {TimeType::Minutes, 3, 180},
        {TimeType::Hours, 24, 86400},
        {TimeType::Days, 7, 604800},
        {TimeType::Days, INT_MAX, int64_t{INT_MAX} * 86400},
        {TimeType::Seconds, -5, -5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CorvelNotificationsBehaviour::GetDelay(c.unit, c.time), c.seconds)
            << static_cast<int>(c.unit) << " x " << c.time;

    engine::Engine e;
    // The capture starts after the table has run, so the one line counted below belongs to the
    // unknown unit.
    engine::LogCapture log;
    EXPECT_EQ(CorvelNotificationsBehaviour::GetDelay(static_cast<TimeType>(9), 1), std::nullopt);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(ReminderTexts, AnIndexOutsideOneToFourGivesTheFirstPair) {
    EXPECT_EQ(CorvelNotificationsBehaviour::Title(3), "New Combination \xF0\x9F\x90\x98");
    EXPECT_EQ(CorvelNotificationsBehaviour::Massage(3),
              "Have you ever tried adding an elephant head to a cat body?");
    // 0 and 5 lie just outside the two ends of the range and -1 is negative. They must fall back
    // to a text and not read outside the list.
    for (int index : {-1, 0, 5})
        EXPECT_EQ(CorvelNotificationsBehaviour::Massage(index),
                  "You have new parts! Come and get them.");
}

}  // namespace
}  // namespace Corvel::Notifications
