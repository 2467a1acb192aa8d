/*
 * Holds the one full-screen ad and, when it closes, tells the network that put it up first and
 * then the leave listeners.
 */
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
    // The ad and its callback are taken out and the screen cleared before anyone is called, so a
    // callback finds the screen free and may put up another ad. `early` is worked out first, since
    // it needs the ad.
    const OnScreenAd left = *ad_;
    auto onClose = std::move(onClose_);
    Clear();
    if (onClose) onClose(early);
    // A listener may add or remove one; walk a copy.
    auto listeners = leaveListeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn(left);
}

int AdScreen::AddLeaveListener(std::function<void(const OnScreenAd&)> listener) {
    const int id = nextListener_++;
    leaveListeners_.emplace_back(id, std::move(listener));
    return id;
}

void AdScreen::RemoveLeaveListener(int id) {
    std::erase_if(leaveListeners_, [id](const auto& entry) { return entry.first == id; });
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
