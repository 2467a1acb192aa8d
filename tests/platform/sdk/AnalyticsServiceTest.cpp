/*
 * Checks a simulated analytics service: when it initialises, when a fetch of remote values
 * completes, and which value a key then gives. A fetch waits for two things, its own delay and a
 * reported test group, and completes in a frame after both hold. Until then GetValue gives the
 * default. ServiceFrames supplies the frames and notes the time of each callback, so tests can
 * tell a callback inside a call from one in a later frame. Values can also come from a JSON file,
 * which replaces the options' map only if it loads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/TempFolder.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/ServiceFrames.h"

namespace {

using namespace engine::sdk;
using engine::testing::ServiceFrames;
using engine::testing::TempFolder;

AnalyticsOptions Fetching(double seconds, std::map<std::string, std::string> values) {
    AnalyticsOptions o;
    o.fetchSeconds = seconds;
    o.remoteValues = std::move(values);
    return o;
}

TEST(AnalyticsService, InitialisesAfterItsDelayOrNever) {
    for (bool never : {false, true}) {
        ServiceFrames f;
        auto& service = AnalyticsService::Current();
        AnalyticsOptions o;
        o.neverInitialises = never;
        service.Configure(o);
        f.Run(1);
        EXPECT_FALSE(service.IsInitialized()) << "initialised without a Start";
        service.Start();
        // The two runs, 0.45 s and 0.1 s, bracket the default delay: not done at 0.45 s after
        // Start, done by 0.55 s.
        f.Run(0.45);
        EXPECT_FALSE(service.IsInitialized());
        f.Run(0.1);
        EXPECT_EQ(service.IsInitialized(), !never);
        f.Run(60);
        EXPECT_EQ(service.IsInitialized(), !never);
    }
}

struct FetchCase {
    const char* name;
    std::optional<double> groupAt;  // when the test group is reported; none: never
    // Seconds on the test's clock; none means that the fetch must not complete within the ten
    // seconds run.
    std::optional<double> fetchedAt;
};

TEST(AnalyticsService, AFetchCompletesOnceTheGroupIsKnownAndItsTimeHasPassed) {
    // The later of the two conditions decides. A group at 0.2 s still waits for the delay of 0.5
    // s, while a group at 3 s comes after the delay and completes one frame of 1/60 s later.
    const FetchCase cases[] = {
        {"group known before the call", 0.0, 0.5},
        {"group reported while waiting", 0.2, 0.5},
        {"group reported late", 3.0, 3.0 + 1.0 / 60},  // the next frame, not inside the call
        {"group never reported", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ServiceFrames f;
        auto& service = AnalyticsService::Current();
        service.Configure(Fetching(0.5, {{"key", "remote"}}));
        service.SetDefault("key", "default");
        // An empty optional is not equal to 0.0, so the case without a group skips this and the
        // block below.
        if (c.groupAt == 0.0) service.SetTestGroup(1);
        service.FetchRemoteConfig(f.Note("fetched"));
        EXPECT_EQ(service.GetValue("key"), "default") << c.name;
        if (c.groupAt && *c.groupAt > 0) {
            f.RunTo(*c.groupAt);
            service.SetTestGroup(2);
            EXPECT_TRUE(f.arrivals.empty()) << c.name << ": completed inside SetTestGroup";
        }
        f.RunTo(10);
        if (!c.fetchedAt) {
            EXPECT_TRUE(f.arrivals.empty()) << c.name;
            EXPECT_EQ(service.GetValue("key"), "default") << c.name;
            continue;
        }
        ASSERT_EQ(f.arrivals.size(), 1u) << c.name;
        // RunTo goes on to 10 s in any case, so the recorded arrival time is what shows when the
        // fetch completed.
        EXPECT_NEAR(f.arrivals[0].at, *c.fetchedAt, 1e-6) << c.name;
        EXPECT_EQ(service.GetValue("key"), "remote") << c.name;
    }
}

TEST(AnalyticsService, EachFetchCompletesOnceAndValuesFallBackToDefaultsThenEmpty) {
    ServiceFrames f;
    auto& service = AnalyticsService::Current();
    service.Configure(Fetching(0, {{"served", "1"}}));
    service.SetDefault("kept", "d");
    service.SetTestGroup(1);
    service.FetchRemoteConfig(f.Note("a"));
    service.FetchRemoteConfig(f.Note("b"));
    // Even with a delay of 0 and a known group, the callbacks wait for a frame.
    EXPECT_TRUE(f.arrivals.empty());
    service.SetTestGroup(3);  // a group reported again must not complete a fetch twice
    f.Run(1);
    ASSERT_EQ(f.arrivals.size(), 2u);
    EXPECT_EQ(f.arrivals[0].what, "a");
    EXPECT_EQ(f.arrivals[1].what, "b");
    EXPECT_EQ(service.GetValue("served"), "1");
    EXPECT_EQ(service.GetValue("kept"), "d");
    // Neither served nor given a default, so it reads as empty rather than failing.
    EXPECT_EQ(service.GetValue("absent"), "");
}

struct FileCase {
    const char* text;  // nullptr: no file
    std::string problem;
};

TEST(AnalyticsService, ARemoteValuesFileThatCantBeServedIsRefusedInOneLine) {
    // Byte positions count from 1. The cut-off text has six bytes, so the parser fails at the
    // seventh, its end; in the next one the brace after the comma is the ninth. Arrays and plain
    // strings are valid JSON but have no names to look values up by, so they get a message of
    // their own.
    const FileCase cases[] = {
        {nullptr, "can't be read"},
        {"{\"a\": ", "not valid JSON at byte 7"},
        {"{\"a\": 1,}", "not valid JSON at byte 9"},
        {"", "not valid JSON at byte 1"},
        {"[1, 2, 3]", "not a JSON object of values by name"},
        {"\"text\"", "not a JSON object of values by name"},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        ServiceFrames f;
        auto& service = AnalyticsService::Current();
        service.Configure(Fetching(0.5, {{"before", "x"}}));
        const auto file = folder / "remote.json";
        // Removes what an earlier case wrote, so that a case without text really has no file.
        std::filesystem::remove(file);
        // The temporary stream closes at the end of this statement, which flushes the text before
        // the service reads it.
        if (c.text) std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(service.LoadRemoteValues(file, &error));
        EXPECT_EQ(error, "remote values " + file.string() + ": " + c.problem);
        // The message is meant for a single line of output, so parser text with line breaks must
        // not leak into it.
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(service.options().remoteValues.at("before"), "x") << "kept on failure";
    }
}

TEST(AnalyticsService, RemoteValuesFromAFileAreServedAsStringsOrCompactJson) {
    TempFolder folder;
    ServiceFrames f;
    auto& service = AnalyticsService::Current();
    std::ofstream(folder / "remote.json") << R"({
        "MultiInterstitialCooldownConfig": {"TargetGroupInfos": [
            {"InterstitialCoolDown": 45, "NetworkCooldowns": {"organic": 60}}]},
        "plain": "as is",
        "number": 12.5
    })";
    std::string error;
    ASSERT_TRUE(service.LoadRemoteValues(folder / "remote.json", &error)) << error;
    // Configure replaces all the options, so the values just loaded are passed back in along with
    // the zero delay. Leaving them out would lose them.
    service.Configure(Fetching(0, service.options().remoteValues));
    service.SetTestGroup(1);
    service.FetchRemoteConfig({});
    f.Run(0.1);
    // Objects are served as JSON text without spaces, for the caller to parse. Strings lose their
    // quotes, and a number becomes its own text.
    EXPECT_EQ(
        service.GetValue("MultiInterstitialCooldownConfig"),
        R"({"TargetGroupInfos":[{"InterstitialCoolDown":45,"NetworkCooldowns":{"organic":60}}]})");
    EXPECT_EQ(service.GetValue("plain"), "as is");
    EXPECT_EQ(service.GetValue("number"), "12.5");
}

}  // namespace
