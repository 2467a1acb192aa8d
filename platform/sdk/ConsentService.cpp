/*
 * Runs a two-step consent flow on timers: Start settles the outcome and reports it later, and
 * ShowDialog works only once a start has succeeded. The flags change before the caller's callback
 * runs, so onStarted may call ShowDialog directly and onClosed may open the dialog again.
 */
#include "platform/sdk/ConsentService.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/ServiceTimers.h"

namespace engine::sdk {

ConsentService& ConsentService::Current() {
    return Engine::Current().Service<ConsentService>();
}

void ConsentService::Start(const std::string& appId,
                           std::function<void(bool, const std::string&)> onStarted) {
    ServiceEventLog::Record(Name, "Start", {{"appId", appId}});
    // The outcome is fixed at the call, so a Configure made while the start is pending does not
    // alter it.
    const bool ok = !appId.empty() && options_.behaviour != ConsentBehaviour::FailsToStart;
    std::string id;
    if (ok && options_.behaviour != ConsentBehaviour::EmptyId) {
        // 16 hex digits and the terminator take 17 bytes.
        char text[20];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random_()));
        id = text;
    }
    starting_ = true;
    ServiceTimers::After(options_.startSeconds, [this, ok, id, onStarted] {
        starting_ = false;
        started_ = ok;
        ServiceEventLog::Record(Name, "onStarted", {{"ok", ok ? "true" : "false"}, {"id", id}});
        if (onStarted) onStarted(ok, id);
    });
}

void ConsentService::ShowDialog(std::function<void()> onClosed) {
    ServiceEventLog::Record(Name, "ShowDialog");
    if (!started_) {
        Log::Error("consent: the dialog was asked for before the SDK started");
        return;
    }
    if (dialogOpen_) {
        Log::Warning("consent: the dialog is already open");
        return;
    }
    dialogOpen_ = true;
    // The dialog stays open and onClosed is dropped, so later requests end at the dialogOpen_
    // check above.
    if (options_.behaviour == ConsentBehaviour::NeverCloses) return;
    ServiceTimers::After(options_.dialogSeconds, [this, onClosed] {
        dialogOpen_ = false;
        ServiceEventLog::Record(Name, "onClosed");
        if (onClosed) onClosed();
    });
}

}  // namespace engine::sdk
