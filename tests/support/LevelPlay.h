#pragma once
// Whole levels from the shipped content, played headless through the pointer and the keyboard as a
// player would: pick a body, drag parts from the shop bar onto it, press fight, steer towards the
// opponent. Shared by the level tests and the shipped-content suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/GameManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "fight/AiController.h"
#include "fight/WarController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/device/Haptics.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameLoader.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

namespace testing_support {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Where a part goes on the body: a family of attachment points and an index in it.
struct Placement {
    std::string asset;  // catalogue name, e.g. "TigerLegs"
    bool middle;
    int index;
};

// One frame of a fight as both fighters saw it.
struct FightFrame {
    Vector3 player, opponent;
    float playerHealth, opponentHealth;
    bool operator==(const FightFrame&) const = default;
};

enum class Steer { Drag, Key };

struct FightResult {
    bool playerDied = false;
    bool opponentDied = false;
    double seconds = 0;
    float gapAtDeath = 0, gapAfterSlide = 0;  // fighters' distance on the lane
    std::vector<FightFrame> frames;
};

// Asks LevelPlay to play the level the settings store holds, as a restarted game does.
struct StoredProgress {};

class LevelPlay {
  public:
    explicit LevelPlay(int level, uint64_t seed = 7) {
        Data::SetLevel(level);
        Data::SetLevelShow(level);
        Start(seed);
    }
    explicit LevelPlay(StoredProgress, uint64_t seed = 7) { Start(seed); }

  private:
    void Start(uint64_t seed) {
        engine::Random::InitState(seed);
        const scenes::ContentError err = content_.Load(engine_, scenes::DefaultContentDir());
        EXPECT_TRUE(err.ok()) << err.Text();
        engine_.SetBuildList(content_.BuildList());
        // The start-up scene finds the level's scene and brings the surviving managers.
        engine_.LoadSceneNow(0);
        engine_.RunSeconds(1.5);
    }

  public:
    static Vector2 Centre(GameObject& go) {
        const auto r = engine::RectTransform::Of(go).WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    bool Tap(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        if (!go) return false;
        const Vector2 at = Centre(*go);
        engine_.input().FeedPointerDown(at);
        engine_.Step();
        engine_.input().FeedPointerUp(at);
        engine_.RunSeconds(0.7);
        return true;
    }

    bool ChooseBody(int card) {
        if (Data::LevelShow() == 1 &&
            !Tap("Canvas/BodySelectPanel/BodyList/Viewport/Content/Card" + std::to_string(card)))
            return false;
        if (!Tap("Canvas/BodySelectPanel/NextButton")) return false;
        engine_.RunSeconds(1.0);  // the crafting view's camera blend
        return GameManager::CurrentPhase == Phases::Crafting;
    }

    StoreObject* Slot(const std::string& asset) {
        StoreObjectController* store = StoreObjectController::Instance.Get();
        if (!store) return nullptr;
        for (auto& s : store->CreatedObjects) {
            if (!s || !s->GetData()) continue;
            const PartData& d = *s->GetData();
            if (std::string(EnumName(d._partName)) + std::string(EnumName(d._partType)) == asset)
                return s.Get();
        }
        return nullptr;
    }

    // Swipes the shop bar below its icons until the slot's icon is on screen.
    bool ScrollIntoView(StoreObject& slot) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            const Vector2 icon = Centre(slot.icon->gameObject());
            if (icon.x > 100 && icon.x < 980) return true;
            const Vector2 from{540, icon.y - 150};  // the bar's own background
            const float dx = std::clamp(540 - icon.x, -700.0f, 700.0f);
            engine_.input().FeedPointerDown(from);
            engine_.Step();
            for (int i = 1; i <= 10; ++i) {
                engine_.input().FeedPointerPosition(from +
                                                    Vector2{dx * static_cast<float>(i) / 10, 0});
                engine_.Step();
            }
            engine_.input().FeedPointerUp(from + Vector2{dx, 0});
            engine_.RunSeconds(1.0);
        }
        return false;
    }

    // Presses the part's shop icon, drags it over the point and lets go; true when it attached.
    bool Craft(const Placement& p) {
        StoreObject* slot = Slot(p.asset);
        CraftDragController* drag = CraftDragController::Instance.Get();
        if (!slot || !slot->icon || !drag || !drag->body) return false;
        const size_t before = drag->ConnectedItems.size();
        const Vector3 point = p.middle ? CraftLib::GetMidPointFromIndex(*drag->body, p.index)
                                       : CraftLib::GetRightPointFromIndex(*drag->body, p.index);
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(point);
        const Vector2 over{screen.x, screen.y - drag->HoldOffset()};
        if (!ScrollIntoView(*slot)) return false;
        const Vector2 from = Centre(slot->icon->gameObject());
        engine_.input().FeedPointerDown(from);
        engine_.Step();
        for (int i = 1; i <= 10; ++i) {
            engine_.input().FeedPointerPosition(from +
                                                (over - from) * (static_cast<float>(i) / 10));
            engine_.Step();
        }
        engine_.RunSeconds(0.2);
        engine_.input().FeedPointerUp(over);
        engine_.RunSeconds(0.8);
        return drag->ConnectedItems.size() == before + 1;
    }

    // Presses fight, steers towards the opponent until someone dies, then lets the level end.
    // `eachFrame` runs after every fight frame, for tests that watch what a player would see.
    FightResult Fight(Steer steer, double limitSeconds = 60,
                      const std::function<void()>& eachFrame = {}) {
        FightResult r;
        if (!Tap("Canvas/CraftPanel/FightButton")) return r;
        engine_.RunSeconds(1.5);  // the set-up, a possible interstitial, the camera change
        WarController* war = WarController::Instance.Get();
        AiController* player = war ? war->CurrentPlayerAnimal.Get() : nullptr;
        AiController* opponent = war ? war->CurrentAIAnimal.Get() : nullptr;
        if (!player || !opponent) return r;
        const engine::Ref<AiController> p(player), o(opponent);

        GameObject* stick = GameObject::Find("Canvas/Joystick");
        if (steer == Steer::Drag) {
            if (!stick) return r;
            const Vector2 at = Centre(*stick);
            engine_.input().FeedPointerDown(at);
            engine_.Step();
            engine_.input().FeedPointerPosition(at + Vector2{200, 0});
        } else {
            engine_.input().FeedKey(engine::KeyCode::D, true);
        }
        const double start = engine::Time::timeAsDouble();
        while (GameManager::CurrentPhase == Phases::Fighting &&
               engine::Time::timeAsDouble() - start < limitSeconds) {
            engine_.Step();
            if (!p || !o) break;
            r.frames.push_back(
                {p->transform().position(), o->transform().position(), p->health, o->health});
            if (eachFrame) eachFrame();
        }
        r.seconds = engine::Time::timeAsDouble() - start;
        r.playerDied = p && p->dead;
        r.opponentDied = o && o->dead;
        auto gap = [&] {
            return p && o ? o->transform().position().x - p->transform().position().x : 0.0f;
        };
        r.gapAtDeath = gap();
        engine_.RunSeconds(0.35);  // the death slide
        r.gapAfterSlide = gap();
        if (steer == Steer::Drag)
            engine_.input().FeedPointerUp(Centre(*stick));
        else
            engine_.input().FeedKey(engine::KeyCode::D, false);
        engine_.RunSeconds(3.65);  // the level end after the death
        return r;
    }

    engine::Engine& engine() { return engine_; }

  private:
    engine::Engine engine_;
    scenes::GameContent content_;
};

// Closes the store and resets what a level leaves behind in statics, so each played level starts
// from a fresh install.
inline void FreshInstall() {
    engine::PlayerPrefs::Close();
    engine::Haptics::ClearRecord();
    GameManager::CurrentPhase = Phases::BodySelecting;
}

// A test that starts from a fresh install and closes the store after it.
class FreshInstallTest : public ::testing::Test {
  protected:
    FreshInstallTest() { FreshInstall(); }
    ~FreshInstallTest() override { engine::PlayerPrefs::Close(); }
};

}  // namespace testing_support
