#include "platform/sdk/admob/AdmobNetwork.h"

#include "platform/core/Engine.h"

namespace engine::sdk {

AdmobNetwork& AdmobNetwork::Current() {
    return Engine::Current().Service<AdmobNetwork>();
}

void AdmobNetwork::Initialize(const std::string& appId, std::function<void()> onComplete) {
    StartInit(appId, std::move(onComplete));
}

void AdmobNetwork::SetTestDeviceIds(const std::vector<std::string>& ids) {
    testDevices_ = ids;
    Record("set_test_devices", {{"count", std::to_string(ids.size())}});
}

void AdmobNetwork::SetRaiseAdEventsOnMainThread(bool onMain) {
    // Every answer reaches the main thread anyway; the call is kept so the log shows it.
    Record("raise_ad_events_on_main_thread", {{"value", onMain ? "true" : "false"}});
}

}  // namespace engine::sdk
