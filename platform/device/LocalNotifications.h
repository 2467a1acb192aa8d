#pragma once
// The phone's local-notification service, as a stand-in. One channel; notifications are scheduled
// for a UTC second and move from pending to displayed once the UTC clock passes it (checked after
// each frame). A run that names a folder keeps the channel, the pending and the displayed lists in
// `notifications.json` there, rewritten atomically after each change (off the frame; Flush waits
// for it), so a person can see what the phone would show and when.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/prefs/BackgroundFileWriter.h"

namespace engine {

struct NotificationChannelInfo {
    std::string id;
    std::string name;
    std::string description;
};

struct LocalNotification {
    std::string title;
    std::string body;
    std::string group;
    int64_t fireTime = 0;  // UTC seconds
    std::string smallIcon;
    std::string largeIcon;
};

class LocalNotifications : public EngineService {
  public:
    static constexpr std::string_view FileName = "notifications.json";

    // The current engine's store.
    static LocalNotifications& Current();

    // A second registration replaces the channel: the device keeps one.
    void RegisterChannel(NotificationChannelInfo channel);
    const NotificationChannelInfo& channel() const { return channel_; }
    void Schedule(LocalNotification notification);
    void CancelAllScheduled();
    void DismissAllDisplayed();

    const std::vector<LocalNotification>& pending() const { return pending_; }
    const std::vector<LocalNotification>& displayed() const { return displayed_; }

    // Moves the pending notifications that are due to the displayed list.
    void DeliverDue();

    // Keeps `folder`/notifications.json up to date from now on. A file that can't be written is
    // logged once and the store stays in memory only.
    void WriteTo(const std::filesystem::path& folder);
    // Waits until the file holds the lists as they are now (and logs a failure to write it).
    void Flush();
    // The file's text for the current lists.
    std::string ToJson() const;

    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::AfterLateUpdate); }
    // The device shows what falls due while the game is away.
    bool RunsWhilePaused() const override { return true; }

    // Holds the file back while it lives: a run of changes made in one call (cancel all, then
    // schedule each) is written once, as it stands when the outermost batch closes.
    class Batch {
      public:
        explicit Batch(LocalNotifications& store) : store_(store) { ++store_.batchDepth_; }
        ~Batch() {
            if (--store_.batchDepth_ == 0 && store_.heldBack_) store_.Changed();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        LocalNotifications& store_;
    };

  private:
    void Changed();
    void ReportFailure();

    NotificationChannelInfo channel_;
    std::vector<LocalNotification> pending_;
    std::vector<LocalNotification> displayed_;
    std::filesystem::path file_;
    std::string written_;
    bool writeFailed_ = false;
    int batchDepth_ = 0;
    bool heldBack_ = false;
    BackgroundFileWriter writer_;
};

}  // namespace engine
