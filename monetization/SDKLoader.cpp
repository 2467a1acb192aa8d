#include "monetization/SDKLoader.h"

#include "core/Data.h"
#include "monetization/CorvelSDK.h"

// Reports need a level number and the build's version tag; everything past that is the
// publisher layer's, and a missing SDK object only drops its part of a report.
void SDKLoader::Win() {
    CorvelSDK::Tracking::TrackProgress(CorvelSDK::Tracking::ProgressEvent::Complete,
                                       Data::LevelShow(), currentVersionTagWithoutDot);
}
void SDKLoader::Lose() {
    CorvelSDK::Tracking::TrackProgress(CorvelSDK::Tracking::ProgressEvent::Fail, Data::LevelShow(),
                                       currentVersionTagWithoutDot);
}
void SDKLoader::StartEvent() {
    CorvelSDK::Tracking::TrackLevelStart(Data::LevelShow(), currentVersionTagWithoutDot, "");
}
void SDKLoader::CharkReward(int) {}
void SDKLoader::CraftReward(int) {}
void SDKLoader::CraftTime(float) {}
void SDKLoader::SendPartInfo(std::string_view, std::string_view) {}
void SDKLoader::SendBodyInfo(std::string_view) {}

void SDKLoader::Awake() {
    currentVersionTag = aBVersion;
    currentVersionTagWithoutDot = aBVersion;
    engine::Object::DontDestroyOnLoad(&transform().root()->gameObject());
}
