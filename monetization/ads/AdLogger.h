#pragma once
// The ad layer's log lines: "[CorvelSDK Monetization] <provider> : <message>". Off until the SDK
// switches it on from the settings' debugging flag.
#include <string_view>

#include "monetization/ads/AdTypes.h"

namespace Corvel::Monetization::Ads {

class AdLogger {
  public:
    static constexpr std::string_view Tag = "CorvelSDK Monetization";

    static void Log(std::string_view providerName, std::string_view message,
                    AdLogType adLogType = AdLogType::Debug);
    static void LogWithTag(std::string_view tag, std::string_view providerName,
                           std::string_view message, AdLogType adLogType = AdLogType::Debug);
    static void SetLoggingEnabled(bool enabled);
    static bool IsLoggingEnabled();
};

}  // namespace Corvel::Monetization::Ads
