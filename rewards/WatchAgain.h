#pragma once
// The result panel's "watch again" buttons: they hand the last fight to whoever can play it
// again (the desktop window), at normal or double speed. Without one they stay hidden.
#include <functional>

#include "platform/core/Behaviour.h"

class WatchAgain : public engine::Behaviour {
    COMPONENT(WatchAgain)
  public:
    // Set by the app that can replay a fight; `fast` plays it at double speed.
    static std::function<void(bool fast)> onWatch;
    // A fight was recorded and something can play it.
    static bool Offered();

    bool HandleMessage(std::string_view message) override;
};
