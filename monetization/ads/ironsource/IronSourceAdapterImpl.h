#pragma once
// Lets the attribution service collect ironSource's revenue: every impression record the
// network reports is handed, unchanged, to the given handler.
#include <functional>

#include "platform/sdk/ironsource/IronSourceNetwork.h"

namespace Corvel::Monetization::Ads {

class IronSourceAdapterImpl {
  public:
    using ImpressionProxy = std::function<void(const engine::sdk::AdImpression&)>;
    void SetIronSourceOnImpressionHandler(ImpressionProxy proxy) {
        engine::sdk::IronSourceNetwork::Current().AddImpressionListener(std::move(proxy));
    }
};

}  // namespace Corvel::Monetization::Ads
