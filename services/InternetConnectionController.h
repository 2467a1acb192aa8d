#pragma once
// Watches the device's connection for the publisher: a check runs at SDK start-up, at level
// reports and when the blocking panel's continue button is pressed, and each change of the known
// state is announced once to the attribution service and to the subscribers (the panel). Until
// the test group is known there are no switches to read, so the check counts as switched off.
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Corvel {

class CorvelSDKBehaviour;
struct CorvelTestGroupSettings;

// Subscribers to the known connection state.
class ConnectionStatusEvent {
  public:
    int Add(std::function<void(bool)> listener);
    void Remove(int id);
    void Raise(bool connected);
    size_t size() const { return listeners_.size(); }

  private:
    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
    int nextId_ = 1;
};

class InternetConnectionController : public engine::Behaviour {
    COMPONENT(InternetConnectionController)
  public:
    static constexpr const char* PanelDisplayedEvent = "InternetConnection_PanelDisplayed";
    static constexpr const char* RegainedEvent = "InternetConnection_Regained";

    // The live controller: the registered one, else one found in the loaded scenes, else a new
    // "InternetConnectionController (Singleton)" object. Safe from any thread; the first call,
    // which creates it, belongs on the main thread (checked in debug builds).
    static InternetConnectionController* Instance();

    ConnectionStatusEvent OnInternetConnectionStatusChanged;

    // True while the check is off for the active group, else when the device has any network.
    bool IsInternetConnected() const;
    void CheckInternetConnection();
    void CheckInternetOnInitialization();
    std::optional<bool> lastKnownConnectionStatus() const { return _lastKnownConnectionStatus; }

    void Awake() override;

  private:
    // The active group's switches, or null while the SDK object or the group is missing.
    static const CorvelTestGroupSettings* ActiveGroup();

    static inline engine::Ref<InternetConnectionController> _instance;
    static inline engine::Ref<CorvelSDKBehaviour> _corvelSDKBehaviour;
    std::optional<bool> _lastKnownConnectionStatus;
    static inline std::mutex _lock;
    static inline std::optional<std::thread::id> mainThread_;
};

}  // namespace Corvel
