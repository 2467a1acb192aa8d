#pragma once
// The publisher settings asset: service tokens, each ad network's ids, and the switches of the
// three test groups. The SDK reads the active group's switches everywhere.
#include <string>
#include <string_view>

#include "monetization/ads/AdProviderSettings.h"
#include "platform/core/Component.h"
#include "services/InternetConnectionSettings.h"

namespace Corvel {

// The switches of one test group.
struct CorvelTestGroupSettings {
    bool isAdQualitySDKEnabled = false;
    bool isBannerEnabled = true;
    bool isInterstitialEnabled = true;
    float interstitialCooldown = 30;  // seconds; the remote value replaces it
    bool isRewardedVideoEnabled = true;
    bool isAppOpenEnabled = false;
    bool isOfferwallEnabled = true;
    bool isAdjoeEnabled = false;
    bool isAdmobOnlyBanner = false;
    bool isInternetConnectionCheckEnabled = false;
    bool shouldCheckInternetOnInitialization = false;
    bool shouldCheckInternetOnLevelEvents = false;
    bool isPreAttRequestPanelEnabled = false;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, isAdQualitySDKEnabled);
        FIELD(v, isBannerEnabled);
        FIELD(v, isInterstitialEnabled);
        FIELD(v, interstitialCooldown);
        FIELD(v, isRewardedVideoEnabled);
        FIELD(v, isAppOpenEnabled);
        FIELD(v, isOfferwallEnabled);
        FIELD(v, isAdjoeEnabled);
        FIELD(v, isAdmobOnlyBanner);
        FIELD(v, isInternetConnectionCheckEnabled);
        FIELD(v, shouldCheckInternetOnInitialization);
        FIELD(v, shouldCheckInternetOnLevelEvents);
        FIELD(v, isPreAttRequestPanelEnabled);
    }
};

class Settings : public engine::Component {
    COMPONENT(Settings)
  public:
    // The template that holds the publisher settings.
    static constexpr std::string_view ResourceName = "CorvelSDKSettings";

    // The settings of the content's template; without one, a warning and the defaults.
    static Settings& Instance();
    // Group 1, 2 or 3; any other id gets a warning and group 1's settings.
    const CorvelTestGroupSettings& GetTestGroupSettings(int id) const;

    std::string socialAppId;
    std::string socialClientToken;
    std::string attributionTokenAndroid;
    std::string attributionTokenIOS;
    bool isRemoteConfigEnabled = true;
    int editorTestGroupID = 1;
    bool useEditorTestGroupSettingsOnBuild = false;
    CorvelTestGroupSettings testGroup1Settings;
    CorvelTestGroupSettings testGroup2Settings;
    CorvelTestGroupSettings testGroup3Settings;
    Monetization::Ads::AdProviderSettings ironsourceSettings;
    Monetization::Ads::AdProviderSettings admobSettings;
    Monetization::Ads::AdProviderSettings adjoeSettings;
    bool isCMPEnabled = false;
    bool isDebuggingEnabled = false;
    InternetConnectionSettings internetConnectionSettings;

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, socialAppId);
        FIELD(v, socialClientToken);
        FIELD(v, attributionTokenAndroid);
        FIELD(v, attributionTokenIOS);
        FIELD(v, isRemoteConfigEnabled);
        FIELD(v, editorTestGroupID);
        FIELD(v, useEditorTestGroupSettingsOnBuild);
        FIELD(v, testGroup1Settings);
        FIELD(v, testGroup2Settings);
        FIELD(v, testGroup3Settings);
        FIELD(v, ironsourceSettings);
        FIELD(v, admobSettings);
        FIELD(v, adjoeSettings);
        FIELD(v, isCMPEnabled);
        FIELD(v, isDebuggingEnabled);
        FIELD(v, internetConnectionSettings);
    }
};

}  // namespace Corvel
