#pragma once
// What the service stand-ins were asked and what they answered, in order. Tests read it in
// memory; a run with a data folder also appends each record to `events.jsonl` there, one JSON
// object per line ({"time", "service", "name", "parameters"}), so a person can follow the
// analytics and ad traffic of a session the way a dashboard would show it.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EngineService.h"

namespace engine::sdk {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

struct ServiceEvent {
    double time = 0;  // UTC seconds (see UtcClock)
    std::string service;
    std::string name;
    EventParameters parameters;

    // The parameter's value, or "" when absent.
    std::string Param(std::string_view key) const;
    bool HasParam(std::string_view key) const;
};

class ServiceEventLog : public EngineService {
  public:
    static constexpr std::string_view FileName = "events.jsonl";
    // Past this size the file is moved to events.1.jsonl (replacing an older one) and a fresh
    // one begins, so a long-lived install keeps at most two bounded files.
    static constexpr std::uintmax_t MaxFileBytes = 4u << 20;

    // The current engine's log.
    static ServiceEventLog& Current();
    static void Record(std::string_view service, std::string_view name,
                       EventParameters parameters = {});

    void Add(std::string_view service, std::string_view name, EventParameters parameters);
    const std::vector<ServiceEvent>& events() const { return events_; }
    // The records of one service, or of one service and name.
    std::vector<ServiceEvent> Of(std::string_view service, std::string_view name = {}) const;
    int Count(std::string_view service, std::string_view name) const;
    void Clear() { events_.clear(); }

    // Appends from now on to `folder`/events.jsonl. A file that can't be opened is logged once
    // and the log stays in memory only.
    void WriteTo(const std::filesystem::path& folder);
    void StopWriting();

    // What a record shows of a secret (a service token): that it was given, never its text.
    static std::string Redacted(std::string_view secret);

    // One record as its line in the file (without the newline).
    static std::string ToJsonLine(const ServiceEvent& event);

  private:
    void Append(const ServiceEvent& event);

    std::vector<ServiceEvent> events_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::uintmax_t fileBytes_ = 0;  // what the file holds, kept here instead of asked per event
};

}  // namespace engine::sdk
