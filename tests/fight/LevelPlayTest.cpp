// Whole levels from the shipped content, played headless through the pointer and the keyboard:
// pick a body, drag parts from the shop bar onto it, press fight, steer towards the opponent.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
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
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "scenes/GameLoader.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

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

class LevelPlay {
  public:
    explicit LevelPlay(int level, uint64_t seed = 7) {
        engine::Random::InitState(seed);
        Data::SetLevel(level);
        Data::SetLevelShow(level);
        const scenes::ContentError err = content_.Load(engine_, scenes::DefaultContentDir());
        EXPECT_TRUE(err.ok()) << err.Text();
        engine_.SetBuildList(content_.BuildList());
        // The start-up scene finds the level's scene and brings the surviving managers.
        engine_.LoadSceneNow(0);
        engine_.RunSeconds(1.5);
    }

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
        const Vector2 over{screen.x, screen.y - drag->normalYOffset};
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
    FightResult Fight(Steer steer, double limitSeconds = 60) {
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

// Each test makes its own engines: a fresh one per played level.
class LevelPlayTest : public ::testing::Test {
  protected:
    LevelPlayTest() { Fresh(); }
    ~LevelPlayTest() override { engine::PlayerPrefs::Close(); }
    static void Fresh() {
        engine::PlayerPrefs::Close();
        engine::Haptics::ClearRecord();
        GameManager::CurrentPhase = Phases::BodySelecting;
    }
};

// The level-1 tutorial takes exactly these: legs on right points 0 and 1, a head on middle 0.
const std::vector<Placement> kStrongLevelOne = {
    {"TigerLegs", false, 0}, {"RabbitLegs", false, 1}, {"TigerHead", true, 0}};

// The first six parts, as many as the budget and the points take.
const std::vector<Placement> kStrongLevelFive = {{"TigerLegs", false, 0},
                                                 {"RabbitLegs", false, 1},
                                                 {"TigerHead", true, 0},
                                                 {"TigerTail", true, 1}};

struct Outcome {
    const char* name;
    int level;
    std::vector<Placement> build;
    Steer steer;
    bool win;
};

TEST_F(LevelPlayTest, BuildsAgainstOpponents) {
    const Outcome cases[] = {
        {"strong build, first opponent", 1, kStrongLevelOne, Steer::Drag, true},
        {"one head, first boss", 5, {{"TigerHead", true, 0}}, Steer::Key, false},
        {"strong build, first boss", 5, kStrongLevelFive, Steer::Key, true},
    };
    for (const Outcome& c : cases) {
        Fresh();
        LevelPlay play(c.level);
        ASSERT_TRUE(play.ChooseBody(1));
        for (const Placement& p : c.build) ASSERT_TRUE(play.Craft(p)) << p.asset;
        const FightResult r = play.Fight(c.steer);
        EXPECT_EQ(r.opponentDied, c.win) << "after " << r.seconds << " s";
        EXPECT_EQ(r.playerDied, !c.win) << "after " << r.seconds << " s";
        // The dead fighter slides away from the winner, whichever side it was.
        EXPECT_GT(r.gapAfterSlide, r.gapAtDeath + 1);
        EXPECT_TRUE(GameManager::Instance && GameManager::Instance->gameEndedForTests());
        // A won ordinary level moves on at once; a won boss level waits for the wheel.
        if (c.level == 1) {
            EXPECT_EQ(Data::Level(), 2);
        }
        if (!c.win) {
            EXPECT_EQ(Data::Level(), c.level);
        }
        std::cout << c.name << ": " << (r.opponentDied ? "won" : "lost") << " in " << r.seconds
                  << " s\n";
    }
}

TEST_F(LevelPlayTest, TheSameSeedPlaysTheSameFightFrameForFrame) {
    std::vector<FightResult> runs;
    for (int run = 0; run < 2; ++run) {
        Fresh();
        LevelPlay play(1, 42);
        ASSERT_TRUE(play.ChooseBody(1));
        for (const Placement& p : kStrongLevelOne) ASSERT_TRUE(play.Craft(p)) << p.asset;
        runs.push_back(play.Fight(Steer::Drag));
    }
    ASSERT_FALSE(runs[0].frames.empty());
    ASSERT_EQ(runs[0].frames.size(), runs[1].frames.size());
    for (size_t i = 0; i < runs[0].frames.size(); ++i)
        ASSERT_TRUE(runs[0].frames[i] == runs[1].frames[i]) << "frame " << i;
}

// A won boss level through the wheel: the offer, a spin, the won prize presented over the wheel,
// and no thanks moving on to the next level.
TEST_F(LevelPlayTest, AWonBossLevelPresentsTheWheelsPrize) {
    LevelPlay play(5);
    ASSERT_TRUE(play.ChooseBody(1));
    for (const Placement& p : kStrongLevelFive) ASSERT_TRUE(play.Craft(p)) << p.asset;
    ASSERT_TRUE(play.Fight(Steer::Key).opponentDied);
    ASSERT_TRUE(play.Tap("Canvas/WheelAvailablePanel"));
    play.engine().RunSeconds(1.0);
    ASSERT_TRUE(play.Tap("Canvas/WheelPanel/SpinButton"));
    play.engine().RunSeconds(10.0);  // the spin and the presentation

    GameObject* render = GameObject::Find("Canvas/WheelPanel/EndStatue/Render");
    ASSERT_TRUE(render);
    engine::Transform* first = render->transform().Find("Prize0");
    engine::Transform* second = render->transform().Find("Prize1");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(render->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    GameObject* name = GameObject::Find("Canvas/WheelPanel/EndStatue/Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetComponent<engine::TextLabel>()->text(), "Human Head");

    ASSERT_TRUE(play.Tap("Canvas/WheelPanel/NoThanksButton"));
    play.engine().RunSeconds(1.0);
    EXPECT_EQ(Data::Level(), 6);
}

}  // namespace
