/*
 * Simulates an SDK that becomes ready some time after Init and logs app events. Events are
 * recorded whether or not it is ready; callers that care check IsInitialized.
 */
#include "platform/sdk/SocialSdk.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceTimers.h"

namespace engine::sdk {

SocialSdk& SocialSdk::Current() {
    return Engine::Current().Service<SocialSdk>();
}

void SocialSdk::Init(const std::string& appId, const std::string& clientToken) {
    ServiceEventLog::Record(
        Name, "Init", {{"appId", appId}, {"clientToken", ServiceEventLog::Redacted(clientToken)}});
    if (appId.empty()) {
        Log::Error("social: no app id; the SDK does not initialise");
        return;
    }
    // initializing_ is never cleared, so a repeated Init is recorded but starts no second timer.
    if (initializing_ || options_.neverInitialises) return;
    initializing_ = true;
    ServiceTimers::After(options_.initSeconds, [this] {
        initialized_ = true;
        ServiceEventLog::Record(Name, "onInitialized");
    });
}

void SocialSdk::LogAppEvent(std::string_view name, const EventParameters& parameters) {
    ServiceEventLog::Record(Name, name, parameters);
}

}  // namespace engine::sdk
