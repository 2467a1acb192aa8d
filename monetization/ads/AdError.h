#pragma once
// Why an ad request ended without an ad: the message, the network (or "" for the SDK's own
// refusals) and the placement the game asked for.
#include <string>

namespace Corvel::Monetization::Ads {

class AdError {
  public:
    AdError() = default;
    AdError(std::string errorMessage, std::string adSource, std::string placementName)
        : _errorMessage(std::move(errorMessage)),
          _adSource(std::move(adSource)),
          _placementName(std::move(placementName)) {}

    const std::string& ErrorMessage() const { return _errorMessage; }
    const std::string& AdSource() const { return _adSource; }
    const std::string& PlacementName() const { return _placementName; }
    // "Admob: x"
    std::string ToString() const { return _adSource + ": " + _errorMessage; }

  private:
    std::string _errorMessage;
    std::string _adSource;
    std::string _placementName;
};

}  // namespace Corvel::Monetization::Ads
