/*
 * Plays the service's answers back through timers on the current engine and records calls and
 * answers in the event log. Start leads to initialisation after a delay. A fetch waits for two
 * things, its own delay and the test group, and whichever comes last completes it through
 * CompleteReadyFetches. Completion copies the configured remote values into fetched_, which
 * GetValue prefers over the defaults.
 */
#include "platform/sdk/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceTimers.h"

namespace engine::sdk {

AnalyticsService& AnalyticsService::Current() {
    return Engine::Current().Service<AnalyticsService>();
}

void AnalyticsService::Record(std::string_view name, EventParameters parameters) {
    ServiceEventLog::Record(Name, name, std::move(parameters));
}

bool AnalyticsService::LoadRemoteValues(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& problem) {
        if (error) *error = "remote values " + file.string() + ": " + problem;
        return false;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("can't be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        // The byte tells a person editing the file by hand where to look.
        return fail("not valid JSON at byte " + std::to_string(e.byte));
    }
    if (!doc.is_object()) return fail("not a JSON object of values by name");
    std::map<std::string, std::string> values;
    // A string loses its quotes, while other JSON becomes compact text: 5 gives "5" and {"a": 1}
    // gives {"a":1}.
    for (const auto& [key, value] : doc.items())
        values[key] = value.is_string()
                          ? value.get<std::string>()
                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Replaced only once the whole file has been converted, so a failure leaves the old values.
    // GetValue sees the new ones after the next completed fetch.
    options_.remoteValues = std::move(values);
    return true;
}

void AnalyticsService::Start() {
    Record("Start");
    // A repeated Start is recorded but schedules no second initialisation.
    if (started_) return;
    started_ = true;
    if (options_.neverInitialises) return;
    ServiceTimers::After(options_.initSeconds, [this] {
        initialized_ = true;
        Record("onInitialized");
    });
}

void AnalyticsService::LogEvent(std::string_view name, const EventParameters& parameters) {
    Record(name, parameters);
}

void AnalyticsService::SetDefault(const std::string& key, const std::string& value) {
    Record("SetDefault", {{"key", key}, {"value", value}});
    defaults_[key] = value;
}

void AnalyticsService::SetTestGroup(int id) {
    Record("SetTestGroup", {{"group", std::to_string(id)}});
    testGroup_ = id;
    // The answer must not run inside this call, and the queue keeps it in order.
    ServiceTimers::After(0, [this] { CompleteReadyFetches(); });
}

void AnalyticsService::FetchRemoteConfig(std::function<void()> onFetched) {
    Record("FetchRemoteConfig");
    // The timer finds its fetch by id because fetches_ may grow or shrink before it fires, which
    // would invalidate a pointer or index.
    const uint64_t id = nextFetch_++;
    fetches_.push_back({id, false, std::move(onFetched)});
    ServiceTimers::After(options_.fetchSeconds, [this, id] {
        for (auto& f : fetches_)
            if (f.id == id) f.timeUp = true;
        CompleteReadyFetches();
    });
}

// With fetchSeconds at 0.5, a group set 0.2 seconds after the call lets the fetch complete at 0.5;
// a group set at 2 completes it then, through the queue.
void AnalyticsService::CompleteReadyFetches() {
    if (!testGroup_) return;
    // Ready fetches leave the list before any callback runs, since a callback may call
    // FetchRemoteConfig and so change fetches_.
    std::vector<Fetch> ready;
    for (auto it = fetches_.begin(); it != fetches_.end();) {
        if (it->timeUp) {
            ready.push_back(std::move(*it));
            it = fetches_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : ready) {
        // Cleared first, so a key no longer among the remote values falls back to its default.
        fetched_.clear();
        fetched_.insert(options_.remoteValues.begin(), options_.remoteValues.end());
        Record("onFetched", {{"group", std::to_string(*testGroup_)},
                             {"values", std::to_string(fetched_.size())}});
        if (f.onFetched) f.onFetched();
    }
}

std::string AnalyticsService::GetValue(std::string_view key) const {
    std::string value;
    // Presence decides, not content: a fetched empty string still hides the default.
    if (auto it = fetched_.find(key); it != fetched_.end())
        value = it->second;
    else if (auto d = defaults_.find(key); d != defaults_.end())
        value = d->second;
    Record("GetValue", {{"key", std::string(key)}, {"value", value}});
    return value;
}

}  // namespace engine::sdk
