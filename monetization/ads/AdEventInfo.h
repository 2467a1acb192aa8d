#pragma once
// One thing that happened to an ad, as a provider reports it to the ad manager.
#include <optional>
#include <string>

#include "monetization/ads/AdError.h"
#include "monetization/ads/AdTypes.h"

namespace Corvel::Monetization::Ads {

// A network's revenue record of one impression.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::string placement;
    std::string country;
    std::string precision;
    double revenue = 0;
    std::string currency = "USD";
};

struct AdEventInfo {
    AdEventInfo() = default;
    AdEventInfo(Ads::AdType adType, Ads::AdEvent adEvent) : AdType(adType), AdEvent(adEvent) {}

    Ads::AdType AdType = Ads::AdType::None;
    Ads::AdEvent AdEvent = Ads::AdEvent::Loaded;
    std::string PlacementName;
    std::string ProviderName;
    // At most one is set, and only on Paid.
    std::optional<ImpressionData> IronsourceImpressionData;
    std::optional<ImpressionData> AdmobImpressionData;
    std::optional<ImpressionData> AdjoeImpressionData;
    // Set on failures and on a rewarded close without reward.
    std::optional<Ads::AdError> AdError;

    bool HasImpressionData() const {
        return IronsourceImpressionData || AdmobImpressionData || AdjoeImpressionData;
    }
};

}  // namespace Corvel::Monetization::Ads
