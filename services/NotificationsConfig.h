/*
 * Describes reminders from two sources: the channel, the texts and the icon names are compiled in,
 * while the list of delays is filled from content. That filling goes through VisitFields, from
 * NotificationsConfig down into each NotificationData, and the name table for TimeType has to be
 * in place before it.
 */
#pragma once
// The reminder notifications: the app's one channel, the five title and body pairs a reminder
// draws from, and the configured delays. Only an entry's unit and count decide its delivery
// time; its own texts and icons are kept for the people who edit the list.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace Corvel::Notifications {

enum class TimeType : int { Seconds = 0, Minutes = 1, Hours = 2, Days = 3 };
// The values are spelled out and skip 1, so they cannot serve as consecutive array indices.
enum class NotificationStyle : int { None = 0, NoSound = 2, Default = 3, Popup = 4 };
// Starts at -1, so a value needs shifting before it can index anything.
enum class PrivacyMode : int { Secret = -1, Private = 0, Public = 1 };

}  // namespace Corvel::Notifications

// Content names the delay unit by its name.
namespace engine {
// A specialization has to be declared in a namespace enclosing the primary template, hence the
// break out of Corvel::Notifications, and before the first use that would instantiate it, hence
// its place above NotificationData. A new TimeType value needs a row here to have a name.
template <>
struct EnumNames<Corvel::Notifications::TimeType> {
    static constexpr std::pair<const char*, Corvel::Notifications::TimeType> items[] = {
        {"Seconds", Corvel::Notifications::TimeType::Seconds},
        {"Minutes", Corvel::Notifications::TimeType::Minutes},
        {"Hours", Corvel::Notifications::TimeType::Hours},
        {"Days", Corvel::Notifications::TimeType::Days}};
};
}  // namespace engine

namespace Corvel::Notifications {

struct NotificationData {
    std::string title;
    std::string message;
    // Unit and count belong together: Hours with a time of 5 means five hours. An entry that sets
    // neither stands at 0 seconds.
    TimeType timeType = TimeType::Seconds;
    int time = 0;
    std::string smallIcon;
    std::string bigIcon;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, title);
        FIELD(v, message);
        FIELD(v, timeType);
        FIELD(v, time);
        FIELD(v, smallIcon);
        FIELD(v, bigIcon);
    }
};

struct GameNotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;
    std::vector<long> VibrationPattern;

    // Only the three texts are asked for; the flags, style and privacy start from the defaults
    // above, and the vibration pattern starts empty.
    GameNotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}
};

// The local static is built on the first call, once even if threads race for it, and being in an
// inline function it is the same object in every source file. The reference stays good until
// program exit.
inline const GameNotificationChannel& GameChannel() {
    static const GameNotificationChannel channel("game.notifications", "Game Notifications",
                                                 "Notifications related to the game");
    return channel;
}

// Views do not own their characters. The entries below point at literals, which live as long as
// the program; text built at run time would need an owner elsewhere.
struct ReminderText {
    std::string_view title;
    std::string_view body;
};

// The size is part of the type: a sixth pair without raising the 5 fails to compile, and raising
// it alone leaves a pair with empty texts. A hex escape also swallows hex digits that follow it,
// so text after one should start a new literal.
inline constexpr std::array<ReminderText, 5> kReminderTexts{{
    {"New parts \xF0\x9F\x90\x88", "You have new parts! Come and get them."},
    {"Fantastic Animal \xF0\x9F\xA6\x96",
     "The cat's head and the trex body look very nice together, have you tried it?"},
    {"Where are u ? \xF0\x9F\xA6\x8D", "Gorilla head and shark tail missed you."},
    {"New Combination \xF0\x9F\x90\x98",
     "Have you ever tried adding an elephant head to a cat body?"},
    {"Wooow !! \xF0\x9F\xA6\x8F",
     "A new animal has been discovered! Rhino-legged squirrel-tailed shark!! You should try "
     "this."},
}};

inline constexpr std::string_view kSmallIcon = "icon_0";
inline constexpr std::string_view kLargeIcon = "icon_1";

class NotificationsConfig : public engine::Component {
    COMPONENT(NotificationsConfig)
  public:
    std::vector<NotificationData> notifications;

    // Returns a reference to the component's own list, so it must not be kept beyond the
    // component's life.
    const std::vector<NotificationData>& Notifications() const { return notifications; }

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, notifications); }
};

}  // namespace Corvel::Notifications
