#pragma once
// What the main camera shows of a fight: where each fighter's drawn pieces fall in the viewport,
// and a bot fight on the shipped content watched frame by frame. Shared by the camera and the
// fight feedback suites.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/Bot.h"
#include "app/Sim.h"
#include "core/GameManager.h"
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "fight/AiController.h"
#include "fight/WarController.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/ShippedSession.h"

namespace testing_support {

// A box in viewport coordinates (0..1 across the view, origin bottom-left).
struct ViewBox {
    float xMin = std::numeric_limits<float>::max(), yMin = std::numeric_limits<float>::max();
    float xMax = std::numeric_limits<float>::lowest(), yMax = std::numeric_limits<float>::lowest();
    bool behind = false;  // a corner lies behind the camera
    bool empty() const { return xMin > xMax; }
    bool Inside() const {
        return !empty() && !behind && xMin >= 0 && xMax <= 1 && yMin >= 0 && yMax <= 1;
    }
    float CentreX() const { return (xMin + xMax) / 2; }
    float CentreY() const { return (yMin + yMax) / 2; }
    void Add(engine::Vector3 viewport) {
        behind = behind || viewport.z <= 0;
        xMin = std::min(xMin, viewport.x);
        xMax = std::max(xMax, viewport.x);
        yMin = std::min(yMin, viewport.y);
        yMax = std::max(yMax, viewport.y);
    }
};

// Every corner of every drawn piece in or below `root`, as the camera sees it.
inline void AddDrawnPieces(const engine::Camera& camera, engine::GameObject& root, ViewBox& box) {
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->enabled || !r->gameObject().activeInHierarchy()) continue;
        const auto* mesh = r->GetComponent<engine::MeshFilter>();
        if (!mesh) continue;
        const engine::Transform& t = r->transform();
        const engine::Vector3 h = mesh->size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            const engine::Vector3 local{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
            box.Add(camera.WorldToViewportPoint(t.TransformPoint(local)));
        }
    }
}

// The player's creature is its fighter and the crafted body it was made from.
inline ViewBox PlayerInView(const engine::Camera& camera, AiController& player) {
    ViewBox box;
    AddDrawnPieces(camera, player.gameObject(), box);
    if (CraftDragController* drag = CraftDragController::Instance.Get(); drag && drag->body)
        if (&drag->body->gameObject() != &player.gameObject())
            AddDrawnPieces(camera, drag->body->gameObject(), box);
    return box;
}

inline ViewBox OpponentInView(const engine::Camera& camera, AiController& opponent) {
    ViewBox box;
    AddDrawnPieces(camera, opponent.gameObject(), box);
    return box;
}

struct CameraFigures {
    int frames = 0, bothInView = 0, opponentLost = 0;
    double playerY = 0, opponentY = 0, pairX = 0;  // sums of box centres
    double InViewShare() const { return frames ? static_cast<double>(bothInView) / frames : 0; }
    double MeanPlayerY() const { return frames ? playerY / frames : 0; }
    double MeanOpponentY() const { return frames ? opponentY / frames : 0; }
    double MeanPairX() const { return frames ? pairX / frames : 0; }
    void Count(const ViewBox& p, const ViewBox& o) {
        ++frames;
        if (p.Inside() && o.Inside()) ++bothInView;
        if (!o.Inside()) ++opponentLost;
        playerY += p.CentreY();
        opponentY += o.CentreY();
        pairX += (std::min(p.xMin, o.xMin) + std::max(p.xMax, o.xMax)) / 2;
    }
};

// A level of a player who won every level before it, played by the bot up to the fight (with
// `build` in place of the bot's own when given), then fought holding the arrow key towards the
// opponent. `eachFrame` sees every fight frame.
class BotFight {
  public:
    explicit BotFight(int level, std::optional<app::Build> build = std::nullopt, uint64_t seed = 1)
        : session_(level, seed) {
        // Drawn, as under the window's renderer: a headless session skips its visual work.
        if (session_.started()) engine::Graphics::SetFramesDrawn(true);
        ready_ =
            session_.started() &&
            app::PlayLevel(engine(), build ? &*build : nullptr, app::Until::Fight).status == 0 &&
            player() && opponent();
    }
    bool ready() const { return ready_; }
    engine::Engine& engine() { return session_.engine(); }
    AiController* player() const {
        WarController* war = WarController::Instance.Get();
        return war ? war->CurrentPlayerAnimal.Get() : nullptr;
    }
    AiController* opponent() const {
        WarController* war = WarController::Instance.Get();
        return war ? war->CurrentAIAnimal.Get() : nullptr;
    }
    // What one turn of the fight loop runs: one engine step unless a test drives it otherwise
    // (the window's frame, several steps at once).
    void SetStep(std::function<void(engine::Engine&)> step) { step_ = std::move(step); }
    // Seconds of game time since the last Fight began.
    double FoughtSeconds() const { return engine::Time::timeAsDouble() - fightStart_; }

    // Fights until someone dies or `limitSeconds` pass; true when someone died.
    bool Fight(const std::function<void(AiController& player, AiController& opponent)>& eachFrame,
               double limitSeconds = 60) {
        engine::Engine& e = engine();
        fightStart_ = engine::Time::timeAsDouble();
        engine::KeyCode held = engine::KeyCode::None;
        while (GameManager::CurrentPhase == Phases::Fighting && FoughtSeconds() < limitSeconds) {
            AiController* me = player();
            AiController* them = opponent();
            if (!me || !them) break;
            const engine::Vector3 gap = them->transform().position() - me->transform().position();
            const engine::KeyCode key = engine::Vector3::Dot(me->StepDirection(), gap) >= 0
                                            ? engine::KeyCode::RightArrow
                                            : engine::KeyCode::LeftArrow;
            if (key != held) {
                if (held != engine::KeyCode::None) e.input().FeedKey(held, false);
                e.input().FeedKey(key, true);
                held = key;
            }
            if (step_)
                step_(e);
            else
                e.Step();
            if (GameManager::CurrentPhase != Phases::Fighting) break;
            if (eachFrame) eachFrame(*me, *them);
        }
        if (held != engine::KeyCode::None) e.input().FeedKey(held, false);
        const AiController* me = player();
        const AiController* them = opponent();
        return (me && me->dead) || (them && them->dead);
    }

    // Runs on for `seconds` after the fight, `eachFrame` seeing both fighters.
    void RunOn(double seconds, const std::function<void(AiController&, AiController&)>& eachFrame) {
        const double start = engine::Time::timeAsDouble();
        while (engine::Time::timeAsDouble() - start < seconds) {
            engine().Step();
            if (player() && opponent()) eachFrame(*player(), *opponent());
        }
    }

  private:
    ShippedSession session_;
    bool ready_ = false;
    double fightStart_ = 0;
    std::function<void(engine::Engine&)> step_;
};

}  // namespace testing_support
