/*
 * Keeps service events in memory in the order they arrive and, once WriteTo has opened a file,
 * appends each one there as a JSON line. Record is the static way in and finds the current
 * engine's log; Add stores the event, then passes it to Append if the file is open. A file error
 * ends the writing but not the recording.
 */
#include "platform/sdk/ServiceEventLog.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/UtcClock.h"

namespace engine::sdk {

// With a repeated key the first entry wins.
std::string ServiceEvent::Param(std::string_view key) const {
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return {};
}

bool ServiceEvent::HasParam(std::string_view key) const {
    for (const auto& kv : parameters)
        if (kv.first == key) return true;
    return false;
}

ServiceEventLog& ServiceEventLog::Current() {
    return Engine::Current().Service<ServiceEventLog>();
}

void ServiceEventLog::Record(std::string_view service, std::string_view name,
                             EventParameters parameters) {
    Current().Add(service, name, std::move(parameters));
}

void ServiceEventLog::Add(std::string_view service, std::string_view name,
                          EventParameters parameters) {
    ServiceEvent& e = events_.emplace_back();
    e.time = UtcClock::Now();
    e.service = service;
    e.name = name;
    e.parameters = std::move(parameters);
    if (out_.is_open()) Append(e);
}

// Returns copies, so the result stays valid when events_ grows or is cleared.
std::vector<ServiceEvent> ServiceEventLog::Of(std::string_view service,
                                              std::string_view name) const {
    std::vector<ServiceEvent> found;
    for (const auto& e : events_)
        if (e.service == service && (name.empty() || e.name == name)) found.push_back(e);
    return found;
}

// Unlike Of, an empty name is no wildcard here: it counts only events whose name is empty.
int ServiceEventLog::Count(std::string_view service, std::string_view name) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.service == service && e.name == name) ++n;
    return n;
}

void ServiceEventLog::WriteTo(const std::filesystem::path& folder) {
    // Opening a stream that is already open fails, so an earlier file is closed first.
    StopWriting();
    file_ = folder / FileName;
    std::error_code ec;
    fileBytes_ = std::filesystem::file_size(file_, ec);
    // On error file_size returns the largest possible value, which would make the first Append
    // rotate; a file that does not exist yet counts as 0 bytes.
    if (ec) fileBytes_ = 0;
    out_.open(file_, std::ios::app | std::ios::binary);
    if (!out_)
        Log::Error("service events: can't open " + file_.string() +
                   " for appending; this session's events stay in memory only");
}

void ServiceEventLog::StopWriting() {
    if (out_.is_open()) out_.close();
    out_.clear();
}

std::string ServiceEventLog::Redacted(std::string_view secret) {
    // An empty secret stays "", so the log tells a missing token from a given one. Twelve
    // characters give "<redacted, 12 characters>".
    if (secret.empty()) return "";
    return "<redacted, " + std::to_string(secret.size()) + " characters>";
}

std::string ServiceEventLog::ToJsonLine(const ServiceEvent& event) {
    // Starts as an object so that an event without parameters is written as {} and not null.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : event.parameters) params[k] = v;
    nlohmann::ordered_json line = {{"time", UtcClock::ToIso8601(event.time)},
                                   {"service", event.service},
                                   {"name", event.name},
                                   {"parameters", std::move(params)}};
    // Strings from a network may hold anything; replace what isn't UTF-8 instead of failing.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ServiceEventLog::Append(const ServiceEvent& event) {
    // Checked before the write, so a file can pass the limit of 4194304 bytes by its last line.
    if (fileBytes_ > MaxFileBytes) {
        out_.close();
        auto old = file_;
        old.replace_extension(".1.jsonl");
        std::error_code ec;
        std::filesystem::rename(file_, old, ec);
        out_.clear();
        out_.open(file_, std::ios::app | std::ios::binary);
        // A file that could not be moved aside is still the full one: try again next time.
        if (!ec) fileBytes_ = 0;
    }
    const std::string line = ToJsonLine(event);
    out_ << line << '\n';
    out_.flush();
    // The 1 is the newline, which binary mode keeps as a single byte on every platform.
    fileBytes_ += line.size() + 1;
    // Also catches a failed reopen after the move above, since writing to a stream in that state
    // does nothing and leaves it failed.
    if (!out_) {
        Log::Error("service events: writing " + file_.string() +
                   " failed (disk full?); later events stay in memory only");
        StopWriting();
    }
}

}  // namespace engine::sdk
