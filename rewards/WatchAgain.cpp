/*
 * Turns the two replay messages into a call to onWatch, provided Offered finds a finished fight
 * with recorded frames.
 */
#include "rewards/WatchAgain.h"

#include "fight/FightLog.h"
#include "platform/log/Log.h"

std::function<void(bool fast)> WatchAgain::onWatch;

bool WatchAgain::Offered() {
    const FightLog* log = FightLog::Current();
    return onWatch && log && log->last().ended && !log->last().frames.empty();
}

bool WatchAgain::HandleMessage(std::string_view message) {
    if (message != "Watch_Again_Clicked" && message != "Watch_Again_Fast_Clicked") return false;
    if (!Offered()) {
        engine::Log::Info("watch again: no fight to play");
        // Still handled: the message was recognised, there is just nothing to play.
        return true;
    }
    onWatch(message == "Watch_Again_Fast_Clicked");
    return true;
}
