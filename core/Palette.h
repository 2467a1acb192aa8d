#pragma once
// The game's two palettes. The normal one pairs green (health, covered, can continue) with red
// (damage, conflict, refused); the colour-blind-safe one shows the same pairs as sky blue and
// vermilion, which stay apart under the common red-green deficiencies and also differ in
// lightness, so they read even in grey. The swap happens on the canvas' final colours, so every
// label, bar, flash and cell that uses the pair follows the switch at once, tweens included.
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/DrawList.h"

class Palette {
  public:
    // "ColorBlindPalette": 1 shows the safe palette; persisted with an explicit save.
    static bool ColorBlind();
    static void SetColorBlind(bool on);

    // `c` as the safe palette shows it: strong greens become sky blue, strong reds vermilion,
    // alpha kept; anything else (gold, cream, the panels' blues, greys) unchanged.
    static engine::Color Safe(engine::Color c);
    // Recolours a frame's canvas items when the safe palette is on.
    static void Apply(std::vector<engine::DrawItem>& items);

    static constexpr engine::Color SafeGood{0.337f, 0.706f, 0.914f, 1};    // #56B4E9
    static constexpr engine::Color SafeBad{0.835f, 0.369f, 0.0f, 1};       // #D55E00
    static constexpr engine::Color SafeContinue{0.902f, 0.624f, 0.0f, 1};  // #E69F00
};
