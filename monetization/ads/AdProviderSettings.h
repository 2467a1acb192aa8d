/*
 * Holds one network's identifiers as plain strings, and exposes them to the engine's field visitor
 * so that they can be handled by name. The getters return references into the struct, so they are
 * valid only as long as it is.
 */
#pragma once
// The identifiers of one ad network: its app key and ad-unit ids, per platform.
#include <string>

#include "platform/core/Fields.h"

namespace Corvel::Monetization::Ads {

struct AdProviderSettings {
    std::string AppIdAndroid;
    std::string bannerPlacementIdAndroid;
    std::string interstitialPlacementIdAndroid;
    std::string rewardedVideoPlacementIdAndroid;
    std::string appOpenPlacementIdAndroid;
    std::string AppIdIOS;
    std::string bannerPlacementIdIOS;
    std::string interstitialPlacementIdIOS;
    std::string rewardedVideoPlacementIdIOS;
    std::string appOpenPlacementIdIOS;

    // The Android values: the game ships for Android.
    const std::string& GetAppID() const { return AppIdAndroid; }
    const std::string& GetBannerPlacementID() const { return bannerPlacementIdAndroid; }
    const std::string& GetInterstitialPlacementID() const { return interstitialPlacementIdAndroid; }
    const std::string& GetRewardedVideoPlacementID() const {
        return rewardedVideoPlacementIdAndroid;
    }
    const std::string& GetAppOpenPlacementID() const { return appOpenPlacementIdAndroid; }
    // Only the app id decides: empty unit ids do not stop a start, and default-constructed
    // settings answer false.
    bool ShouldInitialize() const { return !AppIdAndroid.empty(); }

    // Visits the iOS strings too, although no getter reads them. A new field has to be added here
    // as well, or the visitor will not see it.
    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, AppIdAndroid);
        FIELD(v, bannerPlacementIdAndroid);
        FIELD(v, interstitialPlacementIdAndroid);
        FIELD(v, rewardedVideoPlacementIdAndroid);
        FIELD(v, appOpenPlacementIdAndroid);
        FIELD(v, AppIdIOS);
        FIELD(v, bannerPlacementIdIOS);
        FIELD(v, interstitialPlacementIdIOS);
        FIELD(v, rewardedVideoPlacementIdIOS);
        FIELD(v, appOpenPlacementIdIOS);
    }
};

}  // namespace Corvel::Monetization::Ads
