/*
 * Answers attribution requests with data set in options_, and logs both the requests and the
 * answers. A request is recorded at the moment of the call, its answer inside the delayed callback
 * just before the caller's function runs, so the log shows the order in which things reached the
 * game. Start fixes the user id and the start time that GetAttribution falls back on. Start,
 * SetMediationSettings and SetMediationStarter may come in any order: whichever supplies the last
 * missing piece triggers the mediation launch.
 */
#include "platform/sdk/AttributionService.h"

#include <array>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceTimers.h"
#include "platform/time/UtcClock.h"

namespace engine::sdk {
namespace {

// These lists only decide whether a warning is logged; an event with a kind or unit outside them
// is recorded all the same.
constexpr std::array<std::string_view, 3> kLevelKinds = {"start", "finish", "fail"};
constexpr std::array<std::string_view, 5> kAdKinds = {"load", "open", "close", "click", "show"};
constexpr std::array<std::string_view, 3> kAdUnits = {"banner", "interstitial", "rewarded"};

// N is deduced, so one search serves lists of different lengths. The match is exact, case
// included: "Start" does not match "start".
template <size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view value) {
    for (auto n : names)
        if (n == value) return true;
    return false;
}

const char* Flag(bool b) {
    return b ? "true" : "false";
}

}  // namespace

AttributionService& AttributionService::Current() {
    return Engine::Current().Service<AttributionService>();
}

// Static, so the delayed lambdas can record their answers without capturing the service.
void AttributionService::Record(std::string_view name, EventParameters parameters) {
    ServiceEventLog::Record(Name, name, std::move(parameters));
}

bool AttributionService::Start(const std::string& token) {
    // Recorded before the token is checked, so a refused start shows in the log too.
    Record("Start", {{"token", ServiceEventLog::Redacted(token)}});
    if (token.empty()) {
        Log::Error("attribution: no app token; the service does not start");
        return false;
    }
    // A repeated start succeeds but keeps the first id and start time; drawing again would change
    // an id already handed out.
    if (started_) return true;
    started_ = true;
    startedAt_ = UtcClock::Now();
    // A install id in the usual 8-4-4-4-12 form, from the service's own generator so the
    // game's random sequence is untouched.
    const uint64_t a = random_(), b = random_();
    // 32 hex digits, 4 hyphens and the terminator take 37 bytes.
    char id[40];
    // The groups are a's top 32, middle 16 and low 16 bits, then b's top 16 and low 48. For a =
    // 0x0123456789abcdef and b = 0xfedcba9876543210 the id is
    // 01234567-89ab-cdef-fedc-ba9876543210.
    std::snprintf(id, sizeof id, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                  static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xffffffffffffull));
    userId_ = id;
    MaybeStartMediation();
    return true;
}

void AttributionService::GetTestGroup(std::function<void(std::optional<int>)> onGroup,
                                      std::function<void(const std::string&)> onFailure) {
    Record("GetTestGroup");
    // Builds the closure to run later instead of running it. It captures by value, because the
    // locals of this call are gone when the timer fires.
    auto fail = [onFailure](std::string message) {
        return [onFailure, message] {
            Record("onFailure", {{"message", message}});
            if (onFailure) onFailure(message);
        };
    };
    if (!started_) {
        // A delay of 0 skips the configured latency but still goes through the queue, so the
        // caller is not re-entered.
        ServiceTimers::After(0, fail("the attribution service has not started"));
        return;
    }
    auto answer = [onGroup](std::optional<int> group) {
        return [onGroup, group] {
            Record("onGroup", {{"group", group ? std::to_string(*group) : ""}});
            if (onGroup) onGroup(group);
        };
    };
    const double latency = options_.latencySeconds;
    // The reply is picked now, so a later Configure does not change an answer already scheduled.
    switch (options_.reply) {
        case TestGroupReply::Fetched:
            ServiceTimers::After(latency, answer(options_.testGroup));
            break;
        case TestGroupReply::None:
            ServiceTimers::After(latency, answer(std::nullopt));
            break;
        case TestGroupReply::Failure:
            ServiceTimers::After(latency, fail("test group request failed"));
            break;
        // Waits lateSeconds in place of the latency, not on top of it: 10 seconds instead of 0.25
        // with the defaults.
        case TestGroupReply::Late:
            ServiceTimers::After(options_.lateSeconds, answer(options_.testGroup));
            break;
    }
}

void AttributionService::GetAttribution(std::function<void(const AttributionRecord&)> onRecord) {
    Record("GetAttribution");
    // A copy, so filling the gaps leaves options_ as configured and the pending callback owns its
    // data.
    AttributionRecord record = options_.record;
    if (record.userId.empty()) record.userId = userId_;
    // Asking before Start is allowed: the creation time is then the time of this call, and a user
    // id that was not configured stays empty.
    if (record.createdAt == 0) record.createdAt = started_ ? startedAt_ : UtcClock::Now();
    ServiceTimers::After(options_.latencySeconds, [onRecord, record] {
        Record("onRecord", {{"userId", record.userId},
                            {"network", record.network},
                            {"channel", record.channel},
                            {"campaign", record.campaign},
                            {"sourceBundleId", record.sourceBundleId},
                            {"createdAt", UtcClock::ToIso8601(record.createdAt)}});
        if (onRecord) onRecord(record);
    });
}

void AttributionService::TrackLevelEvent(std::string_view kind, const std::string& levelName,
                                         const EventParameters& dimensions) {
    EventParameters p = {{"kind", std::string(kind)}, {"levelName", levelName}};
    // Dimensions go last, so one that is itself named "kind" does not hide the real kind from
    // ServiceEvent::Param, which returns the first match.
    p.insert(p.end(), dimensions.begin(), dimensions.end());
    Record("TrackLevelEvent", std::move(p));
    if (!OneOf(kLevelKinds, kind))
        Log::Warning("attribution: unknown level event kind \"" + std::string(kind) + "\"");
}

void AttributionService::TrackAdEvent(std::string_view kind, std::string_view adUnit,
                                      std::string_view sdkName, std::string_view network,
                                      std::string_view placement) {
    Record("TrackAdEvent", {{"kind", std::string(kind)},
                            {"adUnit", std::string(adUnit)},
                            {"sdkName", std::string(sdkName)},
                            {"network", std::string(network)},
                            {"placement", std::string(placement)}});
    if (!OneOf(kAdKinds, kind))
        Log::Warning("attribution: unknown ad event kind \"" + std::string(kind) + "\"");
    if (!OneOf(kAdUnits, adUnit))
        Log::Warning("attribution: unknown ad unit \"" + std::string(adUnit) + "\"");
}

void AttributionService::TrackEvent(std::string_view name, const EventParameters& parameters) {
    Record(name, parameters);
}

void AttributionService::SetMediationSettings(const MediationSettings& s) {
    Record("SetMediationSettings", {{"appKey", s.appKey},
                                    {"banner", Flag(s.banner)},
                                    {"interstitial", Flag(s.interstitial)},
                                    {"rewarded", Flag(s.rewarded)},
                                    {"offerwall", Flag(s.offerwall)},
                                    {"haveSwitches", Flag(s.haveSwitches)}});
    // Settings that arrive after the launch are stored and visible through mediationSettings(),
    // but the starter does not run again.
    mediation_ = s;
    MaybeStartMediation();
}

void AttributionService::SetMediationStarter(std::function<void(const MediationSettings&)> s) {
    Record("SetMediationStarter");
    starter_ = std::move(s);
    MaybeStartMediation();
}

void AttributionService::MaybeStartMediation() {
    // An empty starter counts as missing, so registering one does not use up the single launch.
    if (mediationStarted_ || !started_ || !mediation_ || !starter_) return;
    // Set when the launch is queued, not when it runs, so another setter called in between can't
    // queue a second one.
    mediationStarted_ = true;
    // Starter and settings are copied here; replacing either before the queue drains does not
    // affect this launch.
    ServiceTimers::After(0, [starter = starter_, settings = *mediation_] {
        Record("StartMediation", {{"appKey", settings.appKey}});
        starter(settings);
    });
}

}  // namespace engine::sdk
