#pragma once
// Reminder notifications. While the game runs the full configured list is rebuilt every 15 s,
// so a phone that kills the app in the background still holds a fresh set; going to the
// background rebuilds it once more and coming back clears everything, shown ones included.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/random/Random.h"
#include "services/NotificationsConfig.h"
#include "services/NotificationsPlatform.h"

namespace Corvel::Notifications {

class CorvelNotificationsBehaviour : public engine::Behaviour {
    COMPONENT(CorvelNotificationsBehaviour)
  public:
    static constexpr std::string_view settingsPath = "CorvelNotifications/Settings";
    static constexpr float rescheduleDelay = 15;
    static const GameNotificationChannel& channel() { return GameChannel(); }

    std::unique_ptr<AndroidNotificationsPlatform> notificationsPlatform;
    const NotificationsConfig* settings = nullptr;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void Pause();
    void Resume();
    void ScheduleAllNotifications();
    void CancelAllNotifications();
    void ScheduleNewNotification(const NotificationData* data);

    // Seconds from now; none, with an error logged, for a unit that is not one of the four.
    static std::optional<int64_t> GetDelay(TimeType timeType, int time);
    static std::string_view Title(int index);
    static std::string_view Massage(int index);
    int RandomMessage();

  private:
    engine::Routine Reschedule();

    // Its own stream: reminders drawn every 15 s must not shift the game's random draws.
    engine::RandomStream random_{0x6e6f7469};
};

}  // namespace Corvel::Notifications
