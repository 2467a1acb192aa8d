"""Publisher templates: ad-network ids, test groups and reminder notifications."""

from .jsonbuild import comp, obj


# Reminder notifications: delay unit and count; the texts are for the people editing the list.
NOTIFICATIONS = [
    ("Hours", 24, "New parts \U0001F408", "You have new parts! Come and get them."),
    ("Days", 3, "Where are u ? \U0001F98D", "Gorilla head and shark tail missed you."),
    ("Days", 7, "Wooow !! \U0001F98F",
     "A new animal has been discovered! Rhino-legged squirrel-tailed shark!! You should try "
     "this."),
]

# Publisher settings: stand-in ids for the local ad network doubles; nothing here is a real key.
def provider_ids(network):
    ids = {}
    for os_name in ("Android", "IOS"):
        app = "AppId" + os_name
        ids[app] = "chimera-local-%s-app-%s" % (network, os_name.lower())
        for ad in ("banner", "interstitial", "rewardedVideo", "appOpen"):
            ids["%sPlacementId%s" % (ad, os_name)] = "chimera-local-%s-%s-%s" % (
                network, ad.lower(), os_name.lower())
    order = ["AppIdAndroid", "bannerPlacementIdAndroid", "interstitialPlacementIdAndroid",
             "rewardedVideoPlacementIdAndroid", "appOpenPlacementIdAndroid", "AppIdIOS",
             "bannerPlacementIdIOS", "interstitialPlacementIdIOS", "rewardedVideoPlacementIdIOS",
             "appOpenPlacementIdIOS"]
    return {k: ids[k] for k in order}


TEST_GROUPS = [
    # group 1: the default pairing, ironSource for full-screen ads
    {"isBannerEnabled": True, "isInterstitialEnabled": True, "interstitialCooldown": 30,
     "isRewardedVideoEnabled": True, "isAdjoeEnabled": False},
    # group 2: AdMob first with adjoe as the fallback
    {"isBannerEnabled": True, "isInterstitialEnabled": True, "interstitialCooldown": 30,
     "isRewardedVideoEnabled": True, "isAdjoeEnabled": True, "isAdmobOnlyBanner": True},
    # group 3: longer cooldown, blocked play without a connection
    {"isBannerEnabled": False, "isInterstitialEnabled": True, "interstitialCooldown": 45,
     "isRewardedVideoEnabled": True, "isInternetConnectionCheckEnabled": True,
     "shouldCheckInternetOnInitialization": True, "shouldCheckInternetOnLevelEvents": True},
]


def publisher_templates():
    """The publisher's settings and reminder notifications, as their two templates."""
    settings = {"socialAppId": "chimera-local-social-app", "socialClientToken":
                "chimera-local-social-token", "attributionTokenAndroid":
                "chimera-local-attribution-android", "attributionTokenIOS":
                "chimera-local-attribution-ios", "isRemoteConfigEnabled": True,
                "editorTestGroupID": 1, "useEditorTestGroupSettingsOnBuild": False}
    for i, group in enumerate(TEST_GROUPS):
        settings["testGroup%dSettings" % (i + 1)] = group
    settings["ironsourceSettings"] = provider_ids("ironsource")
    settings["admobSettings"] = provider_ids("admob")
    settings["adjoeSettings"] = provider_ids("adjoe")
    settings["isCMPEnabled"] = False
    settings["isDebuggingEnabled"] = True
    settings["internetConnectionSettings"] = {
        "internetConnectionPanelTitle": "No Internet Connection",
        "internetConnectionPanelDescription":
            "Please check your connection and tap continue to keep playing.",
        "isUsingCustomPrefab": False}
    return {
        "templates/publisher/CorvelSDKSettings.json": obj("CorvelSDKSettings",
                                                          [comp("Settings", settings)]),
        "templates/publisher/CorvelNotificationsSettings.json": obj(
            "CorvelNotificationsSettings", [comp("NotificationsConfig", {"notifications": [
                {"title": title, "message": body, "timeType": unit, "time": count,
                 "smallIcon": "icon_0", "bigIcon": "icon_1"}
                for unit, count, title, body in NOTIFICATIONS]})]),
    }

