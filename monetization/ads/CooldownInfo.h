#pragma once
// The remote interstitial cooldown: per test group a general value and optional values per
// user-acquisition network. The document comes from the remote-configuration service, so it is
// parsed strictly: anything but exactly the expected shape is refused as a whole.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvel::Monetization::Ads {

struct CooldownInfo {
    float InterstitialCoolDown = 30;
    // Absent when the document gives none.
    std::optional<std::map<std::string, int>> NetworkCooldowns;

    bool IsValidGeneralCooldown() const { return InterstitialCoolDown > 1; }
    // Exact, case-sensitive key match.
    bool IsValidNetworkCooldown(std::string_view networkName) const;
    int NetworkCooldown(std::string_view networkName) const;
    std::string ToString() const;
};

struct DynamicCooldownConfig {
    // Index 0 for test group 1, 1 for group 2, 2 for group 3.
    std::vector<CooldownInfo> TargetGroupInfos;

    // The entry of a test group, or null for an id outside 1..3.
    const CooldownInfo* ForTestGroup(int testGroupId) const;
    std::string ToString() const;

    // A document of exactly three entries with finite numbers where numbers belong; otherwise
    // nullopt and the reason in *error.
    static std::optional<DynamicCooldownConfig> Parse(std::string_view text, std::string* error);
};

// The remote parameter that carries the document, keyed by its type name.
class MultiInterstitialCooldownConfig {
  public:
    static constexpr std::string_view Key = "MultiInterstitialCooldownConfig";
    static constexpr int DefaultGeneralCooldown = 30;

    static DynamicCooldownConfig GetDefaultValue();
    // Reads the service's current string, logs it and parses it; nullopt when it does not parse.
    static std::optional<DynamicCooldownConfig> GetValue();
    static void SetValue(const DynamicCooldownConfig&) {}
};

}  // namespace Corvel::Monetization::Ads
