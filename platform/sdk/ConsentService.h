#pragma once
// Stand-in for the consent dialog that the offerwall network's SDK offers: it starts (or fails
// to, or starts without a consent id), then shows a dialog that closes after a while (or never,
// as a player who leaves it open). Recorded in the ServiceEventLog under the service "consent".
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/EngineService.h"

namespace engine::sdk {

enum class ConsentBehaviour { Closes, FailsToStart, EmptyId, NeverCloses };

struct ConsentOptions {
    ConsentBehaviour behaviour = ConsentBehaviour::Closes;
    double startSeconds = 0.2;
    double dialogSeconds = 1.0;
};

class ConsentService : public EngineService {
  public:
    static constexpr std::string_view Name = "consent";

    static ConsentService& Current();

    void Configure(const ConsentOptions& o) { options_ = o; }
    const ConsentOptions& options() const { return options_; }
    // onStarted(ok, id) after startSeconds: ok false when the SDK fails to start (also for an
    // empty app id); id "" for EmptyId.
    void Start(const std::string& appId,
               std::function<void(bool ok, const std::string& id)> onStarted);
    bool started() const { return started_; }
    // onClosed after dialogSeconds; never for NeverCloses. Before a successful start, or while
    // the dialog is already open, the request is logged and answered with nothing.
    void ShowDialog(std::function<void()> onClosed);
    bool dialogOpen() const { return dialogOpen_; }

  private:
    ConsentOptions options_;
    bool starting_ = false;
    bool started_ = false;
    bool dialogOpen_ = false;
    std::mt19937_64 random_{0xC0275E27ull};
};

}  // namespace engine::sdk
