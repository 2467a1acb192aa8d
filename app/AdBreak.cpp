#include "app/AdBreak.h"

#include "platform/core/Engine.h"
#include "platform/sdk/ServiceTimers.h"
#include "platform/sdk/ads/AdScreen.h"

namespace app {

AdBreak::AdBreak() {
    listener_ = engine::sdk::AdScreen::Current().AddLeaveListener(
        [this](const engine::sdk::OnScreenAd&) { Leave(); });
}

AdBreak::~AdBreak() {
    // The ad screen was made first, so it outlives this.
    if (engine::Engine* e = engine::Engine::TryCurrent())
        if (auto* screen = e->FindService<engine::sdk::AdScreen>())
            screen->RemoveLeaveListener(listener_);
}

void AdBreak::OnPhase(engine::FramePhase phase, float) {
    if (phase != engine::FramePhase::Input || paused_ || !engine::sdk::AdScreen::Current().ad())
        return;
    paused_ = true;
    scaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    engine::Engine::Current().SetApplicationPaused(true);
}

void AdBreak::Leave() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::SetTimeScale(scaleBefore_);
    engine::sdk::ServiceTimers::After(kResumeDelay, [] {
        engine::Engine& e = engine::Engine::Current();
        // Another ad may be up by now; its own leave resumes the app.
        if (!e.Service<AdBreak>().paused()) e.SetApplicationPaused(false);
    });
}

}  // namespace app
