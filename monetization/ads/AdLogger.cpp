/*
 * Builds one tagged line per message and passes it to the engine log at the level the caller
 * chose. Log supplies the default tag and LogWithTag does the work, behind one process-wide switch
 * that starts off.
 */
#include "monetization/ads/AdLogger.h"

#include <string>

#include "platform/log/Log.h"

namespace Corvel::Monetization::Ads {
namespace {
bool enabled = false;
}

void AdLogger::Log(std::string_view providerName, std::string_view message, AdLogType adLogType) {
    LogWithTag(Tag, providerName, message, adLogType);
}

void AdLogger::LogWithTag(std::string_view tag, std::string_view providerName,
                          std::string_view message, AdLogType adLogType) {
    // Tested before the line is built, so a message costs no string work while logging is off.
    if (!enabled) return;
    std::string line = "[";
    line.append(tag).append("] ").append(providerName).append(" : ").append(message);
    // Each case returns, so only a value outside the enumeration reaches the final warning.
    switch (adLogType) {
        case AdLogType::Debug:
            engine::Log::Info(line);
            return;
        case AdLogType::Warn:
            engine::Log::Warning(line);
            return;
        case AdLogType::Error:
            engine::Log::Error(line);
            return;
    }
    // A type outside the enumeration is a caller's mistake; it must not take the game down.
    engine::Log::Warning("Invalid Log type");
}

void AdLogger::SetLoggingEnabled(bool on) {
    enabled = on;
}

bool AdLogger::IsLoggingEnabled() {
    return enabled;
}

}  // namespace Corvel::Monetization::Ads
