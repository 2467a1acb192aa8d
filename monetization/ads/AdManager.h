#pragma once
// Holds, per ad type, one main provider and at most one fallback, forwards loads and shows to
// them and reacts to what they report: reload after a close, the fallback after a failed show,
// the on-screen flag. Lives on the SDK object.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "monetization/ads/IAdProvider.h"
#include "platform/core/Behaviour.h"

namespace Corvel::Monetization::Ads {

class AdManager : public engine::Behaviour {
    COMPONENT(AdManager)
  public:
    static constexpr std::string_view debuggingTag = "Ad Manager";

    void AddAdProvider(AdType adType, IAdProvider* adProvider,
                       IAdProvider* fallbackAdProvider = nullptr);
    void Initialize(bool isAdQualitySDKEnabled);
    void LoadAd(AdType adType);
    void ShowAd(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                FailureCallback onFailure);
    bool IsAdAvailable(AdType adType) const;
    void SetUserAttributionData(const UserAttributionData& uaData);

    IAdProvider* MainProvider(AdType adType) const;
    IAdProvider* FallbackProvider(AdType adType) const;

    bool IsShowingAd = false;
    std::function<void(const AdEventInfo&)> OnPaid;
    std::function<void(const AdEventInfo&)> OnLoad;
    std::function<void(const AdEventInfo&)> OnAppOpenFinished;

    void OnApplicationPause(bool paused) override;

  private:
    void OnMainAdEvent(const AdEventInfo& info);
    void OnFallbackAdEvent(const AdEventInfo& info);
    void OnClosed(const AdEventInfo& info);
    void OnFailedToShow(const AdEventInfo& info);
    void Report(const FailureCallback& onFailure, const AdError& error) const;

    std::map<AdType, IAdProvider*> mainAdProviders;
    std::map<AdType, IAdProvider*> fallbackAdProviders;
    std::vector<AdType> registrationOrder_;
    // The callbacks of the show on screen, kept for a fallback that takes it over; a new show
    // replaces them and a settled one drops them, so they never serve another request.
    SuccessCallback successCallback;
    FailureCallback failureCallback;
};

}  // namespace Corvel::Monetization::Ads
