/*
 * Runs the ad SDK's start-up as a chain: Awake claims the single instance and starts the services,
 * the resolved test group leads to the consent step, and that leads to registering providers with
 * the ad manager. Beside it, the remote-configuration fetch leads through the attribution record
 * to the cooldown update. Both paths meet in the active group's settings, which the group step
 * fills and the cooldown update then changes. Service callbacks that return to the object hold a
 * Ref and test it first, and flags keep a second answer from repeating a step.
 */
#include "monetization/ads/CorvelSDKBehaviour.h"

#include <algorithm>
#include <cctype>

#include "monetization/ads/AdLogger.h"
#include "monetization/ads/AdProviderBase.h"
#include "monetization/ads/BannerWhiteSpaceHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/ServiceTimers.h"
#include "platform/sdk/SocialSdk.h"
#include "services/InternetConnectionController.h"
#include "services/InternetConnectionUIManager.h"

namespace Corvel {

using namespace Monetization::Ads;

namespace {
// Kept at file scope so that it can be set before any SDK object exists; ClearStaticState leaves
// it in place.
AdProviderFactory gFactory;

// A listener added during the walk is first called at the next raise, and empty functions are
// skipped.
template <class... A, class List>
void Raise(const List& listeners, const A&... args) {
    // A listener may add another; walk a copy.
    auto copy = listeners;
    for (auto& fn : copy)
        if (fn) fn(args...);
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can give.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Trims the six decimals of std::to_string for the log: 2.5 goes from "2.500000" to "2.5", and 30
// from "30.000000" through "30." to "30". The decimal point stops the trim, so the zero of 30
// itself stays.
std::string Number(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

// The factory is read only in RegisterProviders, so it has to be set before the consent step ends;
// an object that has already registered keeps its providers.
void CorvelSDKBehaviour::SetProviderFactory(AdProviderFactory factory) {
    gFactory = std::move(factory);
}

// These statics outlive any one SDK object. Without this, a new start in the same process would
// call old listeners again, and Awake would give way to an earlier instance that is still alive.
void CorvelSDKBehaviour::ClearStaticState() {
    OnTestGroupFound.clear();
    OnConsentFinished.clear();
    OnAdAvailable.clear();
    OnAppOpenAdFinished.clear();
    Instance.Reset();
}

// Points into the object's own copy, which is filled once and never emptied, so a held pointer
// stays good for the object's life and sees the later cooldown update.
const CorvelTestGroupSettings* CorvelSDKBehaviour::ActiveTestGroupSettings() const {
    return _activeTestGroupSettings ? &*_activeTestGroupSettings : nullptr;
}

bool CorvelSDKBehaviour::IsShowingAd() const {
    const AdManager* m = _adManager.Get();
    return m && m->IsShowingAd;
}

// Before the ad manager exists the call does nothing and neither callback runs, so a caller must
// not wait for one.
void CorvelSDKBehaviour::ShowInterstitial(const std::string& placementName, SuccessCallback s,
                                          FailureCallback f) {
    if (AdManager* m = _adManager.Get())
        m->ShowAd(AdType::Interstitial, placementName, std::move(s), std::move(f));
}

void CorvelSDKBehaviour::ShowRewardedVideo(const std::string& placementName, SuccessCallback s,
                                           FailureCallback f) {
    // Stored ahead of the manager check, so the name changes even when nothing can be shown.
    activeRewardedVideoPlacementName = placementName;
    if (AdManager* m = _adManager.Get())
        m->ShowAd(AdType::RewardedVideo, placementName, std::move(s), std::move(f));
}

void CorvelSDKBehaviour::LoadInterstitialAd() {
    if (AdManager* m = _adManager.Get()) m->LoadAd(AdType::Interstitial);
}

void CorvelSDKBehaviour::LoadRewardedVideoAd() {
    if (AdManager* m = _adManager.Get()) m->LoadAd(AdType::RewardedVideo);
}

// Moves the start of the wait to now; the length of the wait lives in the active settings and is
// not touched.
void CorvelSDKBehaviour::ResetInterstitialTime() {
    lastInterstitialShowTime_ = engine::Time::unscaledTime();
}

void CorvelSDKBehaviour::Awake() {
    // A duplicate removes its whole game object and returns before StartServices, so the services
    // are not started a second time.
    if (Instance && Instance.Get() != this) {
        engine::Log::Warning("CorvelSDK: Multiple instances detected, destroying self.");
        engine::Object::Destroy(&gameObject());
        return;
    }
    // Set before the services start, so code reached from StartServices already finds the SDK
    // through Instance.
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
    StartServices(Settings::Instance());
}

void CorvelSDKBehaviour::StartServices(Settings& settings) {
    // Provisional: OnTestGroupResolved replaces it with the id that is really used.
    ActiveTestGroupID = settings.editorTestGroupID;

    auto& analytics = engine::sdk::AnalyticsService::Current();
    // The default goes in before Start and before the fetch, as the same JSON text that Parse
    // accepts.
    analytics.SetDefault(std::string(MultiInterstitialCooldownConfig::Key),
                         MultiInterstitialCooldownConfig::GetDefaultValue().ToString());
    analytics.Start();
    if (settings.isRemoteConfigEnabled) {
        // The fetch may finish after this object is gone; the Ref then tests false and the answer
        // is dropped.
        engine::Ref<CorvelSDKBehaviour> self(this);
        analytics.FetchRemoteConfig([self] {
            if (self) self->OnRemoteConfigFetched();
        });
    }
    BannerWhiteSpaceHandler::Create();
    engine::sdk::SocialSdk::Current().Init(settings.socialAppId, settings.socialClientToken);
    // Added now but given its providers only in RegisterProviders. It has to exist before the
    // manual group path below, which can run through to registration within this same call.
    _adManager = gameObject().AddComponent<AdManager>();
    AdLogger::SetLoggingEnabled(settings.isDebuggingEnabled);

    // Without a token the chain ends here: no group is resolved, so neither the consent step nor
    // provider registration follows.
    if (settings.attributionTokenAndroid.empty()) return;
    auto& attribution = engine::sdk::AttributionService::Current();
    attribution.Start(settings.attributionTokenAndroid);
    if (settings.useEditorTestGroupSettingsOnBuild) {
        AdLogger::Log("CorvelSDK",
                      "Setting test group id manually to: " + std::to_string(ActiveTestGroupID));
        OnTestGroupResolved(ActiveTestGroupID);
        return;
    }
    AdLogger::Log("CorvelSDK", "Fetching the test group from the attribution service");
    engine::Ref<CorvelSDKBehaviour> self(this);
    attribution.GetTestGroup(
        [self](std::optional<int> id) {
            // An answer without an id counts as group 1, the same as a failed request.
            if (self) self->OnTestGroupResolved(id.value_or(1));
        },
        [self](const std::string& message) {
            AdLogger::Log("CorvelSDK", "Test group request failed: " + message, AdLogType::Warn);
            if (self) self->OnTestGroupResolved(1);
        });
}

void CorvelSDKBehaviour::OnTestGroupResolved(int id) {
    if (_activeTestGroupSettings) return;  // one answer per run
    // The id is kept as received, even outside 1 to 3. With id 7 the switches are group 1's, but
    // listeners and analytics are told 7, and ForTestGroup(7) finds no entry, so the cooldown
    // stays at group 1's local value.
    ActiveTestGroupID = id;
    Settings& settings = Settings::Instance();
    // Any id but 2 and 3 takes group 1's switches.
    _activeTestGroupSettings = settings.GetTestGroupSettings(id == 2 || id == 3 ? id : 1);
    // Raised after the settings are filled, so a listener can already read
    // ActiveTestGroupSettings.
    Raise(OnTestGroupFound, id);
    // The watchdog's switches are the group's, so its panel and first check wait for it; a
    // group that never checks needs no panel.
    if (_activeTestGroupSettings->isInternetConnectionCheckEnabled)
        InternetConnectionUIManager::Create();
    InternetConnectionController::Instance()->CheckInternetOnInitialization();
    if (_activeTestGroupSettings->isAdjoeEnabled)
        _currentAdjoeSDKHash = settings.adjoeSettings.GetAppID();
    AdLogger::Log("CorvelSDK", "Got the test group ID: " + std::to_string(id));
    RunConsentStep();
}

// Leads to RegisterProviders by one of several ways: the step is switched off, the SDK fails to
// start, the dialog closes, or the time runs out. The first to arrive sets consentDone_ and the
// others then do nothing. With the step switched off, OnConsentFinished is not raised.
void CorvelSDKBehaviour::RunConsentStep() {
    Settings& settings = Settings::Instance();
    if (!settings.isCMPEnabled) {
        RegisterProviders();
        return;
    }
    engine::Ref<CorvelSDKBehaviour> self(this);
    // A dialog that never reports back must not keep every ad away for the whole run.
    engine::sdk::ServiceTimers::After(ConsentTimeoutSeconds, [self] {
        // The timer is not cancelled when the dialog closes normally, so it still fires after 30
        // seconds and must find the step done.
        if (!self || self->consentDone_) return;
        engine::Log::Error(
            "CorvelSDK: the consent dialog did not close in time; going on without it");
        self->FinishConsent(false);
    });
    engine::sdk::ConsentService::Current().Start(
        settings.adjoeSettings.GetAppID(), [self](bool ok, const std::string& id) {
            // A start answer that comes after the timeout must not open a dialog, because the SDK
            // has already gone on without it.
            if (!self || self->consentDone_) return;
            // Starting without an id is handled as a failure too; only the log text differs.
            if (!ok || id.empty()) {
                engine::Log::Error(ok ? "CorvelSDK: the consent SDK started without an id"
                                      : "CorvelSDK: the consent SDK failed to start");
                self->FinishConsent(false);
                return;
            }
            AdLogger::Log("CorvelSDK", "Request to show CMP dialogue");
            engine::sdk::ConsentService::Current().ShowDialog([self] {
                if (self && !self->consentDone_) self->FinishConsent(true);
            });
        });
}

void CorvelSDKBehaviour::FinishConsent(bool logFinished) {
    // Set before the listeners run, so a consent callback that arrives during the raise finds the
    // step closed.
    consentDone_ = true;
    Raise(OnConsentFinished);
    if (logFinished) AdLogger::Log("CorvelSDK", "CMP request has been finished");
    RegisterProviders();
}

void CorvelSDKBehaviour::RegisterProviders() {
    // Needs the group's switches and runs once. The flag is set before the factory is called, so a
    // nested call returns at once instead of building a second set.
    if (providersRegistered_ || !_activeTestGroupSettings) return;
    providersRegistered_ = true;
    Settings& settings = Settings::Instance();
    if (gFactory) providers_ = gFactory(gameObject());
    // Each network wrapper gets its ids before its first Init.
    auto hand = [](IAdProvider* p, const AdProviderSettings& ids) {
        // dynamic_cast gives null for a null provider and for one not derived from AdProviderBase,
        // such as a scripted one, so both are passed over.
        if (auto* base = dynamic_cast<AdProviderBase*>(p)) base->SetProviderSettings(ids);
    };
    hand(providers_.ironSource, settings.ironsourceSettings);
    hand(providers_.admob, settings.admobSettings);
    hand(providers_.adjoe, settings.adjoeSettings);

    engine::sdk::MediationSettings mediation;
    mediation.appKey = settings.ironsourceSettings.GetAppID();
    const CorvelTestGroupSettings& g = *_activeTestGroupSettings;
    mediation.banner = g.isBannerEnabled;
    mediation.interstitial = g.isInterstitialEnabled;
    mediation.rewarded = g.isRewardedVideoEnabled;
    mediation.offerwall = g.isOfferwallEnabled;
    mediation.haveSwitches = true;
    // The mediation side gets the same switches that decide the registrations below, and gets them
    // before the ad manager initialises.
    engine::sdk::AttributionService::Current().SetMediationSettings(mediation);

    AdManager* m = _adManager.Get();
    if (!m) return;
    IAdProvider* adjoeFallback = g.isAdjoeEnabled ? providers_.adjoe : nullptr;
    if (g.isBannerEnabled) {
        // Admob takes the banner only with both the switch and a banner placement id; in every
        // other case the adjoe provider is registered for it.
        if (g.isAdmobOnlyBanner && !settings.admobSettings.GetBannerPlacementID().empty())
            m->AddAdProvider(AdType::Banner, providers_.admob);
        else
            m->AddAdProvider(AdType::Banner, providers_.adjoe);
    }
    if (g.isInterstitialEnabled) {
        // With adjoe on, admob leads and adjoe is its fallback; otherwise ironSource serves alone.
        // Rewarded video below follows the same split.
        if (g.isAdjoeEnabled)
            m->AddAdProvider(AdType::Interstitial, providers_.admob, adjoeFallback);
        else
            m->AddAdProvider(AdType::Interstitial, providers_.ironSource);
    }
    if (g.isRewardedVideoEnabled) {
        if (g.isAdjoeEnabled)
            m->AddAdProvider(AdType::RewardedVideo, providers_.admob, adjoeFallback);
        else
            m->AddAdProvider(AdType::RewardedVideo, providers_.ironSource);
    }
    if (g.isAppOpenEnabled) m->AddAdProvider(AdType::AppOpen, providers_.admob);

    // The handlers are attached before Initialize, so an event raised during initialisation
    // already reaches them. They capture nothing and use only services and static lists, so they
    // need no Ref to this object.
    m->OnPaid = [](const AdEventInfo& info) {
        engine::sdk::AttributionService::Current().TrackEvent(
            "ad_revenue", {{"provider", info.ProviderName}, {"placement", info.PlacementName}});
    };
    m->OnLoad = [](const AdEventInfo& info) { Raise(OnAdAvailable, info); };
    m->OnAppOpenFinished = [](const AdEventInfo& info) { Raise(OnAppOpenAdFinished, info); };
    m->Initialize(g.isAdQualitySDKEnabled);
    engine::sdk::AnalyticsService::Current().SetTestGroup(ActiveTestGroupID);
}

// The attribution record is requested only now because the cooldown choice needs both the fetched
// document and the user's network name.
void CorvelSDKBehaviour::OnRemoteConfigFetched() {
    engine::Ref<CorvelSDKBehaviour> self(this);
    engine::sdk::AttributionService::Current().GetAttribution(
        [self](const engine::sdk::AttributionRecord& record) {
            if (!self) return;
            UserAttributionData ua;
            ua.UserID = record.userId;
            ua.NetworkName = record.network;
            ua.ChannelName = record.channel;
            ua.CampaignName = record.campaign;
            ua.SourceBundleID = record.sourceBundleId;
            ua.CreatedAt = record.createdAt;
            // The record is passed by pointer for the length of the call only; UpdateCooldown does
            // not keep it.
            self->UpdateCooldown(true, &ua);
            engine::sdk::AnalyticsService::Current().LogEvent("attribution",
                                                              {{"network", ua.NetworkName},
                                                               {"channel", ua.ChannelName},
                                                               {"campaign", ua.CampaignName}});
            if (AdManager* m = self->_adManager.Get()) m->SetUserAttributionData(ua);
        });
}

void CorvelSDKBehaviour::UpdateCooldown(bool haveRemoteConfigData,
                                        const UserAttributionData* attributionData) {
    if (!haveRemoteConfigData || !attributionData) return;
    // The map lookup is case-sensitive, so the document's keys have to be lower case: a user from
    // "NetA" is looked up as "neta".
    const std::string network = Lower(attributionData->NetworkName);
    AdLogger::Log("CorvelSDK", "Dynamic cooldown updating from remote");
    auto config = MultiInterstitialCooldownConfig::GetValue();
    // GetValue has already logged the reason, and the cooldown in use stays.
    if (!config) return;
    // The group id comes from outside; an id without an entry changes nothing.
    const CooldownInfo* info = config->ForTestGroup(ActiveTestGroupID);
    if (!info || !_activeTestGroupSettings) {
        AdLogger::Log("CorvelSDK",
                      "Dynamic cooldown has no entry for TG: " + std::to_string(ActiveTestGroupID) +
                          ", keeping the current cooldown",
                      AdLogType::Warn);
        return;
    }
    AdLogger::Log("CorvelSDK", "Dynamic cooldown fetched from remote for TG: " +
                                   std::to_string(ActiveTestGroupID) + " -> " + info->ToString());
    // The old value is read inside the call before this assignment, so falling back to the local
    // value writes the same number again. info points into config, which lives until the end of
    // this method.
    _activeTestGroupSettings->interstitialCooldown = GetCooldownValue(network, info);
}

// Tries the network's value, then the general one, then the local one; the first two must be above
// 1. With a general value of 20 and a map holding neta at 45, "neta" gets 45 and any other named
// network 20. Were the general value 1, those others would keep the local cooldown.
float CorvelSDKBehaviour::GetCooldownValue(const std::string& uaNetworkName,
                                           const CooldownInfo* info) const {
    AdLogger::Log("CorvelSDK", "Dynamic cooldown calculating based on attribution network: ");
    // Before the group is known, the struct's own default of 30 seconds stands in.
    const float local = _activeTestGroupSettings ? _activeTestGroupSettings->interstitialCooldown
                                                 : CorvelTestGroupSettings{}.interstitialCooldown;
    // An unnamed network ends here with the local value; the general value is not consulted.
    if (uaNetworkName.empty() || !info) return local;
    if (info->IsValidNetworkCooldown(uaNetworkName)) {
        const int value = info->NetworkCooldown(uaNetworkName);
        AdLogger::Log("CorvelSDK", "Dynamic cooldown using network based value: " + uaNetworkName +
                                       " : " + std::to_string(value));
        return static_cast<float>(value);
    }
    if (info->IsValidGeneralCooldown()) {
        AdLogger::Log("corvelSDK", "Dynamic cooldown using general value: " +
                                       Number(info->InterstitialCoolDown));
        return info->InterstitialCoolDown;
    }
    AdLogger::Log("CorvelSDK", "Dynamic cooldown using local value: " + Number(local));
    return local;
}

CorvelSDKBehaviour* CorvelSDKInitializer::OnRuntimeMethodLoad() {
    // Returning the living instance lets a start-up scene load again without creating a second SDK
    // object.
    if (CorvelSDKBehaviour* existing = CorvelSDKBehaviour::Instance.Get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("CorvelSDK");
    return go->AddComponent<CorvelSDKBehaviour>();
}

}  // namespace Corvel
