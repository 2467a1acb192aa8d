/*
 * Tracks whether the device is online and tells listeners when that changes. Instance finds or
 * creates the one controller, and Awake removes duplicates. A check takes its switches from the
 * SDK's active test group, compares reachability with the last known status, and on a change sends
 * a tracking event before raising the status event.
 */
#include "services/InternetConnectionController.h"

#include <cassert>

#include "monetization/CorvelSDK.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"

namespace Corvel {

int ConnectionStatusEvent::Add(std::function<void(bool)> listener) {
    // The id stored here is the one returned below, and the counter only goes up, so a removed
    // listener's id isn't handed out again.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void ConnectionStatusEvent::Remove(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void ConnectionStatusEvent::Raise(bool connected) {
    // A listener may unsubscribe while it runs.
    const auto listeners = listeners_;
    // Working from the copy, a listener removed during this round is still called in it, and one
    // added now first hears the next raise.
    for (const auto& [id, listener] : listeners) listener(connected);
}

InternetConnectionController* InternetConnectionController::Instance() {
    // Held through both lookup and creation, so two callers can't each create a controller. The
    // mutex isn't recursive, so nothing called from here may call Instance again.
    std::lock_guard<std::mutex> guard(_lock);
    if (InternetConnectionController* live = _instance.Get()) return live;
    if (auto* found = engine::GameObject::FindObjectOfType<InternetConnectionController>()) {
        _instance = found;
        return found;
    }
    // The SDK's start-up asks first, on the main thread; an object made on another one would
    // race the frame loop.
    if (!mainThread_) mainThread_ = std::this_thread::get_id();
    assert(*mainThread_ == std::this_thread::get_id());
    engine::GameObject* go = engine::GameObject::Create(std::string(kTypeName) + " (Singleton)");
    auto* controller = go->AddComponent<InternetConnectionController>();
    _instance = controller;
    return controller;
}

void InternetConnectionController::Awake() {
    if (InternetConnectionController* live = _instance.Get(); live && live != this) {
        // Destroys the whole game object of the duplicate, not just this component.
        engine::Object::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

const CorvelTestGroupSettings* InternetConnectionController::ActiveGroup() {
    _corvelSDKBehaviour = CorvelSDKBehaviour::Instance;
    const CorvelSDKBehaviour* sdk = _corvelSDKBehaviour.Get();
    return sdk ? sdk->ActiveTestGroupSettings() : nullptr;
}

bool InternetConnectionController::IsInternetConnected() const {
    const CorvelTestGroupSettings* group = ActiveGroup();
    // With no SDK, no group or the check switched off, the answer is online, so callers aren't
    // held up.
    if (!group || !group->isInternetConnectionCheckEnabled) return true;
    return engine::Reachability::internetReachability() !=
           engine::NetworkReachability::NotReachable;
}

void InternetConnectionController::CheckInternetConnection() {
    _corvelSDKBehaviour = CorvelSDKBehaviour::Instance;
    if (!_corvelSDKBehaviour) {
        engine::Log::Error("Settings or CorvelSDKBehaviour Instance is null");
        return;
    }
    const CorvelTestGroupSettings* group = ActiveGroup();
    if (!group || !group->isInternetConnectionCheckEnabled) {
        // A disabled check raises true on every call and leaves the last known status alone.
        OnInternetConnectionStatusChanged.Raise(true);
        return;
    }
    const bool connected = IsInternetConnected();
    // The first check has no earlier status and always reports; results of true, true, false raise
    // on the first and third.
    if (_lastKnownConnectionStatus && *_lastKnownConnectionStatus == connected) return;
    CorvelSDK::Tracking::TrackEvent(connected ? RegainedEvent : PanelDisplayedEvent);
    // Stored before raising, so a listener that checks again with the same result returns early
    // instead of recursing.
    _lastKnownConnectionStatus = connected;
    OnInternetConnectionStatusChanged.Raise(connected);
}

void InternetConnectionController::CheckInternetOnInitialization() {
    const CorvelTestGroupSettings* group = ActiveGroup();
    if (group && group->shouldCheckInternetOnInitialization) CheckInternetConnection();
}

}  // namespace Corvel
