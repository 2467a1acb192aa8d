#pragma once
// The engine log. Game code writes exact lines at info / warning / error; tests attach a sink
// to assert them. The default sink prints to standard error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string message;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks are called in the order added. Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The stderr sink can be silenced (tests, the bot player) without losing other sinks.
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleMinimumLevel(LogLevel level);
};

// Collects every line written while it lives; tests read `lines`.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    int Count(std::string_view message) const;
    std::vector<std::string> Messages() const;

    std::vector<LogLine> lines;

  private:
    int id_;
};

}  // namespace engine
