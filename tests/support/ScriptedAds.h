#pragma once
// Scripted ad providers for tests: each answers a load and a show through the main-thread
// queue, the way a network does, with the outcome the test sets. ScriptedAds puts one per
// network name on every SDK object made while it lives (the shipped start-up scene makes one).
#include <map>
#include <string>
#include <vector>

#include "monetization/ads/AdProviderBase.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"

namespace testing_support {

using Corvel::Monetization::Ads::AdType;

enum class AdOutcome {
    Reward,      // closes after the reward was earned
    Skip,        // closes without the reward
    FailToShow,  // the network can't show it
    NoClose,     // stays on screen; nothing comes back
    CloseTwice   // the network reports the close twice
};

class ScriptedAdProvider : public Corvel::Monetization::Ads::AdProviderBase {
    COMPONENT(ScriptedAdProvider)
  public:
    ScriptedAdProvider() : AdProviderBase("Scripted") {}

    std::string name = "Scripted";
    bool fill = true;
    AdOutcome outcome = AdOutcome::Reward;
    int loads = 0;
    int shows = 0;
    int inits = 0;
    std::vector<std::string> placements;

    std::string GetProviderName() const override { return name; }
    bool IsAdAvailable(AdType t) const override {
        auto it = loaded_.find(t);
        return _isInitialized && IsTypeEnabled(t) && it != loaded_.end() && it->second;
    }
    void LoadAd(AdType t) override {
        if (!IsTypeEnabled(t)) return;
        ++loads;
        Post([this, t] {
            loaded_[t] = fill;
            Corvel::Monetization::Ads::AdEventInfo info(
                t, fill ? Corvel::Monetization::Ads::AdEvent::Loaded
                        : Corvel::Monetization::Ads::AdEvent::FailedToLoad);
            info.ProviderName = name;
            RaiseEvent(info);
        });
    }
    void ShowAd(AdType t, const std::string& placement,
                Corvel::Monetization::Ads::SuccessCallback s,
                Corvel::Monetization::Ads::FailureCallback f) override {
        ++shows;
        placements.push_back(placement);
        BeginShow(t, placement, std::move(s), std::move(f));
        loaded_[t] = false;
        const AdOutcome o = outcome;
        Post([this, t, placement, o] { Finish(t, placement, o); });
    }
    void DisableBanners() override {}
    void HideBanners() override {}
    // Makes the provider answer its own type loads once started, as networks do.
    void MarkLoaded(AdType t) { loaded_[t] = true; }

  protected:
    void StartNetwork(bool) override {
        ++inits;
        Post([this] {
            _isInitialized = true;
            for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo})
                if (IsTypeEnabled(t)) LoadAd(t);
        });
    }

  private:
    using AdEvent = Corvel::Monetization::Ads::AdEvent;
    void Post(std::function<void()> fn) {
        engine::MainThreadQueue::PostToMain([life = std::weak_ptr<int>(life_), fn = std::move(fn)] {
            if (!life.expired()) fn();
        });
    }
    void Raise(AdType t, AdEvent e, const std::string& placement) {
        Corvel::Monetization::Ads::AdEventInfo info(t, e);
        info.ProviderName = name;
        info.PlacementName = placement;
        RaiseEvent(info);
    }
    void Close(AdType t, const std::string& placement, bool rewarded) {
        if (t == AdType::RewardedVideo && !rewarded)
            SettleFailure({"Rewarded Video has been closed without reward", name, placement});
        else
            SettleSuccess();
        Raise(t, AdEvent::Closed, placement);
    }
    void Finish(AdType t, const std::string& placement, AdOutcome o) {
        switch (o) {
            case AdOutcome::Reward:
                Close(t, placement, true);
                break;
            case AdOutcome::Skip:
                Close(t, placement, false);
                break;
            case AdOutcome::NoClose:
                break;
            case AdOutcome::CloseTwice:
                Close(t, placement, true);
                Close(t, placement, true);
                break;
            case AdOutcome::FailToShow:
                if (!HasFallBackProvider())
                    SettleFailure({"scripted show failure", name, placement});
                else
                    SettleSilently();
                Raise(t, AdEvent::FailedToShow, placement);
                break;
        }
    }

    std::map<AdType, bool> loaded_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// While it lives, every new SDK object carries three scripted providers named as the networks.
class ScriptedAds {
  public:
    ScriptedAds() {
        Corvel::CorvelSDKBehaviour::SetProviderFactory([this](engine::GameObject& go) {
            Corvel::AdProviderSet set;
            set.ironSource = ironSource = Add(go, "IronSource");
            set.admob = admob = Add(go, "Admob");
            set.adjoe = adjoe = Add(go, "Adjoe");
            return set;
        });
    }
    ~ScriptedAds() {
        Corvel::CorvelSDKBehaviour::SetProviderFactory(nullptr);
        Corvel::CorvelSDKBehaviour::ClearStaticState();
    }
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    // For the providers there are and the ones made later.
    void SetOutcome(AdOutcome o) {
        outcome_ = o;
        for (auto* p : {ironSource, admob, adjoe})
            if (p) p->outcome = o;
    }
    void SetFill(bool fill) {
        fill_ = fill;
        for (auto* p : {ironSource, admob, adjoe})
            if (p) p->fill = fill;
    }

    ScriptedAdProvider* ironSource = nullptr;
    ScriptedAdProvider* admob = nullptr;
    ScriptedAdProvider* adjoe = nullptr;

    // For fixtures without content: the publisher settings template, made with a service token
    // when the engine has none.
    static Corvel::Settings& EnsureSettings(engine::Engine& e) {
        for (engine::GameObject* root : e.templates().GetRootGameObjects())
            if (root->name == Corvel::Settings::ResourceName)
                if (auto* found = root->GetComponent<Corvel::Settings>()) return *found;
        auto* root = engine::GameObject::CreateRoot(e.templates(),
                                                    std::string(Corvel::Settings::ResourceName));
        auto* settings = root->AddComponent<Corvel::Settings>();
        settings->attributionTokenAndroid = "test-token";
        settings->socialAppId = "test-social";
        settings->isDebuggingEnabled = true;
        return *settings;
    }
    // Makes the SDK object and runs until start-up is through and the providers have loaded.
    Corvel::CorvelSDKBehaviour* StartSdk(engine::Engine& e, double seconds = 2.0) {
        EnsureSettings(e);
        auto* sdk = Corvel::CorvelSDKInitializer::OnRuntimeMethodLoad();
        e.RunSeconds(seconds);
        return sdk;
    }

  private:
    ScriptedAdProvider* Add(engine::GameObject& go, const char* name) const {
        auto* p = go.AddComponent<ScriptedAdProvider>();
        p->name = name;
        p->outcome = outcome_;
        p->fill = fill_;
        return p;
    }
    AdOutcome outcome_ = AdOutcome::Reward;
    bool fill_ = true;
};

}  // namespace testing_support
