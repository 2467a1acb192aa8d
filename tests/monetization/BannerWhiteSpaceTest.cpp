/*
 * Checks the height that the banner white space reserves, and the gate and line format of the ad
 * logger. Both keep process-wide state, the single handler and the logging switch, so the logger
 * test turns its switch off again.
 */
#include <gtest/gtest.h>

#include "monetization/ads/AdLogger.h"
#include "monetization/ads/BannerWhiteSpaceHandler.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace {

using Corvel::Monetization::Ads::BannerWhiteSpaceHandler;

TEST(BannerWhiteSpace, ReservesTheSafeAreaPlusTheBannerAndFollowsTheInset) {
    engine::Engine e;
    engine::Screen::SetSize(540, 960);  // half the reference screen: 0.5 px per unit
    auto* handler = BannerWhiteSpaceHandler::Create();
    e.Step();
    EXPECT_FLOAT_EQ(handler->height(), 0 + 2 + 22.5f);
    EXPECT_FALSE(handler->whiteSpaceActive());
    engine::Screen::SetSafeAreaBottom(17);
    e.Step();
    // The inset is in pixels and the height in reference units: 17 / 0.5 = 34, plus 2 and 22.5
    // gives 58.5. With no inset it was 24.5.
    EXPECT_FLOAT_EQ(handler->height(), 17 / 0.5f + 2 + 22.5f);
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(true);
    EXPECT_TRUE(handler->whiteSpaceActive());
    EXPECT_EQ(BannerWhiteSpaceHandler::Create(), handler) << "one per process";
}

TEST(AdLogger, WritesTheTaggedLineOnlyWhenSwitchedOnAndSurvivesAnUndefinedType) {
    using Corvel::Monetization::Ads::AdLogger;
    using Corvel::Monetization::Ads::AdLogType;
    engine::LogCapture logs;
    AdLogger::Log("Admob", "hidden");
    AdLogger::SetLoggingEnabled(true);
    AdLogger::Log("Admob", "Banner loaded", AdLogType::Warn);
    // An undefined type drops the message itself; "x" is missing from the expected lines, and one
    // warning takes its place.
    AdLogger::Log("Admob", "x", static_cast<AdLogType>(7));
    AdLogger::SetLoggingEnabled(false);
    EXPECT_EQ(logs.Messages(),
              (std::vector<std::string>{"[CorvelSDK Monetization] Admob : Banner loaded",
                                        "Invalid Log type"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Invalid Log type"));
}

}  // namespace
