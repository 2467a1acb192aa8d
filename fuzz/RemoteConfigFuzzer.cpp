// The remote-configuration cooldown document on hostile text: it comes from a server, so the
// parser must refuse anything but its shape without crashing, hanging or reading past the text.
// A document it accepts must also serialise again and parse to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "monetization/ads/CooldownInfo.h"
#include "platform/log/Log.h"

using Corvel::Monetization::Ads::DynamicCooldownConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = DynamicCooldownConfig::Parse(text, &error);
    if (!config) return 0;
    for (int group = 0; group <= 4; ++group)
        if (const auto* info = config->ForTestGroup(group)) {
            (void)info->IsValidGeneralCooldown();
            if (info->NetworkCooldowns)
                for (const auto& [name, seconds] : *info->NetworkCooldowns)
                    if (info->IsValidNetworkCooldown(name) &&
                        info->NetworkCooldown(name) != seconds)
                        std::abort();
        }
    // What the game logs must read back as the same document.
    const auto again = DynamicCooldownConfig::Parse(config->ToString(), &error);
    if (!again || again->ToString() != config->ToString()) std::abort();
    return 0;
}
