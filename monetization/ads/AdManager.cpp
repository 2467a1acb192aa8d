/*
 * Routes each ad request to a main provider or its fallback and turns the providers' events back
 * into state, callbacks and reloads. AddAdProvider stores the pair and subscribes to both, so it
 * has to come before Initialize, which walks only the registered types. ShowAd uses the first
 * provider with an ad ready and keeps copies of the callbacks, which OnFailedToShow needs to pass
 * the request on. Events come in through OnMainAdEvent or OnFallbackAdEvent, and a close or failed
 * show clears IsShowingAd.
 */
#include "monetization/ads/AdManager.h"

#include <algorithm>

#include "monetization/CorvelSDK.h"
#include "monetization/ads/AdLogger.h"

namespace Corvel::Monetization::Ads {

void AdManager::AddAdProvider(AdType adType, IAdProvider* adProvider,
                              IAdProvider* fallbackAdProvider) {
    if (!adProvider) return;
    // The maps hold plain pointers that this class never deletes. Registering a type again
    // replaces its main provider but keeps its place in registrationOrder_, so that list holds no
    // duplicates.
    mainAdProviders[adType] = adProvider;
    if (std::find(registrationOrder_.begin(), registrationOrder_.end(), adType) ==
        registrationOrder_.end())
        registrationOrder_.push_back(adType);
    adProvider->SetAdTypeEnabled(adType, true);
    // The provider keeps the callback beyond this call, so it holds a Ref that is tested before
    // use instead of a bare this.
    engine::Ref<AdManager> self(this);
    adProvider->SetOnAdEvent([self](const AdEventInfo& info) {
        if (self) self->OnMainAdEvent(info);
    });
    if (!fallbackAdProvider) return;
    // LoadAd, IsAdAvailable and ShowAd look at a fallback only when this flag is set.
    // AdProviderBase::ReportShowFailure reads it too: with the flag set it leaves the failure
    // callback to this manager.
    adProvider->SetHasFallbackProvider(true);
    fallbackAdProviders[adType] = fallbackAdProvider;
    fallbackAdProvider->SetAdTypeEnabled(adType, true);
    fallbackAdProvider->SetOnAdEvent([self](const AdEventInfo& info) {
        if (self) self->OnFallbackAdEvent(info);
    });
}

// A provider registered for several types gets Init once per type; AdProviderBase::Init lets only
// the first call through.
void AdManager::Initialize(bool isAdQualitySDKEnabled) {
    for (AdType type : registrationOrder_) {
        if (IAdProvider* main = MainProvider(type)) main->Init(isAdQualitySDKEnabled);
        if (IAdProvider* fallback = FallbackProvider(type)) fallback->Init(isAdQualitySDKEnabled);
    }
}

IAdProvider* AdManager::MainProvider(AdType adType) const {
    auto it = mainAdProviders.find(adType);
    return it == mainAdProviders.end() ? nullptr : it->second;
}

IAdProvider* AdManager::FallbackProvider(AdType adType) const {
    auto it = fallbackAdProviders.find(adType);
    return it == fallbackAdProviders.end() ? nullptr : it->second;
}

// Loads the main provider and the fallback independently, so the fallback can already be holding
// an ad when a show on the main one fails. A provider that has an ad ready is not asked again.
void AdManager::LoadAd(AdType adType) {
    IAdProvider* main = MainProvider(adType);
    if (!main) return;
    if (main->IsAdAvailable(adType))
        AdLogger::Log(debuggingTag,
                      "There is an available ad from main provider! No need to load new one");
    else
        main->LoadAd(adType);
    IAdProvider* fallback = FallbackProvider(adType);
    if (!main->HasFallBackProvider() || !fallback) return;
    if (fallback->IsAdAvailable(adType))
        AdLogger::Log(debuggingTag,
                      "There is an available ad from fallback provider! No need to load new one");
    else
        fallback->LoadAd(adType);
}

bool AdManager::IsAdAvailable(AdType adType) const {
    IAdProvider* main = MainProvider(adType);
    if (!main) return false;
    if (main->IsAdAvailable(adType)) return true;
    IAdProvider* fallback = FallbackProvider(adType);
    return main->HasFallBackProvider() && fallback && fallback->IsAdAvailable(adType);
}

// Hands the data to each distinct provider once. If one provider is main for both Banner and
// Interstitial, the second visit finds it in seen and skips it.
void AdManager::SetUserAttributionData(const UserAttributionData& uaData) {
    std::vector<IAdProvider*> seen;
    auto hand = [&](IAdProvider* p) {
        if (!p || std::find(seen.begin(), seen.end(), p) != seen.end()) return;
        seen.push_back(p);
        p->SetAttributionData(uaData);
    };
    for (AdType type : registrationOrder_) {
        hand(MainProvider(type));
        hand(FallbackProvider(type));
    }
}

void AdManager::Report(const FailureCallback& onFailure, const AdError& error) const {
    if (onFailure) onFailure(error);
}

// Tries the main provider, then the fallback. With neither ready it reports a failure and usually
// starts a load, so a later request may succeed. For example, with the main empty and the fallback
// ready, the fallback gets the show and onFailure is not called here.
void AdManager::ShowAd(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                       FailureCallback onFailure) {
    // These are copies, so the parameters stay usable below: they are moved into the chosen
    // provider or passed to Report after the members have been cleared.
    successCallback = onSuccess;
    failureCallback = onFailure;
    IAdProvider* main = MainProvider(adType);
    if (!main) {
        IsShowingAd = false;
        successCallback = nullptr;
        failureCallback = nullptr;
        Report(onFailure,
               AdError("There is no provider for the requested ad type", "", placementName));
        return;
    }
    if (main->IsAdAvailable(adType)) {
        // The flag and the stored callbacks are set before the provider is called, because it may
        // report a failed show from inside ShowAd, and OnFailedToShow then relies on both.
        IsShowingAd = true;
        main->ShowAd(adType, placementName, std::move(onSuccess), std::move(onFailure));
        return;
    }
    IAdProvider* fallback = FallbackProvider(adType);
    const bool hasFallback = main->HasFallBackProvider();
    if (hasFallback && fallback && fallback->IsAdAvailable(adType)) {
        IsShowingAd = true;
        fallback->ShowAd(adType, placementName, std::move(onSuccess), std::move(onFailure));
        return;
    }
    // Nothing is going on screen, so the state is cleared before Report runs the caller's code; a
    // callback that starts another show does not have its state wiped afterwards.
    IsShowingAd = false;
    successCallback = nullptr;
    failureCallback = nullptr;
    if (hasFallback && !fallback) {
        Report(onFailure, AdError("There is no fallback provider for the requested ad type too", "",
                                  placementName));
        return;
    }
    if (hasFallback)
        Report(onFailure, AdError("Ad is not available for fallback provider",
                                  fallback->GetProviderName(), placementName));
    else
        Report(onFailure, AdError("Ad is not available for main provider", main->GetProviderName(),
                                  placementName));
    // Comes after the report, so the caller hears of the failure before new loads begin.
    LoadAd(adType);
}

void AdManager::OnMainAdEvent(const AdEventInfo& info) {
    switch (info.AdEvent) {
        case AdEvent::Loaded:
            if ((info.AdType == AdType::Banner || info.AdType == AdType::Interstitial ||
                 info.AdType == AdType::RewardedVideo) &&
                OnLoad)
                OnLoad(info);
            break;
        case AdEvent::FailedToShow:
            OnFailedToShow(info);
            break;
        case AdEvent::Closed:
            OnClosed(info);
            break;
        case AdEvent::Paid:
            // A Paid event that carries no network's revenue record is dropped, so OnPaid handlers
            // can count on one being present.
            if (info.HasImpressionData() && OnPaid) OnPaid(info);
            break;
        case AdEvent::Finished:
            if (info.AdType == AdType::AppOpen && OnAppOpenFinished) OnAppOpenFinished(info);
            break;
        default:
            break;
    }
}

// Loaded, Closed and Paid mean the same from either provider and share the main path. A failed
// show must not: OnFailedToShow would pick the fallback again, the very provider that has just
// failed.
void AdManager::OnFallbackAdEvent(const AdEventInfo& info) {
    switch (info.AdEvent) {
        case AdEvent::Loaded:
        case AdEvent::Closed:
        case AdEvent::Paid:
            OnMainAdEvent(info);
            break;
        case AdEvent::FailedToShow:
            IsShowingAd = false;
            successCallback = nullptr;
            failureCallback = nullptr;
            break;
        default:
            break;
    }
}

// Clears the show's state first, then reloads the type that was used up. Dropping the callbacks
// here does not cancel the provider's own copies, which it settles by itself.
void AdManager::OnClosed(const AdEventInfo& info) {
    IsShowingAd = false;
    successCallback = nullptr;
    failureCallback = nullptr;
    if (info.AdType == AdType::Interstitial) {
        LoadAd(AdType::Interstitial);
        CorvelSDK::Monetization::ResetInterstitialTime();
        CorvelSDK::Tracking::TrackInterstitial(CorvelSDK::Tracking::AdEvent::Close,
                                               info.ProviderName, info.ProviderName,
                                               info.PlacementName);
    } else if (info.AdType == AdType::RewardedVideo) {
        LoadAd(AdType::RewardedVideo);
        // A rewarded close resets the interstitial time just as an interstitial close does.
        CorvelSDK::Monetization::ResetInterstitialTime();
        CorvelSDK::Tracking::TrackRewarded(CorvelSDK::Tracking::AdEvent::Close, info.ProviderName,
                                           info.ProviderName, info.PlacementName);
    }
}

// Gives a show the main provider could not make to the fallback. If the fallback has an ad, it
// receives the same placement and callbacks; otherwise the failure is reported and both providers
// are asked to load.
void AdManager::OnFailedToShow(const AdEventInfo& info) {
    IsShowingAd = false;
    // For app-open ads only the flag is cleared; no fallback is tried and no load is started.
    if (info.AdType == AdType::AppOpen) return;
    IAdProvider* main = MainProvider(info.AdType);
    IAdProvider* fallback = FallbackProvider(info.AdType);
    // Taking the callbacks out of the members first means the old request cannot be served twice,
    // even if the code called below starts a new show.
    auto onSuccess = std::exchange(successCallback, nullptr);
    auto onFailure = std::exchange(failureCallback, nullptr);
    if (main && main->HasFallBackProvider() && fallback) {
        if (fallback->IsAdAvailable(info.AdType)) {
            // Restored before the fallback is called, since the request is still open and on
            // screen; the members need copies because the locals are moved away in the call.
            IsShowingAd = true;
            successCallback = onSuccess;
            failureCallback = onFailure;
            fallback->ShowAd(info.AdType, info.PlacementName, std::move(onSuccess),
                             std::move(onFailure));
            return;
        }
        // AdProviderBase settles silently when it has a fallback, so the caller has not yet been
        // told of the failure and hears of it here.
        Report(onFailure, AdError("Ad is not available for fallback provider",
                                  fallback->GetProviderName(), info.PlacementName));
    }
    LoadAd(info.AdType);
}

// Acts only on a resume that finds IsShowingAd still set, meaning that neither a close nor a
// failed show has cleared it. Going to the background changes nothing.
void AdManager::OnApplicationPause(bool paused) {
    if (paused || !IsShowingAd) return;
    IsShowingAd = false;
    AdLogger::Log(debuggingTag, "Rewarded video ad closed unexpectedly, reseting IsShowingAd flag");
    LoadAd(AdType::RewardedVideo);
}

}  // namespace Corvel::Monetization::Ads
