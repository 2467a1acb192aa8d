/*
 * Keeps the device's local notifications in step with the configured reminder list. Awake prepares
 * the platform object and settings that the other methods use, then Start launches a loop that
 * cancels and reschedules everything. Pausing does the same rebuild, while resuming only cancels.
 * Scheduling turns each configured entry into a notification with a delivery time and a randomly
 * drawn text.
 */
#include "services/CorvelNotificationsBehaviour.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/LocalNotifications.h"
#include "platform/log/Log.h"
#include "platform/time/UtcClock.h"

namespace Corvel::Notifications {
namespace {

// A resource path "Folder/Name" is the template "FolderName" in the content's template store.
const NotificationsConfig* LoadSettings(std::string_view path) {
    std::string name(path);
    std::erase(name, '/');
    // The first root with the joined name decides the result. Without a match the settings stay
    // null, and ScheduleAllNotifications then adds nothing.
    for (engine::GameObject* root : engine::Engine::Current().templates().GetRootGameObjects())
        if (root->name == name) return root->GetComponent<NotificationsConfig>();
    return nullptr;
}

}  // namespace

void CorvelNotificationsBehaviour::Awake() {
    notificationsPlatform = std::make_unique<AndroidNotificationsPlatform>(std::vector{channel()});
    settings = LoadSettings(settingsPath);
}

void CorvelNotificationsBehaviour::Start() {
    StartCoroutine(Reschedule());
}

engine::Routine CorvelNotificationsBehaviour::Reschedule() {
    for (;;) {
        {
            // The inner block ends the batch before the coroutine suspends; declared in the loop
            // body itself, it would stay alive through the whole wait.
            engine::LocalNotifications::Batch batch(engine::LocalNotifications::Current());
            CancelAllNotifications();
            ScheduleAllNotifications();
        }
        co_await engine::WaitForSecondsRealtime{rescheduleDelay};
    }
}

void CorvelNotificationsBehaviour::OnApplicationPause(bool paused) {
    if (paused)
        Pause();
    else
        Resume();
}

void CorvelNotificationsBehaviour::OnApplicationFocus(bool focused) {
#ifndef NDEBUG
    // Losing focus counts as a pause in debug builds only; with NDEBUG defined, OnApplicationPause
    // alone drives Pause and Resume.
    if (focused)
        Resume();
    else
        Pause();
#else
    (void)focused;
#endif
}

void CorvelNotificationsBehaviour::Pause() {
    engine::LocalNotifications::Batch batch(engine::LocalNotifications::Current());
    // Cancelling first makes this a replacement, so repeated pauses don't pile up duplicates of
    // the same entries.
    CancelAllNotifications();
    ScheduleAllNotifications();
}

void CorvelNotificationsBehaviour::Resume() {
    engine::LocalNotifications::Batch batch(engine::LocalNotifications::Current());
    CancelAllNotifications();
}

void CorvelNotificationsBehaviour::ScheduleAllNotifications() {
    if (!settings) return;
    for (const NotificationData& data : settings->Notifications()) ScheduleNewNotification(&data);
}

void CorvelNotificationsBehaviour::CancelAllNotifications() {
    if (!notificationsPlatform) return;
    notificationsPlatform->DismissAllDisplayedNotifications();
    notificationsPlatform->CancelAllScheduledNotifications();
}

void CorvelNotificationsBehaviour::ScheduleNewNotification(const NotificationData* data) {
    if (!data || !notificationsPlatform) return;
    const std::optional<int64_t> delay = GetDelay(data->timeType, data->time);
    if (!delay) return;
    GameNotification n = notificationsPlatform->CreateNotification();
    n.DeliveryTime = engine::UtcClock::NowSeconds() + *delay;
    // One draw serves both title and body, so the two texts come from the same table entry.
    const int index = RandomMessage();
    n.Title = Title(index);
    n.Body = Massage(index);
    n.Group = channel().Id;
    n.SmallIcon = kSmallIcon;
    n.LargeIcon = kLargeIcon;
    notificationsPlatform->ScheduleNotification(n);
}

std::optional<int64_t> CorvelNotificationsBehaviour::GetDelay(TimeType timeType, int time) {
    // Widened before multiplying: 30000 days is 2592000000 seconds, more than a 32-bit int can
    // hold.
    const auto n = static_cast<int64_t>(time);
    switch (timeType) {
        case TimeType::Seconds:
            return n;
        case TimeType::Minutes:
            return n * 60;
        case TimeType::Hours:
            return n * 3600;
        case TimeType::Days:
            return n * 86400;
    }
    // Reached only when the value matches none of the cases, such as a bad number in the settings;
    // the caller skips that entry and goes on with the rest.
    engine::Log::Error("[CorvelNotifications] unknown delay unit " +
                       std::to_string(static_cast<int>(timeType)) +
                       "; the notification is skipped");
    return std::nullopt;
}

std::string_view CorvelNotificationsBehaviour::Title(int index) {
    // An index outside 1 to 4 falls back to entry 0, so -1 or 7 still gives a valid text. Massage
    // must use the same rule to keep the pair matched.
    return kReminderTexts[index >= 1 && index <= 4 ? index : 0].title;
}

std::string_view CorvelNotificationsBehaviour::Massage(int index) {
    return kReminderTexts[index >= 1 && index <= 4 ? index : 0].body;
}

int CorvelNotificationsBehaviour::RandomMessage() {
    return random_.Range(0, 5);
}

}  // namespace Corvel::Notifications
