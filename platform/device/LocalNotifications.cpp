/*
 * Keeps pending and displayed notifications in memory and mirrors them to a JSON file once
 * WriteTo() has named a folder. Changes to the lists or channel end in Changed(), which compares
 * the new text with the last one queued and hands it to the background writer. The frame callback
 * moves due entries and collects write failures, which can surface well after the write was
 * queued.
 */
#include "platform/device/LocalNotifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/UtcClock.h"

namespace engine {
namespace {

nlohmann::json ToJsonEntry(const LocalNotification& n) {
    return {{"title", n.title},
            {"body", n.body},
            {"group", n.group},
            {"fireTime", UtcClock::ToIso8601(static_cast<double>(n.fireTime))},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon}};
}

}  // namespace

LocalNotifications& LocalNotifications::Current() {
    return Engine::Current().Service<LocalNotifications>();
}

void LocalNotifications::RegisterChannel(NotificationChannelInfo channel) {
    channel_ = std::move(channel);
    Changed();
}

void LocalNotifications::Schedule(LocalNotification notification) {
    pending_.push_back(std::move(notification));
    Changed();
}

void LocalNotifications::CancelAllScheduled() {
    if (pending_.empty()) return;
    pending_.clear();
    Changed();
}

void LocalNotifications::DismissAllDisplayed() {
    if (displayed_.empty()) return;
    displayed_.clear();
    Changed();
}

void LocalNotifications::DeliverDue() {
    const int64_t now = UtcClock::NowSeconds();
    // Entries still waiting go to the front, both groups keeping their order. At now = 100, fire
    // times [90, 120, 100] become [120, 90, 100] and `due` points at 90; a time equal to now is
    // due.
    auto due =
        std::stable_partition(pending_.begin(), pending_.end(),
                              [now](const LocalNotification& n) { return n.fireTime > now; });
    if (due == pending_.end()) return;
    std::move(due, pending_.end(), std::back_inserter(displayed_));
    pending_.erase(due, pending_.end());
    Changed();
}

void LocalNotifications::OnPhase(FramePhase phase, float) {
    if (phase != FramePhase::AfterLateUpdate) return;
    DeliverDue();
    ReportFailure();
}

std::string LocalNotifications::ToJson() const {
    nlohmann::json pending = nlohmann::json::array(), displayed = nlohmann::json::array();
    for (const auto& n : pending_) pending.push_back(ToJsonEntry(n));
    for (const auto& n : displayed_) displayed.push_back(ToJsonEntry(n));
    const nlohmann::json doc = {
        {"channel",
         {{"id", channel_.id}, {"name", channel_.name}, {"description", channel_.description}}},
        {"pending", pending},
        {"displayed", displayed}};
    return doc.dump(2) + "\n";
}

void LocalNotifications::WriteTo(const std::filesystem::path& folder) {
    // Finishes writes to the old file and takes their failure before writeFailed_ is reset, so it
    // isn't charged to the new file. Clearing written_ then makes unchanged text count as new.
    Flush();
    file_ = folder / FileName;
    written_.clear();
    writeFailed_ = false;
    Changed();
}

void LocalNotifications::Flush() {
    writer_.Flush();
    ReportFailure();
}

void LocalNotifications::ReportFailure() {
    std::string failure = writer_.TakeFailure();
    if (failure.empty() || writeFailed_) return;
    // Also stops further writes in Changed() until WriteTo() is called again.
    writeFailed_ = true;
    Log::Error(failure + "; notifications stay in memory");
}

void LocalNotifications::Changed() {
    if (batchDepth_ > 0) {
        heldBack_ = true;
        return;
    }
    heldBack_ = false;
    if (file_.empty() || writeFailed_) return;
    std::string text = ToJson();
    if (text == written_) return;
    writer_.Write(file_, text);
    written_ = std::move(text);
}

}  // namespace engine
