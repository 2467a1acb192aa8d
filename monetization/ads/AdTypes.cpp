/*
 * Turns ad types and events into their enumerator names, for example AdEvent::Paid into "Paid".
 * The views point at string literals, so they stay valid for the whole run and need no copy.
 */
#include "monetization/ads/AdTypes.h"

namespace Corvel::Monetization::Ads {

std::string_view ToString(AdType type) {
    switch (type) {
        case AdType::None:
            return "None";
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::AppOpen:
            return "AppOpen";
        case AdType::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdType::Native:
            return "Native";
        case AdType::CollapsibleBanner:
            return "CollapsibleBanner";
    }
    // Reached only by a number outside the enumeration, such as 9 cast to AdType. The switch has
    // no default, so compilers can warn when a new enumerator lacks a case.
    return "Unknown";
}

std::string_view ToString(AdEvent event) {
    switch (event) {
        case AdEvent::Loaded:
            return "Loaded";
        case AdEvent::FailedToLoad:
            return "FailedToLoad";
        case AdEvent::FailedToShow:
            return "FailedToShow";
        case AdEvent::Closed:
            return "Closed";
        case AdEvent::Rewarded:
            return "Rewarded";
        case AdEvent::Paid:
            return "Paid";
        case AdEvent::Clicked:
            return "Clicked";
        case AdEvent::Finished:
            return "Finished";
    }
    return "Unknown";
}

}  // namespace Corvel::Monetization::Ads
