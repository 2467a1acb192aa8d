#include "platform/sdk/ads/AdScreen.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine::sdk {

double OnScreenAd::SecondsLeft() const {
    return std::max(0.0, endsAt - Engine::Current().time().unscaledTime);
}

AdScreen& AdScreen::Current() {
    return Engine::Current().Service<AdScreen>();
}

void AdScreen::Close() {
    if (!ad_) return;
    const bool early = !ad_->Finished();
    auto onClose = std::move(onClose_);
    Clear();
    if (onClose) onClose(early);
}

void AdScreen::Put(OnScreenAd ad, std::function<void(bool early)> onClose) {
    ad_ = std::move(ad);
    onClose_ = std::move(onClose);
}

void AdScreen::Clear() {
    ad_.reset();
    onClose_ = nullptr;
}

}  // namespace engine::sdk
