#include "monetization/SDKLoader.h"

// The analytics facade arrives with the publisher layer; these hooks forward to nothing yet.
void SDKLoader::Win() {}
void SDKLoader::Lose() {}
void SDKLoader::CharkReward(int) {}
void SDKLoader::CraftReward(int) {}
void SDKLoader::CraftTime(float) {}
void SDKLoader::SendPartInfo(std::string_view, std::string_view) {}
void SDKLoader::SendBodyInfo(std::string_view) {}
void SDKLoader::StartEvent() {}
