#pragma once
// Where this install came from, as the attribution service reported it. Handed to every ad
// provider once.
#include <string>

namespace Corvel::Monetization::Ads {

struct UserAttributionData {
    std::string UserID;
    std::string NetworkName;
    std::string ChannelName;
    std::string CampaignName;
    std::string SourceBundleID;
    double CreatedAt = 0;  // install time, UTC seconds
};

}  // namespace Corvel::Monetization::Ads
