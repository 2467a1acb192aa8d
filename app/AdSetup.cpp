/*
 * Turns the run's ads mode into set-up networks and a process-wide provider factory, which runs
 * only when the SDK object asks for its providers and stays set until the teardown, called with
 * the same mode, clears it.
 */
#include "app/AdSetup.h"

#include "app/AdBreak.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "monetization/ads/adjoe/AdjoeAdProvider.h"
#include "monetization/ads/admob/AdmobAdProvider.h"
#include "monetization/ads/ironsource/IronsourceAdProvider.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/adjoe/AdjoeNetwork.h"
#include "platform/sdk/admob/AdmobNetwork.h"
#include "platform/sdk/ironsource/IronSourceNetwork.h"

namespace app {

namespace {

// Salts 0 to 2 under a stride of 3 keep the seeds apart: run seed 7 gives 21, 22 and 23, and run
// seed 8 starts at 24.
engine::sdk::AdNetworkOptions NetworkOptions(const Options& options, uint64_t salt) {
    engine::sdk::AdNetworkOptions o;
    o.flaky = options.ads == AdsMode::Flaky;
    // Each network draws its own faults, all from the run's seed.
    o.seed = options.seed * 3 + salt;
    if (options.ads == AdsMode::NoFill) o.script.fill = engine::sdk::AdFill::NoFill;
    return o;
}

}  // namespace

void SetUpAds(engine::Engine& e, const Options& options) {
    if (options.ads == AdsMode::Off) return;
    using namespace Corvel::Monetization::Ads;
    engine::sdk::IronSourceNetwork::Current().Configure(NetworkOptions(options, 0));
    engine::sdk::AdmobNetwork::Current().Configure(NetworkOptions(options, 1));
    engine::sdk::AdjoeNetwork::Current().Configure(NetworkOptions(options, 2));
    // Captures nothing, so it can run after this call has returned.
    Corvel::CorvelSDKBehaviour::SetProviderFactory([](engine::GameObject& go) {
        Corvel::AdProviderSet set;
        set.ironSource = go.AddComponent<IronsourceAdProvider>();
        set.admob = go.AddComponent<AdmobAdProvider>();
        set.adjoe = go.AddComponent<AdjoeAdProvider>();
        return set;
    });
    // The result is dropped: asking for the service creates it, and its constructor starts
    // listening for ads that leave.
    e.Service<AdBreak>();
}

void TearDownAds(const Options& options) {
    // With ads off, a factory found here came from elsewhere, so it stays.
    if (options.ads != AdsMode::Off) Corvel::CorvelSDKBehaviour::SetProviderFactory(nullptr);
}

}  // namespace app
