#pragma once
// The ad layer's enumerations. The numbers are the ones the layer's records and settings use.
#include <string_view>

namespace Corvel::Monetization::Ads {

enum class AdType {
    None = 0,
    Banner = 1,
    Interstitial = 2,
    RewardedVideo = 3,
    AppOpen = 4,
    // Never registered; every provider ignores them.
    RewardedInterstitial = 5,
    Native = 6,
    CollapsibleBanner = 7
};

enum class AdEvent {
    Loaded = 0,
    FailedToLoad = 1,
    FailedToShow = 2,
    Closed = 3,
    Rewarded = 4,
    Paid = 5,
    Clicked = 6,
    Finished = 7
};

enum class AdProvider { None = 0, Ironsource = 1, Admob = 2, Adjoe = 3, Max = 4 };

enum class AdLogType { Debug = 0, Warn = 1, Error = 2 };

std::string_view ToString(AdType type);
std::string_view ToString(AdEvent event);

}  // namespace Corvel::Monetization::Ads
