#pragma once
// The phone's notification platform as the reminders use it: created with the app's channels,
// it schedules, cancels and dismisses through the device's notification service.
#include <string>
#include <vector>

#include "platform/device/LocalNotifications.h"
#include "services/NotificationsConfig.h"

namespace Corvel::Notifications {

struct GameNotification {
    std::string Title;
    std::string Body;
    std::string Group;
    int64_t DeliveryTime = 0;  // UTC seconds
    std::string SmallIcon;
    std::string LargeIcon;
};

class AndroidNotificationsPlatform {
  public:
    explicit AndroidNotificationsPlatform(const std::vector<GameNotificationChannel>& channels);

    GameNotification CreateNotification() const { return {}; }
    void ScheduleNotification(const GameNotification& notification);
    void CancelAllScheduledNotifications();
    void DismissAllDisplayedNotifications();
};

}  // namespace Corvel::Notifications
