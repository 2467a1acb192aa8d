#pragma once
// The publisher's static facade as far as the game's own panels use it directly: the prize wheel
// asks for a rewarded video here. Without the SDK object no video is available and a show request
// returns without calling back, as the publisher layer promises.
#include <functional>
#include <string>

namespace CorvelSDK {

// Why an ad request ended without an ad.
struct AdError {
    std::string message;
    std::string providerName;
    std::string placementName;
};

// What the SDK object offers the facade; the publisher layer installs one when it starts.
class RewardedVideoSource {
  public:
    virtual ~RewardedVideoSource() = default;
    virtual bool IsShowingAd() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placementName, std::function<void()> success,
                                   std::function<void(const AdError&)> failure) = 0;
};

class Monetization {
  public:
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo(const std::string& placementName, std::function<void()> success,
                                  std::function<void(const AdError&)> failure);

    // The SDK object, or null while there is none.
    static void SetSdkObject(RewardedVideoSource* sdk) { sdk_ = sdk; }

  private:
    static inline RewardedVideoSource* sdk_ = nullptr;
};

}  // namespace CorvelSDK
