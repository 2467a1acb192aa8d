/*
 * Passes the reminders' calls on to the device's notification service, which is fetched anew for
 * each call, so the class holds no state. The constructor registers the channels before anything
 * can be scheduled through the object.
 */
#include "services/NotificationsPlatform.h"

namespace Corvel::Notifications {

AndroidNotificationsPlatform::AndroidNotificationsPlatform(
    const std::vector<GameNotificationChannel>& channels) {
    for (const GameNotificationChannel& c : channels)
        engine::LocalNotifications::Current().RegisterChannel({c.Id, c.Name, c.Description});
}

void AndroidNotificationsPlatform::ScheduleNotification(const GameNotification& n) {
    // The values are matched by position and all but the time are strings, so swapping two of them
    // would still compile.
    engine::LocalNotifications::Current().Schedule(
        {n.Title, n.Body, n.Group, n.DeliveryTime, n.SmallIcon, n.LargeIcon});
}

void AndroidNotificationsPlatform::CancelAllScheduledNotifications() {
    engine::LocalNotifications::Current().CancelAllScheduled();
}

void AndroidNotificationsPlatform::DismissAllDisplayedNotifications() {
    engine::LocalNotifications::Current().DismissAllDisplayed();
}

}  // namespace Corvel::Notifications
