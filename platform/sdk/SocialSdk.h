#pragma once
// Stand-in for the social network's SDK: it reports itself initialised some time after Init (or
// never) and takes app events. Recorded in the ServiceEventLog under the service "social".
#include <string>
#include <string_view>

#include "platform/core/EngineService.h"
#include "platform/sdk/ServiceEventLog.h"

namespace engine::sdk {

struct SocialOptions {
    double initSeconds = 0.1;
    bool neverInitialises = false;
};

class SocialSdk : public EngineService {
  public:
    static constexpr std::string_view Name = "social";

    static SocialSdk& Current();

    void Configure(const SocialOptions& o) { options_ = o; }
    const SocialOptions& options() const { return options_; }
    // An empty app id is a logged error and the SDK never initialises.
    void Init(const std::string& appId, const std::string& clientToken);
    bool IsInitialized() const { return initialized_; }
    // Recorded under the event's own name with its own parameters.
    void LogAppEvent(std::string_view name, const EventParameters& parameters = {});

  private:
    SocialOptions options_;
    bool initializing_ = false;
    bool initialized_ = false;
};

}  // namespace engine::sdk
