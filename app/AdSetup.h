#pragma once
// The three ad networks of a run, as --ads asks: the providers the SDK object gets, what each
// network stand-in does with a request, and the game's pause while an ad is on screen.
#include "app/Options.h"
#include "platform/core/Engine.h"

namespace app {

// Before the start-up scene makes the SDK object. With `off` nothing is registered and any
// factory already set (a test's scripted providers) is left in place.
void SetUpAds(engine::Engine& e, const Options& options);
// Drops the factory SetUpAds set, so a later engine in the same process (a test's level play)
// starts without providers.
void TearDownAds(const Options& options);

}  // namespace app
