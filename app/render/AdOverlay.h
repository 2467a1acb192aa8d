#pragma once
// What the window shows of the ad networks: the full-screen ad a network has up (its network,
// placement, countdown, the close button once the countdown ends, and for a rewarded ad whether
// the reward is earned), and a visible banner as a strip at the bottom above the safe area.
// Items are in screen pixels of the view, origin bottom-left, as the pointer is.
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/sdk/ads/AdScreen.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Rect.h"

namespace app {

// The close button of the ad on screen. An interstitial offers it once its countdown ends; a
// rewarded ad offers it all along, and closing before the end forfeits the reward.
engine::Rect AdCloseButton(float width, float height);
bool AdCloseOffered(const engine::sdk::OnScreenAd& ad);

// The ad on screen and the visible banner of the current engine, over a view of this size.
std::vector<engine::DrawItem> AdOverlayItems(float width, float height);

// A person's press or release while an ad is up: the ad takes it (a release on the offered close
// button closes the ad) and true comes back; false with no ad, for the game to take.
bool TakeAdPointer(engine::Vector2 screen, bool down);

}  // namespace app
