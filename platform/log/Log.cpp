/*
 * Keeps one process-wide set of sinks and console settings behind a mutex, and delivers each
 * written line to standard error first, then to the sinks. The level-named calls go through Write,
 * which copies what it needs under the lock and does the output after releasing it. LogCapture
 * registers a sink that appends to its own list and removes it on destruction; its queries match
 * whole messages, not parts of them.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
    LogLevel consoleMin = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so a static initialiser elsewhere can already log or add a sink.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::vector<Sink> sinks;
    bool console;
    LogLevel consoleMin;
    {
        // The mutex is not recursive, so sinks run from a copy after it is released. A sink may
        // therefore log or add another sink without deadlocking.
        std::lock_guard lock(s.mutex);
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
        console = s.console;
        consoleMin = s.consoleMin;
    }
    const LogLine line{level, std::string(message)};
    // The minimum level filters the console alone. With Warning (1) set, an Info line (0) is not
    // printed but still reaches the sinks.
    if (console && level >= consoleMin) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.message.c_str());
    }
    for (auto& sink : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Ids are not reused after removal, so a stale id cannot remove a later sink.
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An unknown id matches nothing and leaves the list as it was.
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

void Log::SetConsoleMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleMin = level;
}

// The sink holds `this`, so the object must stay at one address while registered.
LogCapture::LogCapture() : id_(Log::AddSink([this](const LogLine& l) { lines.push_back(l); })) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view message) const {
    return Count(message) > 0;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.level == level && l.message == message; });
}

int LogCapture::Count(std::string_view message) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const LogLine& l) { return l.message == message; }));
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.message);
    return out;
}

}  // namespace engine
