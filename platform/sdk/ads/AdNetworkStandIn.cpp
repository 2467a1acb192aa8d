/*
 * Plays out scripted ads: a request gets an AdScript when it is loaded, and that script decides
 * whether the load fills and how the show ends. Load keeps the ad under an id in ads_, Show puts a
 * loaded one on the AdScreen that the networks share, and closing that screen calls Finish, which
 * drops the ad and sends the closing notices. Answers travel through Deliver, on a timer. A show's
 * end-of-time timer and Finish share a reward flag and showSerial_, so a timer that outlives its
 * show does nothing.
 */
#include "platform/sdk/ads/AdNetworkStandIn.h"

#include <array>
#include <memory>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/device/Reachability.h"
#include "platform/sdk/ServiceTimers.h"
#include "platform/sdk/ads/AdScreen.h"

namespace engine::sdk {

// These names go into the event log and into AdImpression::format, so changing one changes what
// readers of either see.
std::string_view ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app_open";
    }
    return "unknown";
}

std::string_view ToString(AdFill fill) {
    switch (fill) {
        case AdFill::Fill:
            return "fill";
        case AdFill::NoFill:
            return "no_fill";
        case AdFill::LoadError:
            return "load_error";
        case AdFill::LoadErrorNoMessage:
            return "load_error_no_message";
        case AdFill::Offline:
            return "offline";
    }
    return "unknown";
}

std::string_view ToString(AdShowOutcome outcome) {
    switch (outcome) {
        case AdShowOutcome::CloseWithReward:
            return "close_with_reward";
        case AdShowOutcome::CloseWithoutReward:
            return "close_without_reward";
        case AdShowOutcome::ShowFailure:
            return "show_failure";
        case AdShowOutcome::RewardAfterClose:
            return "reward_after_close";
        case AdShowOutcome::CloseTwice:
            return "close_twice";
        case AdShowOutcome::NoClose:
            return "no_close";
        case AdShowOutcome::Expired:
            return "expired";
    }
    return "unknown";
}

namespace {

// LoadErrorNoMessage falls to the default, so its listener still gets a failure call, with an
// empty message.
std::string FailureMessage(AdFill fill) {
    switch (fill) {
        case AdFill::NoFill:
            return "No fill";
        case AdFill::LoadError:
            return "Internal error";
        case AdFill::Offline:
            return "No internet connection";
        default:
            return "";
    }
}

bool Reachable() {
    return Reachability::internetReachability() != NetworkReachability::NotReachable;
}

// RewardAfterClose is left out because Finish sends that reward itself, behind the close notice.
// ShowFailure and Expired never reach the screen.
bool PaysBeforeClose(AdShowOutcome outcome) {
    return outcome == AdShowOutcome::CloseWithReward || outcome == AdShowOutcome::CloseTwice ||
           outcome == AdShowOutcome::NoClose;
}

}  // namespace

// options_ is declared before random_ in the class, so its default seed is already set when the
// generator reads it.
AdNetworkStandIn::AdNetworkStandIn(std::string service)
    : service_(std::move(service)), random_(options_.seed) {}

// Reseeding restarts the flaky sequence, so the same seed repeats the same draws. Scripts set per
// format are dropped, but queued ones stay, and ads already requested keep the script they were
// given.
void AdNetworkStandIn::Configure(const AdNetworkOptions& options) {
    options_ = options;
    random_.seed(options.seed);
    scripts_.clear();
}

void AdNetworkStandIn::SetScript(AdFormat format, const AdScript& script) {
    scripts_[format] = script;
}

void AdNetworkStandIn::QueueScript(AdFormat format, const AdScript& script) {
    queued_[format].push_back(script);
}

void AdNetworkStandIn::Record(std::string_view name, EventParameters parameters) const {
    ServiceEventLog::Record(service_, name, std::move(parameters));
}

// A queued script wins over everything, then flaky mode, then the format's own script, then the
// general one. With flaky on and one script queued, the first request uses the queued script and
// the second is drawn, even if SetScript was called for that format.
AdScript AdNetworkStandIn::NextScript(AdFormat format) {
    auto& queue = queued_[format];
    if (!queue.empty()) {
        AdScript s = queue.front();
        queue.pop_front();
        return s;
    }
    if (options_.flaky) return DrawFlaky();
    auto found = scripts_.find(format);
    return found != scripts_.end() ? found->second : options_.script;
}

// Six of the ten fills succeed, and three of the nine outcomes are a plain rewarded close.
AdScript AdNetworkStandIn::DrawFlaky() {
    // Fills more often than not, so a flaky session still shows ads between its faults.
    static constexpr std::array<AdFill, 10> kFills = {AdFill::Fill,    AdFill::Fill,
                                                      AdFill::Fill,    AdFill::Fill,
                                                      AdFill::Fill,    AdFill::Fill,
                                                      AdFill::NoFill,  AdFill::LoadError,
                                                      AdFill::Offline, AdFill::LoadErrorNoMessage};
    static constexpr std::array<AdShowOutcome, 9> kOutcomes = {
        AdShowOutcome::CloseWithReward, AdShowOutcome::CloseWithReward,
        AdShowOutcome::CloseWithReward, AdShowOutcome::CloseWithoutReward,
        AdShowOutcome::ShowFailure,     AdShowOutcome::RewardAfterClose,
        AdShowOutcome::CloseTwice,      AdShowOutcome::NoClose,
        AdShowOutcome::Expired};
    AdScript s;
    // The draws are made in a fixed order, five per request whatever the fill turns out to be.
    // Adding, removing or reordering one changes every later script that a given seed produces.
    s.fill = kFills[random_() % kFills.size()];
    s.show = kOutcomes[random_() % kOutcomes.size()];
    s.workerThread = random_() % 4 == 0;
    s.clicked = random_() % 8 == 0;
    // The remainder runs from 0 to 18, so loads take between 0.2 and 2.0 seconds in steps of a
    // tenth.
    s.loadSeconds = 0.2 + static_cast<double>(random_() % 19) * 0.1;
    return s;
}

// Both paths wait on a timer first; the worker path then starts a thread whose only job is to post
// `fn` to the main-thread queue.
void AdNetworkStandIn::Deliver(bool workerThread, double seconds, std::function<void()> fn) const {
    if (!workerThread) {
        ServiceTimers::After(seconds, std::move(fn));
        return;
    }
    ServiceTimers::After(seconds, [queue = Engine::Current().mainThreadQueue(),
                                   fn = std::move(fn)]() mutable {
        std::thread worker([queue, fn = std::move(fn)]() mutable { queue->Post(std::move(fn)); });
        // Joining waits for the post, not for `fn` to run, so two worker deliveries are queued in
        // the order their timers fire.
        worker.join();
    });
}

void AdNetworkStandIn::StartInit(const std::string& appId, std::function<void()> onDone) {
    Record("initialize", {{"app_id", appId}});
    // Each call is recorded, but only the first one starts anything; the callback of a later call
    // is dropped. With Never the flag is set as well, so a second call cannot bring the network
    // up.
    if (initStarted_) return;
    initStarted_ = true;
    if (options_.init == AdInitBehaviour::Never) return;
    const double seconds =
        options_.init == AdInitBehaviour::Late ? options_.lateSeconds : options_.initSeconds;
    Deliver(false, seconds, [this, onDone = std::move(onDone)] {
        // Set ahead of the callback, so code run by `onDone` already sees initialized() as true.
        initialized_ = true;
        Record("initialized");
        if (onDone) onDone();
    });
}

// The script is fixed here, at the request, and stored with the ad, so a later Configure or
// SetScript does not affect it. Ids count up from 1, which leaves 0 free for callers to mean no
// ad.
AdId AdNetworkStandIn::Load(AdFormat format, const std::string& unit,
                            std::function<void(AdId)> onLoaded,
                            std::function<void(const std::string& message)> onFailed) {
    const AdId id = nextId_++;
    Ad& ad = ads_[id];
    ad.format = format;
    ad.unit = unit;
    ad.script = NextScript(format);
    // Checked after NextScript, so an offline request still uses up its queued script or its
    // draws. Only the fill is replaced; the scripted delay and thread remain. Connectivity is not
    // looked at again when the answer is due.
    if (!Reachable()) ad.script.fill = AdFill::Offline;
    Record("load", {{"format", std::string(ToString(format))},
                    {"unit", unit},
                    {"script", std::string(ToString(ad.script.fill))}});
    Deliver(ad.script.workerThread, ad.script.loadSeconds,
            [this, id, onLoaded = std::move(onLoaded), onFailed = std::move(onFailed)] {
                // The ad is looked up again by id because it may have been erased since the
                // request, and a reference kept from then would dangle.
                auto it = ads_.find(id);
                if (it == ads_.end()) return;  // discarded while loading
                Ad& a = it->second;
                const std::string name = std::string(ToString(a.format));
                if (a.script.fill == AdFill::Fill) {
                    // The state changes before the callback, so `onLoaded` may call Show straight
                    // away.
                    a.state = AdState::Loaded;
                    Record("loaded", {{"format", name}, {"unit", a.unit}});
                    if (onLoaded) onLoaded(id);
                    return;
                }
                const std::string message = FailureMessage(a.script.fill);
                Record("load_failed", {{"format", name}, {"unit", a.unit}, {"message", message}});
                // Erased before the callback, so the id is already unknown to IsReady when the
                // listener hears of the failure. `a` is dangling from here on; the message is a
                // separate copy.
                ads_.erase(it);
                if (onFailed) onFailed(message);
            });
    return id;
}

bool AdNetworkStandIn::IsReady(AdId id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.state == AdState::Loaded;
}

// Discarding an ad that is still loading silences its request: neither load callback runs. An ad
// already on screen stays there, and an unknown id is ignored.
void AdNetworkStandIn::Discard(AdId id) {
    ads_.erase(id);
}

// Ends in one of three ways: refused because the ad is not ready or the screen is taken, failed or
// expired by script, or put on screen with timers for its notices and its end.
void AdNetworkStandIn::Show(AdId id, const std::string& placement, AdShowHandlers handlers) {
    auto it = ads_.find(id);
    const bool ready = it != ads_.end() && it->second.state == AdState::Loaded;
    Record("show", {{"placement", placement},
                    {"format", ready ? std::string(ToString(it->second.format)) : ""}});
    // The screen is shared, so an ad from another network blocks this one too. A ready ad refused
    // for that reason stays Loaded and can be shown later.
    if (!ready || AdScreen::Current().ad()) {
        const std::string message = ready ? "Another ad is on screen" : "Ad not ready";
        Deliver(false, 0, [this, message, placement, onFailed = handlers.onFailed] {
            Record("show_failed", {{"placement", placement}, {"message", message}});
            if (onFailed) onFailed(message);
        });
        return;
    }
    Ad& ad = it->second;
    ad.state = AdState::Shown;
    // Copied out because the ad can be erased, just below or by Finish, while the callbacks still
    // need these values.
    const AdScript script = ad.script;
    const AdFormat format = ad.format;
    const std::string unit = ad.unit;
    const bool worker = script.workerThread;
    // Neither outcome touches the screen, so no leave listener fires. The ad is used up all the
    // same, and its id is no longer ready.
    if (script.show == AdShowOutcome::ShowFailure || script.show == AdShowOutcome::Expired) {
        const bool expired = script.show == AdShowOutcome::Expired;
        ads_.erase(it);
        Deliver(worker, 0.1, [this, expired, placement, handlers] {
            if (expired) {
                Record("expired", {{"placement", placement}});
                // A show without an expiry handler hears of the expiry as an ordinary failure, so
                // it still gets an answer.
                if (handlers.onExpired)
                    handlers.onExpired();
                else if (handlers.onFailed)
                    handlers.onFailed("Ad expired");
                return;
            }
            Record("show_failed", {{"placement", placement}, {"message", "Ad failed to show"}});
            if (handlers.onFailed) handlers.onFailed("Ad failed to show");
        });
        return;
    }

    const bool rewarded = format == AdFormat::Rewarded;
    // A script length of 0 is taken literally; only a negative one selects the usual length. The
    // default of -1 gives 15 seconds for a rewarded ad and 5 for other formats.
    const double seconds = script.showSeconds >= 0 ? script.showSeconds
                           : rewarded              ? kRewardedSeconds
                                                   : kInterstitialSeconds;
    const double now = Engine::Current().time().unscaledTime;
    OnScreenAd onScreen;
    onScreen.network = service_;
    onScreen.placement = placement;
    onScreen.format = format;
    onScreen.shownAt = now;
    onScreen.endsAt = now + seconds;
    onScreen.rewardOnCompletion = rewarded && script.show != AdShowOutcome::CloseWithoutReward;
    // Identifies this show to its own end timer. If it gets serial 1 and is closed early, Finish
    // raises the counter to 2, and the timer, still holding 1, returns without acting.
    const uint64_t serial = ++showSerial_;
    // Shared by the end timer, which sets it, and the close callback, which reads it, because with
    // manual closing the two can run at quite different times.
    auto rewardSent = std::make_shared<bool>(false);
    AdScreen::Current().Put(onScreen,
                            [this, id, placement, script, handlers, rewardSent](bool early) {
                                Finish(id, placement, script, early, handlers, *rewardSent);
                            });

    AdImpression impression;
    impression.network = service_;
    impression.adUnit = unit;
    impression.placement = placement;
    impression.format = std::string(ToString(format));
    impression.revenue = rewarded ? 0.012 : 0.006;
    // Shown and paid go out in one delivery, so a listener gets onShown before onPaid.
    Deliver(worker, 0, [this, placement, handlers, impression] {
        Record("shown", {{"placement", placement}});
        if (handlers.onShown) handlers.onShown();
        Record("paid", {{"placement", placement}, {"revenue", std::to_string(impression.revenue)}});
        if (handlers.onPaid) handlers.onPaid(impression);
    });
    // The tap comes halfway through: at 7.5 seconds for a rewarded ad of the usual 15.
    if (script.clicked)
        Deliver(worker, seconds / 2, [this, placement, onClicked = handlers.onClicked] {
            Record("clicked", {{"placement", placement}});
            if (onClicked) onClicked();
        });
    // At the end of its time the ad pays (when it pays before its close) and, unless a person
    // closes it, closes itself.
    ServiceTimers::After(
        seconds, [this, serial, rewarded, script, worker, placement, handlers, rewardSent] {
            // The second test covers a screen emptied through Clear, which does not call Finish
            // and so leaves the serial unchanged.
            if (serial != showSerial_ || !AdScreen::Current().ad()) return;
            if (rewarded && PaysBeforeClose(script.show)) {
                *rewardSent = true;
                // Queued before the close below, so the reward notice comes ahead of the closed
                // notice. The flag must be set first as well, because Close runs Finish at once
                // and Finish reads it.
                Deliver(worker, 0, [this, placement, onReward = handlers.onReward] {
                    Record("rewarded", {{"placement", placement}});
                    if (onReward) onReward();
                });
            }
            if (!AdScreen::Current().manualClose()) AdScreen::Current().Close();
        });
}

// Runs from AdScreen::Close, whether a tap or the end timer caused it.
void AdNetworkStandIn::Finish(AdId id, const std::string& placement, const AdScript& script,
                              bool early, const AdShowHandlers& handlers, bool rewardSent) {
    ads_.erase(id);
    ++showSerial_;  // the show's end-of-time timer has nothing left to do
    const bool worker = script.workerThread;
    auto reward = [this, placement, onReward = handlers.onReward] {
        Record("rewarded", {{"placement", placement}});
        if (onReward) onReward();
    };
    // Earned means already paid by the timer, or due now because a RewardAfterClose ad ran to its
    // end. A 15-second CloseWithReward ad closed at 6 seconds meets neither condition, so its
    // close is logged with reward_earned false.
    const bool earned = rewardSent || (!early && script.show == AdShowOutcome::RewardAfterClose);
    // A repeated close is recorded under its own name, so the log holds one close per show.
    auto closeAs = [this, placement, earned, onClosed = handlers.onClosed](const char* name) {
        return [this, placement, earned, onClosed, name] {
            Record(name, {{"placement", placement}, {"reward_earned", earned ? "true" : "false"}});
            if (onClosed) onClosed();
        };
    };
    auto close = closeAs("closed");
    switch (script.show) {
        case AdShowOutcome::NoClose:
            // The handlers hear nothing about the close, though AdScreen still tells its leave
            // listeners. A reward the timer has already sent stands.
            Record("left_without_close", {{"placement", placement}});
            return;
        case AdShowOutcome::CloseTwice:
            Deliver(worker, 0, close);
            Deliver(worker, 0, closeAs("closed_again"));
            return;
        case AdShowOutcome::RewardAfterClose:
            Deliver(worker, 0, close);
            // Finish is not told the format, so the handler check also keeps a "rewarded" entry
            // out of the log for shows that take no reward, such as interstitials.
            if (earned && handlers.onReward) Deliver(worker, 0, reward);
            return;
        default:
            Deliver(worker, 0, close);
            return;
    }
}

void AdNetworkStandIn::LoadBanner(const std::string& unit, std::function<void()> onLoaded,
                                  std::function<void(const std::string& message)> onFailed) {
    // Starting a load forgets the previous banner at once, so nothing counts as visible until the
    // new one loads and is shown.
    banner_ = BannerState{unit, false, false};
    Load(
        AdFormat::Banner, unit,
        [this, onLoaded = std::move(onLoaded)](AdId) {
            banner_.loaded = true;
            if (onLoaded) onLoaded();
        },
        std::move(onFailed));
}

// A call made before the banner has loaded is logged but not remembered; it has to be repeated
// after the load.
void AdNetworkStandIn::ShowBanner() {
    Record("banner_show", {{"unit", banner_.unit}});
    if (banner_.loaded) banner_.visible = true;
}

// The banner stays loaded, so ShowBanner can bring it back without another load.
void AdNetworkStandIn::HideBanner() {
    Record("banner_hide", {{"unit", banner_.unit}});
    banner_.visible = false;
}

// The unit is logged before the reset wipes it. Showing has no effect again until a load succeeds.
void AdNetworkStandIn::DestroyBanner() {
    Record("banner_destroy", {{"unit", banner_.unit}});
    banner_ = BannerState{};
}

}  // namespace engine::sdk
