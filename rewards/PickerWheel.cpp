/*
 * Sets up a prize wheel and turns it to a stop chosen in advance. Setup picks the prize set from
 * the saved counter, shuffles the slices and notes the winner's position in winnerIndex; Spin
 * computes an end angle from that index and tweens the wheel there; Stopped reports the winning
 * slice, colours the lights and drops the callbacks. Setup must have found a set before Spin does
 * anything, and the callbacks have to be registered again for each spin.
 */
#include "rewards/PickerWheel.h"

#include <cmath>
#include <memory>

#include "core/Sounds.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

using engine::Tweens;
using engine::UiTweens;

namespace {
constexpr const char* kCounterKey = "CurrentWheel_Index";

float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

// Works on the truncated quotient and its remainder: with step 60, 40 gives 0 and 0.67 and rounds
// to 60, -40 gives -60, and 30 gives 0. A step of zero or less returns the angle unchanged.
float PickerWheel::RoundToStep(float angle, float step) {
    if (step <= 0) return angle;
    const float q = angle / step;
    const float whole = std::trunc(q);
    const float rest = q - whole;
    if (std::fabs(rest) <= 0.5f) return whole * step;
    return (whole + (rest > 0 ? 1.0f : -1.0f)) * step;
}

void PickerWheel::Setup() {
    for (auto& set : prizeSets) {
        if (set.winner) set.winner->gameObject().SetActive(false);
        for (auto& o : set.others)
            if (o) o->gameObject().SetActive(false);
    }
    pieces.clear();
    // Left at -1 when no set exists, which makes Spin return at once.
    winnerIndex = -1;
    if (prizeSets.empty()) {
        engine::Log::Error("the prize wheel has no prize sets");
        return;
    }
    int n = std::max(engine::PlayerPrefs::GetInt(kCounterKey, 0), 0);
    if (n >= static_cast<int>(prizeSets.size())) {
        // The max above reads a stored -1 as 0, so a Setup run before the counter changes again
        // also gets set 0.
        engine::PlayerPrefs::SetInt(kCounterKey, -1);
        engine::PlayerPrefs::Save();
        n = 0;
    }
    prizeSetIndex = n;
    const WheelPrizeSet& set = prizeSets[n];
    std::vector<engine::Ref<WheelPieceDataHolder>> order = set.others;
    for (size_t i = order.size(); i > 1; --i)  // Fisher-Yates on the engine's generator
        std::swap(order[i - 1], order[engine::Random::Range(0, static_cast<int>(i))]);
    // The min keeps the insert position inside a short list. With five others and at = 2, the
    // winner is slice 2 of six, placed at -120 degrees.
    const int at = std::min(engine::Random::Range(0, 4), static_cast<int>(order.size()));
    order.insert(order.begin() + at, set.winner);
    winnerIndex = at;

    const float angle = 360.0f / static_cast<float>(order.size());
    bool anyChance = false;
    for (size_t i = 0; i < order.size(); ++i) {
        WheelPiece piece;
        piece.Index = static_cast<int>(i);
        piece.chance = sliceChance;
        anyChance = anyChance || sliceChance != 0;
        piece.dataHolder = order[i];
        if (WheelPieceDataHolder* holder = order[i].Get()) {
            engine::GameObject& go = holder->gameObject();
            go.SetActive(true);
            go.transform().SetLocalEulerAngles({0, 0, -angle * static_cast<float>(i)});
            piece.prize = &go;
            piece.slice = go.GetComponent<engine::CanvasGroup>();
            if (!piece.slice) piece.slice = go.AddComponent<engine::CanvasGroup>();
        }
        // Pushed even for an empty holder, so indexes in pieces match those in order and
        // winnerIndex stays right.
        pieces.push_back(piece);
    }
    if (!anyChance) engine::Log::Error("You can't set all pieces chance to zero");
}

void PickerWheel::Spin() {
    if (spinning_ || winnerIndex < 0 || !wheelCircle) return;
    spinning_ = true;
    if (onSpinStart_) onSpinStart_();
    const float d = static_cast<float>(spinDuration);
    for (auto& tracker : backgroundTrackers) {
        if (!tracker) continue;
        UiTweens::Fade(*tracker, 1, 0.5f);
        UiTweens::Fade(*tracker, 0, 0.5f).SetDelay(d - 0.5f);
    }
    for (auto& piece : pieces) {
        if (!piece.slice) continue;
        UiTweens::Fade(*piece.slice, 0.2f, 0.8f);
        UiTweens::Fade(*piece.slice, 1, 0.8f).SetDelay(d - 1.6f);
    }
    const float step = pieceAngle();
    const float w = static_cast<float>(winnerIndex) * step;
    const float o = RoundToStep(engine::Random::Range(-27.0f, 27.0f), step);
    // Slices lie at minus index times step, so turning by w brings the winner to the zero
    // position. Whole turns are then taken off: for slice 2 of six with an 8 s spin, o rounds to 0
    // and t = 120 - 5760 = -5640, which is 16 turns back from 120.
    const float t = w - o - 720.0f * d;
    const engine::Vector3 e = wheelCircle->localEulerAngles();
    // Turned through all its turns rather than the short way to the end pose, which left the
    // wheel standing still whenever start and end matched; a tick as each slice border passes.
    auto angle = std::make_shared<float>(e.z);
    auto slice = std::make_shared<int>(static_cast<int>(std::floor(e.z / step)));
    Tweens::To(
        this, [angle] { return *angle; },
        [this, angle, slice, e, step](float z) {
            *angle = z;
            if (wheelCircle) wheelCircle->SetLocalEulerAngles({e.x, e.y, z});
            const int now = static_cast<int>(std::floor(z / step));
            if (now != *slice) Sounds::Play(Sfx::WheelTick);
            *slice = now;
        },
        t, d)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([this] { Stopped(); });
}

void PickerWheel::Stopped() {
    spinning_ = false;
    const float finalAngle = wheelCircle ? wheelCircle->localEulerAngles().z : 0.0f;
    WheelPiece* won = winnerIndex >= 0 && winnerIndex < static_cast<int>(pieces.size())
                          ? &pieces[winnerIndex]
                          : nullptr;
    if (won) Sounds::Play(Sfx::Prize);
    // won points into pieces and is used again below, so the callback must leave that vector
    // unchanged.
    if (won && onSpinEnd_) onSpinEnd_(*won);
    if (lightningImage) {
        const float a = lightningImage->color().a;
        Tweens::To(
            lightningImage.Get(), [img = lightningImage] { return img ? img->color().a : 0.0f; },
            [img = lightningImage](float v) {
                if (!img) return;
                engine::Color c = img->color();
                c.a = v;
                img->SetColor(c);
            },
            a == 0.6f ? 0.0f : 0.6f, 3.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    const WheelLightColor* best = nullptr;
    float bestGap = 100.0f;
    for (const auto& lc : lightColors) {
        float gap = std::fabs(Wrap360(lc.angle) - finalAngle);
        // Takes the shorter way round: 350 against 10 gives 340, then 20. Entries more than 100
        // degrees off never match, and a tie goes to the later one.
        gap = std::min(gap, 360.0f - gap);
        if (gap <= bestGap) {
            bestGap = gap;
            best = &lc;
        }
    }
    if (best)
        for (auto& light : spinLights)
            if (light) light->SetColor(best->color);
    if (won && won->prize)
        Tweens::Scale(won->prize->transform(), won->prize->transform().localScale() * 1.075f, 0.5f);
    onSpinEnd_ = nullptr;
    onSpinStart_ = nullptr;
}
