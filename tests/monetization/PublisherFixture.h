#pragma once
// A fresh engine with the publisher settings and three scripted providers; StartSdk makes the
// SDK object and runs its start-up through.
#include "monetization/ads/AdLogger.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceEventLog.h"
#include "tests/core/GameFixture.h"
#include "tests/support/ScriptedAds.h"

class PublisherFixture : public GameFixture {
  protected:
    PublisherFixture() : settings(testing_support::ScriptedAds::EnsureSettings(engine)) {
        settings.testGroup2Settings.isAdjoeEnabled = true;  // AdMob first, adjoe behind it
    }
    ~PublisherFixture() override { Corvel::Monetization::Ads::AdLogger::SetLoggingEnabled(false); }

    Corvel::CorvelSDKBehaviour* StartSdk(double seconds = 2.0) {
        sdk = ads.StartSdk(engine, seconds);
        return sdk;
    }
    Corvel::Monetization::Ads::AdManager& manager() { return *sdk->adManager(); }
    int Records(std::string_view service, std::string_view name) {
        return engine::sdk::ServiceEventLog::Current().Count(service, name);
    }

    testing_support::ScriptedAds ads;
    Corvel::Settings& settings;
    Corvel::CorvelSDKBehaviour* sdk = nullptr;
};
