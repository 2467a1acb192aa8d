#pragma once
// The strip at the bottom of the screen that keeps the game's UI clear of the banner: the
// bottom safe-area inset in canvas units plus a margin plus the banner's own 22.5. Providers
// show it when a banner has loaded and hide it when the banner fails, hides or goes away.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Corvel::Monetization::Ads {

class BannerWhiteSpaceHandler : public engine::Behaviour {
    COMPONENT(BannerWhiteSpaceHandler)
  public:
    static constexpr float BannerHeight = 22.5f;
    static inline engine::Ref<BannerWhiteSpaceHandler> Instance;

    float marginPoints = 2;

    // Made once per process and kept across scenes; later calls return the first.
    static BannerWhiteSpaceHandler* Create();
    static void SetWhiteSpaceActive(bool active);

    float height() const { return height_; }
    bool whiteSpaceActive() const;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void Recompute();

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> strip_;
    float lastInset_ = -1;
    float lastScale_ = -1;
    float height_ = 0;
};

}  // namespace Corvel::Monetization::Ads
