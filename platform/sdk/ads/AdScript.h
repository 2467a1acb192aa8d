#pragma once
// What an ad network stand-in does with one request: whether a load fills, how the ad it filled
// behaves on screen, and where its callbacks come from. Tests, and the run switches that pick a
// network's mood, set these per request; a seeded flaky mode draws a fault per request instead.
#include <cstdint>
#include <string>

namespace engine::sdk {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

enum class AdFill {
    Fill,
    NoFill,
    LoadError,           // an error with a message
    LoadErrorNoMessage,  // an error the network gives no message for
    Offline              // fails as a request without a network does
};

enum class AdShowOutcome {
    CloseWithReward,     // the reward notice, then the close (interstitials: just the close)
    CloseWithoutReward,  // the viewer never earns the reward
    ShowFailure,         // the network refuses to show
    RewardAfterClose,    // the close, then the reward notice, in the same frame
    CloseTwice,          // the reward notice, then the close reported twice
    NoClose,             // the ad leaves the screen and its close is never reported
    Expired              // the loaded ad has expired by the time it is shown
};

struct AdScript {
    AdFill fill = AdFill::Fill;
    AdShowOutcome show = AdShowOutcome::CloseWithReward;
    // Callbacks are posted to the main thread from a worker thread instead of the main one.
    bool workerThread = false;
    // The viewer taps the ad while it is up.
    bool clicked = false;
    double loadSeconds = 0.5;
    // Seconds on screen; below zero, the format's usual length.
    double showSeconds = -1;
};

enum class AdInitBehaviour { OnTime, Late, Never };

struct AdNetworkOptions {
    AdInitBehaviour init = AdInitBehaviour::OnTime;
    double initSeconds = 0.3;
    double lateSeconds = 10;
    // Every request draws its script from the network's own generator, seeded here.
    bool flaky = false;
    uint64_t seed = 1;
    // The script of every request that has none queued.
    AdScript script;
};

std::string_view ToString(AdFormat format);
std::string_view ToString(AdFill fill);
std::string_view ToString(AdShowOutcome outcome);

}  // namespace engine::sdk
