/*
 * Builds a coloured strip on its own canvas and keeps its height in step with the screen. Create
 * makes the object or returns the existing one, Awake builds the strip hidden, and
 * SetWhiteSpaceActive switches it through Instance, doing nothing when there is no handler. Update
 * watches the inset and canvas scale and calls Recompute when either changes.
 */
#include "monetization/ads/BannerWhiteSpaceHandler.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Corvel::Monetization::Ads {

BannerWhiteSpaceHandler* BannerWhiteSpaceHandler::Create() {
    if (BannerWhiteSpaceHandler* existing = Instance.Get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("BannerWhiteSpace");
    return go->AddComponent<BannerWhiteSpaceHandler>();
}

void BannerWhiteSpaceHandler::SetWhiteSpaceActive(bool active) {
    if (BannerWhiteSpaceHandler* h = Instance.Get())
        if (engine::RectTransform* strip = h->strip_.Get()) strip->gameObject().SetActive(active);
}

bool BannerWhiteSpaceHandler::whiteSpaceActive() const {
    const engine::RectTransform* strip = strip_.Get();
    return strip && strip->gameObject().activeSelf();
}

void BannerWhiteSpaceHandler::Awake() {
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
    auto* canvas = gameObject().AddComponent<engine::Canvas>();
    // Above the game's screens, below the no-connection panel.
    canvas->SetSortingOrder(30000);
    canvas_ = canvas;
    engine::GameObject* stripGo = engine::GameObject::Create("WhiteSpace", &transform());
    auto& rt = engine::RectTransform::Of(*stripGo);
    // With the pivot and local position both at zero, a new size moves the far edges and leaves
    // the strip's corner in place.
    rt.SetPivot({0, 0});
    auto* image = stripGo->AddComponent<engine::Image>();
    image->SetColor({0.08f, 0.08f, 0.1f, 1});
    // Room for the banner, not a button: taps on it go nowhere either way.
    image->SetRaycastTarget(true);
    strip_ = &rt;
    stripGo->SetActive(false);
    Recompute();
}

void BannerWhiteSpaceHandler::Start() {
    // Measures again, so a marginPoints value set after Awake is taken into account.
    Recompute();
}

void BannerWhiteSpaceHandler::Update() {
    const engine::Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    // Exact comparison works because Recompute stores the very values it read.
    if (engine::Screen::safeAreaBottom() != lastInset_ || canvas->scaleFactor() != lastScale_)
        Recompute();
}

void BannerWhiteSpaceHandler::Recompute() {
    engine::Canvas* canvas = canvas_.Get();
    engine::RectTransform* strip = strip_.Get();
    if (!canvas || !strip) return;
    lastInset_ = engine::Screen::safeAreaBottom();
    lastScale_ = canvas->scaleFactor();
    // The inset is divided by the scale to get canvas units; the other two terms already are. An
    // inset of 48 at scale 2 with the default margin gives 24 + 2 + 22.5 = 48.5.
    height_ = lastInset_ / lastScale_ + marginPoints + BannerHeight;
    strip->SetSize({canvas->size().x, height_});
    strip->transform().SetLocalPosition({0, 0, 0});
}

}  // namespace Corvel::Monetization::Ads
