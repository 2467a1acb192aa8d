#pragma once
// Starts the reminder notifications: one object that lives for the whole run.
namespace Corvel::Notifications {

class CorvelNotifications {
  public:
    static constexpr const char* ObjectName = "CorvelNotifications";
    // Creates the persistent "CorvelNotifications" object with its behaviour; once per run.
    static void Init();
};

}  // namespace Corvel::Notifications
