/*
 * Turns the remote cooldown document into checked values and back into text. Parsing goes from the
 * whole document down to its three entries, and the first fault ends it with one message, so a
 * caller gets a complete config or none. ToString writes the same shape that Parse reads, which
 * lets the built-in default travel as remote-configuration text. Lookups by group or network
 * answer null, false or 0 for something that is absent.
 */
#include "monetization/ads/CooldownInfo.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "monetization/ads/AdLogger.h"
#include "platform/sdk/AnalyticsService.h"

namespace Corvel::Monetization::Ads {
namespace {

using nlohmann::ordered_json;

// ordered_json keeps insertion order, so the general value is written ahead of the network map.
ordered_json ToJson(const CooldownInfo& info) {
    ordered_json j;
    j["InterstitialCoolDown"] = info.InterstitialCoolDown;
    if (info.NetworkCooldowns) {
        ordered_json map = ordered_json::object();
        for (const auto& [k, v] : *info.NetworkCooldowns) map[k] = v;
        j["NetworkCooldowns"] = std::move(map);
    } else {
        // An absent map becomes null, which ParseInfo reads back as absent; an empty map becomes
        // {} and stays a present, empty map.
        j["NetworkCooldowns"] = nullptr;
    }
    return j;
}

// Returns false so that a caller can report and leave in one statement; Parse drops that false
// with a comma and returns nullopt instead.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

// On failure out may be half filled, since the general value is stored before the networks are
// checked; Parse then discards the whole config.
bool ParseInfo(const nlohmann::json& j, size_t index, CooldownInfo& out, std::string* error) {
    const std::string at = "TargetGroupInfos[" + std::to_string(index) + "]";
    if (!j.is_object()) return Fail(error, at + " is not an object");
    auto cd = j.find("InterstitialCoolDown");
    if (cd == j.end() || !cd->is_number())
        return Fail(error, at + ".InterstitialCoolDown is not a number");
    const double general = cd->get<double>();
    // Checked as a double before narrowing, because converting a value beyond float's range is
    // undefined: 1e39 is refused here. Zero and negative numbers pass and are turned down later by
    // IsValidGeneralCooldown.
    if (!std::isfinite(general) || std::fabs(general) > std::numeric_limits<float>::max())
        return Fail(error, at + ".InterstitialCoolDown is out of range");
    out.InterstitialCoolDown = static_cast<float>(general);
    auto nets = j.find("NetworkCooldowns");
    if (nets == j.end() || nets->is_null()) return true;
    if (!nets->is_object()) return Fail(error, at + ".NetworkCooldowns is not an object");
    // Filled locally, so out receives the map only after every value has passed.
    std::map<std::string, int> map;
    for (const auto& [name, value] : nets->items()) {
        // The JSON type decides, not the value: 45 is accepted, 45.0 is refused.
        if (!value.is_number_integer())
            return Fail(error, at + ".NetworkCooldowns." + name + " is not a whole number");
        // Whole seconds; a value past an int's range is refused rather than wrapped.
        if (value.is_number_unsigned()
                ? value.get<uint64_t>() > uint64_t{INT32_MAX}
                : (value.get<int64_t>() > INT32_MAX || value.get<int64_t>() < INT32_MIN))
            return Fail(error, at + ".NetworkCooldowns." + name + " is out of range");
        map[name] = static_cast<int>(value.get<int64_t>());
    }
    out.NetworkCooldowns = std::move(map);
    return true;
}

}  // namespace

// A listed value of 1 or less counts as no value, so GetCooldownValue moves on to the general one.
bool CooldownInfo::IsValidNetworkCooldown(std::string_view networkName) const {
    if (!NetworkCooldowns) return false;
    auto it = NetworkCooldowns->find(std::string(networkName));
    return it != NetworkCooldowns->end() && it->second > 1;
}

// 0 stands both for a missing network and for a listed 0.
int CooldownInfo::NetworkCooldown(std::string_view networkName) const {
    if (!NetworkCooldowns) return 0;
    auto it = NetworkCooldowns->find(std::string(networkName));
    return it == NetworkCooldowns->end() ? 0 : it->second;
}

std::string CooldownInfo::ToString() const {
    return ToJson(*this).dump();
}

// Ids count from 1, so id 3 reads index 2, while 0 and 4 give null. The pointer aims into this
// config's vector and must not outlive it.
const CooldownInfo* DynamicCooldownConfig::ForTestGroup(int testGroupId) const {
    if (testGroupId < 1 || static_cast<size_t>(testGroupId) > TargetGroupInfos.size())
        return nullptr;
    return &TargetGroupInfos[static_cast<size_t>(testGroupId - 1)];
}

std::string DynamicCooldownConfig::ToString() const {
    ordered_json arr = ordered_json::array();
    for (const auto& info : TargetGroupInfos) arr.push_back(ToJson(info));
    return ordered_json{{"TargetGroupInfos", std::move(arr)}}.dump();
}

std::optional<DynamicCooldownConfig> DynamicCooldownConfig::Parse(std::string_view text,
                                                                  std::string* error) {
    // Depth is bounded by the shape itself; a deeper document fails before it can recurse far.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    // With exceptions switched off in the call above, a syntax error comes back as a discarded
    // value.
    if (j.is_discarded()) return Fail(error, "not valid JSON"), std::nullopt;
    if (!j.is_object()) return Fail(error, "the document is not an object"), std::nullopt;
    auto infos = j.find("TargetGroupInfos");
    if (infos == j.end() || !infos->is_array())
        return Fail(error, "TargetGroupInfos is not an array"), std::nullopt;
    // One entry per test group, so ForTestGroup finds an entry for ids 1 to 3 in every parsed
    // config.
    if (infos->size() != 3)
        return Fail(error, "TargetGroupInfos holds " + std::to_string(infos->size()) +
                               " entries instead of 3"),
               std::nullopt;
    DynamicCooldownConfig config;
    config.TargetGroupInfos.resize(3);
    for (size_t i = 0; i < 3; ++i)
        if (!ParseInfo((*infos)[i], i, config.TargetGroupInfos[i], error)) return std::nullopt;
    return config;
}

DynamicCooldownConfig MultiInterstitialCooldownConfig::GetDefaultValue() {
    DynamicCooldownConfig config;
    for (int i = 0; i < 3; ++i) {
        CooldownInfo info;
        info.InterstitialCoolDown = DefaultGeneralCooldown;
        // Present but empty, so the default text shows {} rather than null.
        info.NetworkCooldowns = std::map<std::string, int>{};
        config.TargetGroupInfos.push_back(std::move(info));
    }
    return config;
}

std::optional<DynamicCooldownConfig> MultiInterstitialCooldownConfig::GetValue() {
    const std::string text = engine::sdk::AnalyticsService::Current().GetValue(Key);
    // Passed to the logger before parsing, so a refused document is on record ahead of its reason.
    AdLogger::Log("DynamicCooldown", "Fetched cooldown data from Remote: " + text);
    std::string error;
    auto parsed = DynamicCooldownConfig::Parse(text, &error);
    if (!parsed)
        AdLogger::Log("DynamicCooldown",
                      "Remote cooldown document refused, keeping the current cooldown: " + error,
                      AdLogType::Warn);
    return parsed;
}

}  // namespace Corvel::Monetization::Ads
