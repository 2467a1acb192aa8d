/*
 * Checks how the interstitial cooldown is chosen from the remote document, the install's network
 * and the local settings, first through a whole SDK start and then on the parser alone. A network
 * value above 1 wins, then the document's general value, then the local one. A document that can't
 * be parsed leaves the local value in force.
 */
#include <gtest/gtest.h>

#include "monetization/ads/CooldownInfo.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "tests/monetization/PublisherFixture.h"

namespace {

using Corvel::Monetization::Ads::DynamicCooldownConfig;

// Builds a document of three entries, one per test group in order. Only group 1's entry varies;
// groups 2 and 3 stay at 30 with no network values.
std::string Doc(const std::string& first) {
    return R"({"TargetGroupInfos":[)" + first +
           R"(,{"InterstitialCoolDown":30,"NetworkCooldowns":{}},)"
           R"({"InterstitialCoolDown":30,"NetworkCooldowns":{}}]})";
}

// The remote document and the install's network, through the whole fetch: the cooldown the
// active group ends with.
TEST(Cooldown, TheRemoteDocumentAndTheNetworkPickTheCooldown) {
    // The network name is lowercased before the lookup and the keys are not: "Organic" finds the
    // key "organic" and gives 50, but misses the key "Organic" and gives the general 45.
    const struct {
        const char* name;
        std::string remote;
        std::string network;
        int group;
        float expected;
    } cases[] = {
        {"network value, key in lower case",
         Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":{"organic":50}})"), "Organic", 1, 50},
        {"a key with capitals never matches",
         Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":{"Organic":50}})"), "Organic", 1, 45},
        {"network value 1 falls to the general",
         Doc(R"({"InterstitialCoolDown":40,"NetworkCooldowns":{"organic":1}})"), "Organic", 1, 40},
        {"general 0 keeps the local", Doc(R"({"InterstitialCoolDown":0,"NetworkCooldowns":{}})"),
         "Organic", 1, 20},
        {"no network name keeps the local",
         Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":{}})"), "", 1, 20},
        {"never changed on the server", "", "Organic", 1, 30},
        {"not JSON", "{oops", "Organic", 1, 20},
        {"two entries",
         R"({"TargetGroupInfos":[{"InterstitialCoolDown":45},{"InterstitialCoolDown":45}]})",
         "Organic", 1, 20},
        {"a string for a number", Doc(R"({"InterstitialCoolDown":"45"})"), "Organic", 1, 20},
        {"group 4 has no entry", Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":{}})"),
         "Organic", 4, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        testing_support::ScriptedAds ads;
        Corvel::Settings& s = testing_support::ScriptedAds::EnsureSettings(e);
        // 20 occurs nowhere in the documents and differs from the registered default of 30, so a
        // result of 20 can only be the local value.
        s.testGroup1Settings.interstitialCooldown = 20;
        engine::sdk::AttributionOptions a;
        a.testGroup = c.group;
        a.record.network = c.network;
        engine::sdk::AttributionService::Current().Configure(a);
        engine::sdk::AnalyticsOptions an;
        // An empty string in the table means the key is not set at all, which is not the same as a
        // document that fails to parse.
        if (!c.remote.empty()) an.remoteValues["MultiInterstitialCooldownConfig"] = c.remote;
        engine::sdk::AnalyticsService::Current().Configure(an);
        auto* sdk = ads.StartSdk(e, 3.0);
        ASSERT_TRUE(sdk->ActiveTestGroupSettings());
        // Without a document the registered default (30 for every group) is what the fetch gives.
        EXPECT_EQ(sdk->ActiveTestGroupSettings()->interstitialCooldown, c.expected);
    }
}

TEST(Cooldown, ADocumentParsesOnlyInItsExactShape) {
    std::string error;
    ASSERT_TRUE(DynamicCooldownConfig::Parse(Doc(R"({"InterstitialCoolDown":45.5})"), &error));
    // Each entry breaks one rule: the root is an object, the groups are a list, numbers fit their
    // type (1e400 overflows a double, 3000000000 a 32-bit int), network values are whole, and
    // network cooldowns are an object. The general value may have a fraction, as 45.5 above shows.
    for (const std::string& bad :
         {std::string("[]"), std::string(R"({"TargetGroupInfos":{}})"),
          Doc(R"({"InterstitialCoolDown":1e400})"),
          Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":{"x":3000000000}})"),
          Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":{"x":2.5}})"),
          Doc(R"({"InterstitialCoolDown":45,"NetworkCooldowns":[]})")}) {
        // Cleared so that the text from the previous case can't satisfy the check below.
        error.clear();
        EXPECT_FALSE(DynamicCooldownConfig::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    const auto defaults =
        Corvel::Monetization::Ads::MultiInterstitialCooldownConfig::GetDefaultValue();
    const auto back = DynamicCooldownConfig::Parse(defaults.ToString(), &error);
    ASSERT_TRUE(back);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(back->ForTestGroup(g)->InterstitialCoolDown, 30);
    // Groups count from 1, so both 0 and 4 fall outside the three entries and give null.
    EXPECT_EQ(back->ForTestGroup(0), nullptr);
    EXPECT_EQ(back->ForTestGroup(4), nullptr);
}

}  // namespace
