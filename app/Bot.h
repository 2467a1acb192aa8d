#pragma once
// The bot player: plays levels from the stored progress through the engine's input only, as a
// player would. Also the building block of the balance simulator and the level benchmark.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/Engine.h"

namespace app {

// A build chosen by the caller instead of the bot's strategy.
struct Build {
    std::string body;
    std::vector<std::string> parts;
    // The attachment point of each part, where one was recorded; -1 or none: the bot's choice.
    std::vector<int> points = {};
    // A part that does not fit the budget left is bought after the top-up's video, once.
    bool topUp = false;
    // The real seconds of the FIGHT tap's frame and of each after it until the fight begins, as
    // a recorded fight ran them; empty: the bot's own frame rate.
    std::vector<float> fightTapFrames = {};
    // Shops in place of the list, as a player's own hands would, naming what it bought; false
    // when it could not.
    std::function<bool(engine::Engine&, std::vector<std::string>& bought)> shop = {};
};

struct LevelResult {
    // 0 played; 1 stuck (reason printed); 2 the forced build is not on offer; kOffline held by
    // the no-connection panel
    static constexpr int kOffline = 4;
    int status = 0;
    int level = 0, shown = 0;
    std::string body;
    std::vector<std::string> parts;
    float moneyLeft = 0;
    bool win = false;
    bool restarted = false;  // the fight went nowhere and the level was restarted
    double fightSeconds = 0;
    float healthLeft = 0;
    std::string Line() const;
};

// How far PlayLevel goes: the first fight frame, the result panel, or the next level's load.
enum class Until { Fight, ResultPanel, NextLevel };

// Plays the level that is loading or loaded in `e` from body selection on, up to `until`.
// `attempt` counts the losses on this level just before, which the bot's strategy varies with.
LevelResult PlayLevel(engine::Engine& e, const Build* forced = nullptr,
                      Until until = Until::NextLevel, int attempt = 0);

// `chimera --headless --bot --levels N`: one line per level and a summary; the exit status.
int RunBot(const Options& options);

}  // namespace app
