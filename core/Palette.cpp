#include "core/Palette.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/PlayerPrefs.h"

bool Palette::ColorBlind() {
    return engine::PlayerPrefs::GetInt("ColorBlindPalette", 0) == 1;
}

void Palette::SetColorBlind(bool on) {
    engine::PlayerPrefs::SetInt("ColorBlindPalette", on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

engine::Color Palette::Safe(engine::Color c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float chroma = hi - lo;
    // Pale tints and dark shades carry no red-green meaning; a colour tween from white to the
    // pair's colour snaps over once it is clearly coloured.
    if (hi < 0.35f || chroma < 0.3f) return c;
    float hue;
    if (hi == c.r)
        hue = 60.0f * std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
    else if (hi == c.g)
        hue = 60.0f * ((c.b - c.r) / chroma + 2.0f);
    else
        hue = 60.0f * ((c.r - c.g) / chroma + 4.0f);
    engine::Color out = c;
    if (hue >= 80 && hue <= 160)
        out = SafeGood;
    else if (hue <= 20 || hue >= 340)
        out = SafeBad;
    else
        return c;
    out.a = c.a;
    return out;
}

void Palette::Apply(std::vector<engine::DrawItem>& items) {
    if (!ColorBlind()) return;
    for (engine::DrawItem& item : items) item.color = Safe(item.color);
}
