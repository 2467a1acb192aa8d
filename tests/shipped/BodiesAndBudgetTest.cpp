// What the shipped bodies hold and what the budget buys: a creature with legs, arms or wings, a
// head, a tail and a fin fits on every body and spends the budget; an opponent never costs more
// than the player could build by then; a special body won at the wheel is chosen in the body
// list, never bought in the shop bar, and fights.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/Drive.h"
#include "app/Sim.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "core/NextRetry.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "creature/Body.h"
#include "creature/PartDataHolder.h"
#include "fight/AiController.h"
#include "fight/EnemyPicker.h"
#include "fight/WarController.h"
#include "monetization/CorvelSDK.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/AvailablePanel.h"
#include "rewards/FortuneWheelUI.h"
#include "shop/BodyUIController.h"
#include "shop/CraftBodyController.h"
#include "shop/NBodySelector.h"
#include "shop/SelectableBody.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "support/LevelPlay.h"
#include "support/ScriptedAds.h"
#include "support/ShippedSession.h"

namespace {

using engine::GameObject;
using testing_support::LevelPlay;
using testing_support::Placement;

constexpr float kBudget = 175;

// A session on a fresh data folder holding the progress of a player who won every level before
// `level`; `prepare` may change the store before the first scene loads.
class ShippedGame {
  public:
    explicit ShippedGame(int level, const std::function<void()>& prepare = {}) : session_(level) {
        if (!session_.started()) return;
        if (prepare) prepare();
        engine::PlayerPrefs::Save();
    }
    bool started() const { return session_.started(); }
    engine::Engine& engine() { return session_.engine(); }

  private:
    testing_support::ShippedSession session_;
};

bool Ready(const engine::Ref<engine::Button>& b) {
    return b && b->gameObject().activeInHierarchy() && b->interactable();
}

bool GroupReady(const engine::Component& c) {
    const auto* group = c.GetComponent<engine::CanvasGroup>();
    return group && group->interactable() && group->alpha() >= 1.0f;
}

// The part records of a fighter, once per part: a paired part's two pieces share one record, and
// a part taken twice shows as twice the pieces. A boss's torso carries the record of its bite,
// which is no part.
std::vector<const PartData*> PartsOf(AiController& fighter) {
    std::map<const PartData*, int> pieces;
    for (PartDataHolder* h : fighter.gameObject().GetComponentsInChildren<PartDataHolder>(true))
        if (h->data && h->gameObject().name != "Torso") pieces[h->data.Get()] += 1;
    std::vector<const PartData*> out;
    for (const auto& [data, n] : pieces)
        for (int k = 0; k < (data->hasTwoRig() ? n / 2 : n); ++k) out.push_back(data);
    return out;
}

// Places parts at the points a placement uses, in `order`, with the drag controller's rules:
// a point is free when no placement occupies it or holds it. True when every one fitted.
struct PointUse {
    bool middle;
    int index;
};

bool AllFit(Body& body, const std::vector<PointUse>& uses) {
    CraftLib::MidPoints.clear();
    CraftLib::RightPoints.clear();
    std::vector<std::pair<bool, std::vector<int>>> held;
    for (const PointUse& u : uses) {
        if (!CraftLib::IsCanPlaceByIndex(u.index, !u.middle)) return false;
        for (const auto& [middle, indexes] : held)
            if (middle == u.middle &&
                std::find(indexes.begin(), indexes.end(), u.index) != indexes.end())
                return false;
        held.emplace_back(u.middle, CraftLib::BlockPoints(u.middle, body, u.index));
    }
    return true;
}

class BodiesAndBudgetTest : public ::testing::Test {
  protected:
    BodiesAndBudgetTest() { testing_support::FreshInstall(); }
    ~BodiesAndBudgetTest() override {
        engine::PlayerPrefs::Close();
        CraftLib::MidPoints.clear();
        CraftLib::RightPoints.clear();
    }
};

// Every body of the body list takes two pairs of legs, arms, wings, a head, a tail and a fin at
// the points a player drops them on, in whatever order they come.
TEST_F(BodiesAndBudgetTest, EveryBodyHoldsAWholeCreatureInAnyOrder) {
    app::WriteProgressUpTo(46);
    LevelPlay play(46);
    auto* bodies = GameObject::FindObjectOfType<CraftBodyController>(true);
    ASSERT_TRUE(bodies);
    ASSERT_GE(bodies->Bodies.size(), 13u) << "twelve bodies and the special one";
    // Side: front legs, back legs, arms, wings. Middle: head, tail, fin.
    std::vector<int> side{0, 1, 2, 3}, middle{0, 1, 2};
    for (const auto& body : bodies->Bodies) {
        ASSERT_TRUE(body);
        std::sort(side.begin(), side.end());
        do {
            std::vector<PointUse> uses;
            for (int i : side) uses.push_back({false, i});
            EXPECT_TRUE(AllFit(*body, uses))
                << body->BodyName << ": side points " << side[0] << side[1] << side[2] << side[3];
        } while (std::next_permutation(side.begin(), side.end()));
        std::sort(middle.begin(), middle.end());
        do {
            std::vector<PointUse> uses;
            for (int i : middle) uses.push_back({true, i});
            EXPECT_TRUE(AllFit(*body, uses))
                << body->BodyName << ": middle points " << middle[0] << middle[1] << middle[2];
        } while (std::next_permutation(middle.begin(), middle.end()));
    }
}

// On level 20 a player drags legs, arms, a head, a tail and a fin onto the body and has next to
// nothing left; the creature takes them all into the fight.
TEST_F(BodiesAndBudgetTest, AFullBudgetBuysASensibleCreatureOnLevelTwenty) {
    app::WriteProgressUpTo(20);
    LevelPlay play(20);
    ASSERT_TRUE(play.ChooseBody(1));  // the frog, one of the smallest bodies
    const std::vector<Placement> creature{
        {"RabbitLegs", false, 0}, {"CrabArms", false, 2}, {"SharkHead", true, 0},
        {"TigerTail", true, 1},   {"SharkFin", true, 2},
    };
    for (const Placement& p : creature) ASSERT_TRUE(play.Craft(p)) << p.asset;
    play.engine().RunSeconds(1.0);
    EXPECT_LE(BodyUIController::SpendableGold(), 10.0f);
    CraftDragController* drag = CraftDragController::Instance.Get();
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->ConnectedItems.size(), creature.size());
}

// The bot spends the level-20 budget on a creature that has every role, as a player would.
TEST_F(BodiesAndBudgetTest, TheBotSpendsTheBudgetOnASensibleCreature) {
    ShippedGame game(20);
    ASSERT_TRUE(game.started());
    const app::LevelResult r = app::PlayLevel(game.engine(), nullptr, app::Until::Fight);
    ASSERT_EQ(r.status, 0);
    EXPECT_LE(r.moneyLeft, 15.0f);
    WarController* war = WarController::Instance.Get();
    ASSERT_TRUE(war && war->CurrentPlayerAnimal);
    std::map<PartTypes, int> kinds;
    for (const PartData* d : PartsOf(*war->CurrentPlayerAnimal)) kinds[d->_partType] += 1;
    EXPECT_GE(kinds[PartTypes::Legs], 1);
    EXPECT_EQ(kinds[PartTypes::Head], 1);
    EXPECT_EQ(kinds[PartTypes::Tail], 1);
    EXPECT_EQ(kinds[PartTypes::Fin], 1);
    EXPECT_GE(kinds[PartTypes::Arms] + kinds[PartTypes::Wing], 1);
}

// Every level's opponent is made of parts the player has unlocked by then and costs no more than
// the budget.
TEST_F(BodiesAndBudgetTest, NoOpponentCostsMoreThanThePlayerCouldBuild) {
    int checked = 0;
    for (int themeFirst : {1, 16, 31, 46}) {
        app::WriteProgressUpTo(themeFirst);
        LevelPlay play(themeFirst);
        auto* picker = GameObject::FindObjectOfType<EnemyPicker>(true);
        auto* store = GameObject::FindObjectOfType<StoreObjectController>(true);
        ASSERT_TRUE(picker && store && store->partDatas) << "level " << themeFirst;
        const auto& table = picker->AiForLevels;
        ASSERT_EQ(table.levels.size(), table.aiControllers.size());
        for (size_t i = 0; i < table.levels.size(); ++i) {
            const int level = table.levels[i];
            AiController* opponent = table.aiControllers[i].Get();
            ASSERT_TRUE(opponent) << "level " << level;
            app::WriteProgressUpTo(level);
            const auto& catalogue = store->partDatas->Datas;
            const auto unlocked =
                catalogue.begin() +
                std::min<long>(Data::ActiveSiluete(), static_cast<long>(catalogue.size()));
            float price = 0;
            for (const PartData* d : PartsOf(*opponent)) {
                price += d->_price;
                EXPECT_NE(std::find_if(catalogue.begin(), unlocked,
                                       [&](const auto& c) { return c.Get() == d; }),
                          unlocked)
                    << "level " << level << ": " << opponent->gameObject().name << "'s "
                    << d->assetName() << " is not unlocked yet";
            }
            EXPECT_LE(price, kBudget) << "level " << level << ": " << opponent->gameObject().name;
            ++checked;
        }
        testing_support::FreshInstall();
    }
    EXPECT_EQ(checked, 60);
}

// The fifth prize wheel hands out the special body. Claimed with a video, it is offered in the body
// list from the next level on, next to the bodies the player had; it is not in the shop bar; and
// a creature built on it fights to an end.
TEST_F(BodiesAndBudgetTest, AWonSpecialBodyIsChosenInTheBodyListAndFights) {
    testing_support::ScriptedAds videos;  // always there, always rewarding
    ShippedGame game(25, [] { engine::PlayerPrefs::SetInt("CurrentWheel_Index", 4); });
    ASSERT_TRUE(game.started());
    engine::Engine& e = game.engine();
    ASSERT_TRUE(app::RunUntil(
        e, [&] { return app::LevelSceneReady(e); }, 10.0));
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_TRUE(ShowDebugControls()) << "the tester's WIN button ends the level";
    auto* win = GameObject::FindObjectOfType<Next>();
    ASSERT_TRUE(gm && win && gm->IsBossLevel);
    ASSERT_TRUE(app::Tap(e, *win));
    ASSERT_TRUE(gm->gameEndedForTests());

    UIManager* ui = UIManager::Instance.Get();
    ASSERT_TRUE(ui && ui->luckyWheelAvailablePanel && ui->GetWheel());
    FortuneWheelUI* wheel = ui->GetWheel();
    ASSERT_TRUE(app::RunUntil(
        e, [&] { return GroupReady(*ui->luckyWheelAvailablePanel); }, 5.0));
    ASSERT_TRUE(app::Tap(e, *ui->luckyWheelAvailablePanel));
    ASSERT_TRUE(app::RunUntil(
        e, [&] { return GroupReady(*wheel) && Ready(wheel->spinButton); }, 5.0));
    ASSERT_TRUE(app::Tap(e, *wheel->spinButton));
    ASSERT_TRUE(app::RunUntil(
        e, [&] { return Ready(wheel->claimButton); }, 30.0));
    ASSERT_TRUE(app::Tap(e, *wheel->claimButton));
    e.RunSeconds(0.2);  // the video closes
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MechaSharkBody_Unlocked", 0), 1);
    engine::Transform* next = app::WaitForResultPanel(e, 25, true);
    ASSERT_TRUE(next);
    ASSERT_EQ(app::TapToNextLevel(e, 25, *next), 0);

    const app::Build build{"MechaShark", {"TurtleLegs", "CrabArms", "RhinoHead", "IguanaTail"}};
    const app::LevelResult r = app::PlayLevel(e, &build, app::Until::ResultPanel);
    ASSERT_EQ(r.status, 0) << "the special body is not in the body list on level 26";
    EXPECT_EQ(r.body, "MechaShark");
    EXPECT_FALSE(r.restarted) << "the fight on the special body went nowhere";
    CraftDragController* drag = CraftDragController::Instance.Get();
    ASSERT_TRUE(drag && drag->body);
    EXPECT_EQ(drag->body->BodyName, "MechaShark") << "the fight was not on the special body";

    auto* selector = GameObject::FindObjectOfType<NBodySelector>(true);
    ASSERT_TRUE(selector);
    int shown = 0;
    for (const auto& item : selector->Items) {
        auto* s = item ? item->GetComponent<SelectableBody>() : nullptr;
        if (s && item->activeSelf()) ++shown;
        if (s && s->isSpecialItem) {
            EXPECT_TRUE(item->activeSelf()) << s->BodyName;
        }
    }
    EXPECT_EQ(shown, Data::UsableBodyMaxIndex() + 1) << "the regular bodies and the special one";
    StoreObjectController* store = StoreObjectController::Instance.Get();
    ASSERT_TRUE(store);
    // Nothing the bar sells, now or once offered, is a whole body.
    std::vector<const PartData*> sold;
    for (const auto& slot : store->CreatedObjects)
        if (slot && slot->GetData()) sold.push_back(slot->GetData());
    ASSERT_TRUE(store->specialPartDatas && store->partDatas);
    for (const auto* list : {store->specialPartDatas.Get(), store->partDatas.Get()})
        for (const auto& d : list->Datas)
            if (d) sold.push_back(d.Get());
    for (const PartData* d : sold) {
        ASSERT_TRUE(d->PhysicsPrefab) << d->assetName();
        EXPECT_FALSE(d->PhysicsPrefab->GetComponentInChildren<Body>(true))
            << d->assetName() << " is a body sold in the shop bar";
    }
}

}  // namespace
