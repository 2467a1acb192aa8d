/*
 * Builds the draw items for a banner and for a full-screen ad, and handles the pointer while such
 * an ad is up. Drawing and input both read the current ad from the engine's AdScreen service, and
 * both go through AdCloseButton and AdCloseOffered, so the button reacts just where and when it is
 * drawn. Items are appended from back to front: banner, full-screen backdrop, panel, texts, then
 * the close button. Rects have their origin at the bottom left, with y growing upwards.
 */
#include "app/render/AdOverlay.h"

#include <cmath>
#include <string>

#include "monetization/ads/BannerWhiteSpaceHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/sdk/adjoe/AdjoeNetwork.h"
#include "platform/sdk/admob/AdmobNetwork.h"
#include "platform/sdk/ironsource/IronSourceNetwork.h"
#include "platform/ui/Canvas.h"

namespace app {

using engine::sdk::AdFormat;
using engine::sdk::OnScreenAd;

namespace {

// The canvas scale stays 1 because callers pass rects already in screen pixels.
engine::DrawItem Box(engine::Rect rect, engine::Color color) {
    engine::DrawItem d{};
    d.kind = engine::DrawItem::Kind::Image;
    d.canvasScale = 1;
    d.color = color;
    d.rect = rect;
    return d;
}

engine::DrawItem Label(engine::Rect rect, std::string text, float size, engine::Color color) {
    engine::DrawItem d{};
    d.kind = engine::DrawItem::Kind::Text;
    d.canvasScale = 1;
    d.color = color;
    d.rect = rect;
    d.text = std::move(text);
    d.fontSize = size;
    d.alignment = engine::TextAlignment::Center;
    return d;
}

// An id without a display name here is shown as it stands.
std::string Title(const OnScreenAd& ad) {
    if (ad.network == "admob") return "AdMob";
    if (ad.network == "ironsource") return "ironSource";
    if (ad.network == "adjoe") return "adjoe";
    return ad.network;
}

// The default covers every format not named above it, so a new format reads as an interstitial
// until it gets its own case.
std::string FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::AppOpen:
            return "App-open ad";
        default:
            return "Interstitial";
    }
}

// The visible banner of the first network that has one up.
const engine::sdk::AdNetworkStandIn* BannerNetwork() {
    engine::Engine& e = engine::Engine::Current();
    // The order decides which banner shows when several are visible: AdMob, then adjoe, then
    // ironSource. A service that isn't found is null and is skipped.
    const engine::sdk::AdNetworkStandIn* networks[] = {
        e.FindService<engine::sdk::AdmobNetwork>(), e.FindService<engine::sdk::AdjoeNetwork>(),
        e.FindService<engine::sdk::IronSourceNetwork>()};
    for (const auto* n : networks)
        if (n && n->banner().visible) return n;
    return nullptr;
}

}  // namespace

// A square in the top right corner, 11% of the shorter side, with a margin of 0.3 of its own size.
// At 1080 x 1920 the side is 118.8 rounded to 119, and the corner lies at x 925.3, y 1765.3.
engine::Rect AdCloseButton(float width, float height) {
    const float side = std::round(std::min(width, height) * 0.11f);
    return {width - side - side * 0.3f, height - side - side * 0.3f, side, side};
}

// A rewarded ad can be closed at any time, at the price of the reward if that is too early; other
// formats must run to their end first.
bool AdCloseOffered(const OnScreenAd& ad) {
    return ad.format == AdFormat::Rewarded || ad.Finished();
}

std::vector<engine::DrawItem> AdOverlayItems(float width, float height) {
    std::vector<engine::DrawItem> items;
    engine::Engine& e = engine::Engine::Current();
    if (const auto* n = BannerNetwork()) {
        // Stays 1 when there is no banner handler or it has no Canvas.
        float scale = 1;
        if (auto* h = Corvel::Monetization::Ads::BannerWhiteSpaceHandler::Instance.Get())
            if (auto* c = h->GetComponent<engine::Canvas>()) scale = c->scaleFactor();
        const float bottom = engine::Screen::safeAreaBottom();
        // BannerHeight is in canvas units; the scale turns it into pixels, and the strip starts
        // above the safe area's bottom inset.
        const float tall = Corvel::Monetization::Ads::BannerWhiteSpaceHandler::BannerHeight * scale;
        items.push_back(Box({0, bottom, width, tall}, {0.95f, 0.95f, 0.9f, 1}));
        items.push_back(Label({0, bottom, width, tall}, n->service() + " banner - Ad", tall * 0.5f,
                              {0.2f, 0.2f, 0.25f, 1}));
    }
    const auto* screen = e.FindService<engine::sdk::AdScreen>();
    const OnScreenAd* ad = screen ? screen->ad() : nullptr;
    if (!ad) return items;

    // Text sizes and row heights follow the shorter side, so they hold in portrait and landscape:
    // at 1080 wide a unit is 54 and the title's font 86.4.
    const float unit = std::min(width, height) / 20;
    items.push_back(Box({0, 0, width, height}, {0.07f, 0.09f, 0.16f, 1}));
    // The panel spans 0.35 to 0.65 of the height; the three text rows start inside it at 0.55,
    // 0.48 and 0.42, and the status line sits below it at 0.25.
    items.push_back(
        Box({unit, height * 0.35f, width - 2 * unit, height * 0.3f}, {0.16f, 0.3f, 0.55f, 1}));
    items.push_back(Label({0, height * 0.55f, width, unit * 2}, Title(*ad), unit * 1.6f,
                          engine::Color::white()));
    items.push_back(Label({0, height * 0.48f, width, unit * 1.4f}, FormatName(ad->format),
                          unit * 0.9f, {0.85f, 0.9f, 1, 1}));
    items.push_back(Label({0, height * 0.42f, width, unit * 1.2f}, "placement " + ad->placement,
                          unit * 0.7f, {0.75f, 0.8f, 0.9f, 1}));

    const bool rewarded = ad->format == AdFormat::Rewarded;
    std::string status;
    // Rounded up, so 4.2 seconds left reads "5 s" and the count doesn't show 0 while time remains.
    if (!ad->Finished())
        status =
            "Ad ends in " + std::to_string(static_cast<int>(std::ceil(ad->SecondsLeft()))) + " s";
    // The earned reward is tested first, as it outranks the countdown. Before that, the countdown
    // text is kept and extended: "Ad ends in 5 s - close now and lose the reward".
    if (rewarded)
        status = ad->RewardEarned() ? "Reward earned"
                 : ad->Finished()   ? "No reward"
                                    : status + " - close now and lose the reward";
    else if (ad->Finished())
        status = "You can close the ad";
    items.push_back(
        Label({0, height * 0.25f, width, unit * 1.2f}, status, unit * 0.75f,
              ad->RewardEarned() ? engine::Color{0.5f, 1, 0.5f, 1} : engine::Color{1, 1, 1, 0.9f}));
    if (AdCloseOffered(*ad)) {
        const engine::Rect b = AdCloseButton(width, height);
        items.push_back(Box(b, {0.9f, 0.9f, 0.92f, 1}));
        items.push_back(Label(b, "X", b.height * 0.6f, {0.1f, 0.1f, 0.15f, 1}));
    }
    return items;
}

// Returns true whenever an ad is up, on the button or not, so the caller can keep the pointer from
// the game beneath; false means there is no ad to take it.
bool TakeAdPointer(engine::Vector2 screen, bool down) {
    auto* service = engine::Engine::Current().FindService<engine::sdk::AdScreen>();
    const OnScreenAd* ad = service ? service->ad() : nullptr;
    if (!ad) return false;
    const engine::Rect b = AdCloseButton(static_cast<float>(engine::Screen::width()),
                                         static_cast<float>(engine::Screen::height()));
    const bool onButton = screen.x >= b.x && screen.x <= b.x + b.width && screen.y >= b.y &&
                          screen.y <= b.y + b.height;
    // Closing waits for a call with `down` false; a press on the button is only taken. That call
    // still returns true, although the ad may be gone by then.
    if (!down && onButton && AdCloseOffered(*ad)) service->Close();
    return true;
}

}  // namespace app
