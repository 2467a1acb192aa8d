// The shipped content folder, loaded the way the game loads it, and the rules the game relies on
// that the format alone cannot check.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/SceneLoader.h"
#include "core/UIManager.h"
#include "creature/Body.h"
#include "creature/PartData.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/AiController.h"
#include "fight/EnemyPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Joint.h"
#include "platform/ui/Button.h"
#include "rewards/PickerWheel.h"
#include "rewards/WinPanel.h"
#include "scenes/GameLoader.h"

#ifndef CHIMERA_CONTENT_DIR
#error "CHIMERA_CONTENT_DIR names the content folder under test"
#endif

namespace scenes::test {
namespace {

// Loading 170 files is slow enough to do once; every test reads, none changes anything.
class GameContentTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite and fills the static members that the tests
    // share. A failed load stops here with the scenes unbuilt, and SetUp then reports the kept
    // error.
    static void SetUpTestSuite() {
        engine_ = std::make_unique<engine::Engine>();
        game_ = std::make_unique<GameContent>();
        error_ = std::make_unique<ContentError>(game_->Load(*engine_, CHIMERA_CONTENT_DIR));
        if (!error_->ok()) return;
        for (const std::string& name : game_->buildOrder()) {
            auto scene = std::make_unique<engine::Scene>(name, -1, engine::SceneKind::Templates);
            // Problems from building are added to the same error, so one failure message lists
            // those of all the scenes.
            error_->Append(game_->content().BuildScene(name, *scene));
            scenes_[name] = std::move(scene);
        }
    }
    // The scenes go first, while the engine and the content they were built with still exist.
    static void TearDownTestSuite() {
        scenes_.clear();
        engine_.reset();
        game_.reset();
        error_.reset();
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can take it that the
    // content loaded and that every scene in the build order is in the map.
    void SetUp() override { ASSERT_TRUE(error_->ok()) << error_->Text(); }

    static engine::GameObject* Template(const std::string& name) {
        return game_->content().FindTemplate(name);
    }
    // Goes through the root objects in order and returns the first T found, or null when the scene
    // has none. A second T in the same scene goes unnoticed. A scene name that is not in the build
    // order makes at() throw.
    template <class T>
    static T* InScene(const std::string& scene) {
        for (engine::GameObject* root : scenes_.at(scene)->GetRootGameObjects())
            if (T* t = root->GetComponentInChildren<T>(true)) return t;
        return nullptr;
    }
    // Everything after the start-up scene, in build order, so that entry t here belongs to
    // themes[t] of the loader. The build order must not be empty, because the range starts one
    // past its beginning.
    static std::vector<std::string> ThemeScenes() {
        const auto& order = game_->buildOrder();
        return {order.begin() + 1, order.end()};
    }
    // Null stands both for a missing template and for one without the collection component, so
    // callers assert on the result before using it.
    static const BodyPartDataCollection* Collection(const std::string& name) {
        engine::GameObject* go = Template(name);
        return go ? go->GetComponent<BodyPartDataCollection>() : nullptr;
    }

    static inline std::unique_ptr<engine::Engine> engine_;
    static inline std::unique_ptr<GameContent> game_;
    // Holds the problems of the load and, if that succeeded, those of building the scenes.
    static inline std::unique_ptr<ContentError> error_;
    // Keyed by scene name; stays empty when the load fails.
    static inline std::map<std::string, std::unique_ptr<engine::Scene>> scenes_;
};

TEST_F(GameContentTest, BuildOrderStartsWithTheStartUpSceneAndEveryThemeFollows) {
    const auto& order = game_->buildOrder();
    // Fatal, since the next line reads the first entry. Five means the start-up scene and at least
    // four themes.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "Startup");
    const SceneLoader* loader = InScene<SceneLoader>("Startup");
    ASSERT_NE(loader, nullptr);
    // The loader's themes are matched to scenes by position, so there must be one for each scene
    // after the first.
    EXPECT_EQ(loader->themes.size(), order.size() - 1);
    for (const std::string& theme : ThemeScenes())
        EXPECT_EQ(InScene<SceneLoader>(theme), nullptr) << theme << " must not carry a loader";
}

TEST_F(GameContentTest, RegularCatalogueCoversTheAnimalsAndEveryPartHasItsObject) {
    const BodyPartDataCollection* regular = Collection("RegularParts");
    ASSERT_NE(regular, nullptr);
    ASSERT_GE(regular->Datas.size(), 40u);
    // Gathers the animals that occur in the catalogue, to be held against the whole enum after the
    // loop.
    std::set<PartNames> animals;
    std::set<std::string> names;
    for (size_t i = 0; i < regular->Datas.size(); ++i) {
        const PartData* part = regular->Datas[i].Get();
        ASSERT_NE(part, nullptr) << "entry " << i;
        SCOPED_TRACE(part->assetName());
        // insert() gives false in `second` when the name is already in the set, which is how a
        // part listed twice shows up.
        EXPECT_TRUE(names.insert(part->assetName()).second) << "listed twice";
        animals.insert(part->_partName);
        EXPECT_GT(part->_price, 0);
        EXPECT_GT(part->_health, 0);
        EXPECT_FALSE(part->icon.empty());
        EXPECT_FALSE(part->siluete.empty());

        const engine::GameObject* prefab = part->PhysicsPrefab.Get();
        ASSERT_NE(prefab, nullptr) << "PhysicsPrefab does not resolve";
        const RagdollHolder* holder = prefab->GetComponent<RagdollHolder>();
        ASSERT_NE(holder, nullptr);
        ASSERT_FALSE(holder->Items.empty());
        // Each item needs a joint of its own. Finding one somewhere in the prefab would not show
        // that both halves of a pair can hang.
        for (const auto& item : holder->Items) {
            ASSERT_NE(item.Get(), nullptr);
            EXPECT_NE(item->GetComponentInChildren<engine::CharacterJoint>(true), nullptr)
                << item->name << " would not hang on the body";
        }
        // A pair carries its mirrored copy; a single part must not, or it would attach twice.
        const bool hasInverse = prefab->GetComponentInChildren<BodyPartInverse>(true) != nullptr;
        // Comparing the two flags catches both mistakes: a pair without its mirrored copy and a
        // single part that has one.
        EXPECT_EQ(hasInverse, part->hasTwoRig());
        EXPECT_EQ(holder->Items.size(), part->hasTwoRig() ? 2u : 1u);
    }
    // Walks the enum rather than the catalogue, so an animal added to the enum without a regular
    // part fails here.
    for (int a = 0; a < kPartNamesCount; ++a) {
        const auto animal = static_cast<PartNames>(a);
        const std::string_view name = EnumName(animal);
        // These names must be absent from the regular catalogue, and every other name must be
        // present. The set holds an animal once however many parts it has, so the count is 0 or 1.
        const bool special = name == "Human" || name == "Huggy" || name.starts_with("Mecha");
        EXPECT_EQ(animals.count(animal), special ? 0u : 1u) << name;
    }
}

TEST_F(GameContentTest, SpecialCollectionHoldsEachSpecialItemUnderItsOwnName) {
    const BodyPartDataCollection* special = Collection("SpecialParts");
    ASSERT_NE(special, nullptr);
    std::set<SpecialItems> items;
    for (const auto& ref : special->Datas) {
        ASSERT_NE(ref.Get(), nullptr);
        // The unlock key is built from ItemType, so a mismatch unlocks the wrong part.
        EXPECT_EQ(EnumName(ref->ItemType), ref->assetName());
        ASSERT_NE(ref->PhysicsPrefab.Get(), nullptr) << ref->assetName();
        // A special body is chosen in the body list, never bought from the bar.
        EXPECT_EQ(ref->PhysicsPrefab->GetComponentInChildren<Body>(true), nullptr)
            << ref->assetName();
        items.insert(ref->ItemType);
    }
    // Every item but Empty and the special body's.
    EXPECT_EQ(items.size(), static_cast<size_t>(kSpecialItemsCount - 2));
    EXPECT_EQ(items.count(SpecialItems::MechaSharkBody), 0u);
}

TEST_F(GameContentTest, BodiesHaveMirroredIndexAlignedSideFamilies) {
    for (int b = 0; b < kBodyTypeCount; ++b) {
        // The template's name is derived from the enum, so a new BodyType needs a template called
        // by its name followed by "Body".
        const std::string name = std::string(EnumName(static_cast<BodyType>(b))) + "Body";
        SCOPED_TRACE(name);
        engine::GameObject* go = Template(name);
        ASSERT_NE(go, nullptr);
        Body* body = go->GetComponent<Body>();
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->myCollider.Get(), nullptr);
        const RagdollHolder* holder = go->GetComponent<RagdollHolder>();
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(holder->controller.Get(), nullptr);
        // Bodies belong to the player's side; the opponents in the level tables are checked for
        // the opposite.
        EXPECT_TRUE(holder->controller->isPleyer);
        EXPECT_NE(holder->bodyJointRig.Get(), nullptr);
        EXPECT_FALSE(holder->Items.empty());

        const BodyJoints* middle = body->FirstFamily(BodyPointTpye::Middle);
        const BodyJoints* left = body->FirstFamily(BodyPointTpye::Left);
        const BodyJoints* right = body->FirstFamily(BodyPointTpye::Right);
        // Fatal, because the families are dereferenced from here on.
        ASSERT_TRUE(middle && left && right);
        EXPECT_GE(middle->Joints.size(), 3u);
        ASSERT_GE(right->Joints.size(), 3u);
        // The loop below reads both lists with one index, so a shorter left family would be read
        // past its end.
        ASSERT_EQ(left->Joints.size(), right->Joints.size());
        // Positions are taken relative to the body's own, so the mirror plane passes through the
        // body wherever its template stands.
        const engine::Vector3 origin = go->transform().position();
        for (size_t i = 0; i < right->Joints.size(); ++i) {
            ASSERT_TRUE(left->Joints[i] && right->Joints[i]) << "point " << i;
            const engine::Vector3 l = left->Joints[i]->position() - origin;
            const engine::Vector3 r = right->Joints[i]->position() - origin;
            // Point i on the left must be point i on the right with x negated: a right joint at
            // (0.5, 1, 0) needs its partner at (-0.5, 1, 0), within 0.0001. The same points in
            // another order fail.
            EXPECT_NEAR(l.x, -r.x, 1e-4) << "point " << i;
            EXPECT_NEAR(l.y, r.y, 1e-4) << "point " << i;
            EXPECT_NEAR(l.z, r.z, 1e-4) << "point " << i;
            // Two swapped families would still mirror each other, so the sign of x has to be
            // checked as well.
            EXPECT_GT(r.x, 0.0f) << "the right family lies on the right";
        }
    }
}

TEST_F(GameContentTest, EveryLevelHasOneThemeAndTheFallbackRangeIsListed) {
    const SceneLoader* loader = InScene<SceneLoader>("Startup");
    ASSERT_NE(loader, nullptr);
    const int total = loader->totalLevelCount;
    ASSERT_GE(total, 60);
    // Counts how many times each level is listed, over all themes.
    std::map<int, int> themesOf;
    for (const Themes& theme : loader->themes) {
        ASSERT_FALSE(theme.Levels.empty());
        // Starts at the second entry and compares each with the one before: 4, 5, 6 passes, while
        // 4, 6 fails.
        for (size_t i = 1; i < theme.Levels.size(); ++i)
            EXPECT_EQ(theme.Levels[i], theme.Levels[i - 1] + 1) << "theme lists are contiguous";
        for (int level : theme.Levels) ++themesOf[level];
    }
    // Indexing the map gives 0 for a level that no theme lists, so a gap fails here just as a
    // level listed twice does.
    for (int level = 1; level <= total; ++level) EXPECT_EQ(themesOf[level], 1) << "level " << level;
    // After the authored levels the game jumps to a random level in 10..total - 11.
    for (int level = 10; level <= total - 11; ++level)
        EXPECT_NE(SceneLoader::GetSceneIndex(loader->themes, level), -1) << "level " << level;
}

TEST_F(GameContentTest, EveryLevelHasAnOpponentAndEveryFifthIsABoss) {
    const SceneLoader* loader = InScene<SceneLoader>("Startup");
    ASSERT_NE(loader, nullptr);
    const auto themes = ThemeScenes();
    // Scenes and themes are paired by index below, so their numbers must agree before the loop
    // starts.
    ASSERT_EQ(themes.size(), loader->themes.size());
    for (size_t t = 0; t < themes.size(); ++t) {
        SCOPED_TRACE(themes[t]);
        const EnemyPicker* picker = InScene<EnemyPicker>(themes[t]);
        ASSERT_NE(picker, nullptr);
        const AiForLevels& table = picker->AiForLevels;
        // The table is three parallel lists read with the index of `levels`, so the other two must
        // be at least as long.
        ASSERT_GE(table.aiControllers.size(), table.levels.size());
        ASSERT_GE(table.isBoss.size(), table.levels.size());
        for (int level : loader->themes[t].Levels) {
            int entries = 0;
            for (size_t i = 0; i < table.levels.size(); ++i) {
                if (table.levels[i] != level) continue;
                ++entries;
                // Levels 5, 10 and 15 are boss levels, 7 is not. The flag is kept both in the
                // table and on the opponent, and the two must agree with this rule.
                const bool boss = level % 5 == 0;
                EXPECT_EQ(table.isBoss[i], boss) << "level " << level;
                const AiController* opponent = table.aiControllers[i].Get();
                ASSERT_NE(opponent, nullptr) << "level " << level;
                EXPECT_FALSE(opponent->isPleyer);
                EXPECT_EQ(opponent->isBoss, boss) << "level " << level << " boss health bar";
                // The child is looked up by this exact spelling, so renaming it in the content
                // fails here.
                EXPECT_NE(opponent->transform().Find("Ofset"), nullptr);
                const auto holders =
                    opponent->gameObject().GetComponentsInChildren<PartDataHolder>(true);
                ASSERT_FALSE(holders.empty());
                for (const PartDataHolder* h : holders)
                    EXPECT_NE(h->data.Get(), nullptr) << h->gameObject().name;
            }
            // None would leave the level without an opponent, and two would make the choice
            // ambiguous.
            EXPECT_EQ(entries, 1) << "level " << level;
        }
    }
}

TEST_F(GameContentTest, WheelHasFiveSetsOfFiveDistinctPrizes) {
    for (const std::string& theme : ThemeScenes()) {
        SCOPED_TRACE(theme);
        const PickerWheel* wheel = InScene<PickerWheel>(theme);
        ASSERT_NE(wheel, nullptr);
        ASSERT_EQ(wheel->prizeSets.size(), 5u);
        EXPECT_EQ(wheel->spinDuration, 8);
        // Made anew for each theme, so a winner may return in another theme but not within the
        // same wheel.
        std::set<SpecialItems> winners;
        for (const WheelPrizeSet& set : wheel->prizeSets) {
            ASSERT_NE(set.winner.Get(), nullptr);
            ASSERT_EQ(set.others.size(), 4u);
            // Starts with the winner and then takes the four others, so a size of five means that
            // all the prizes differ, the winner included.
            std::set<SpecialItems> prizes{set.winner->ItemType};
            for (const auto& other : set.others) {
                ASSERT_NE(other.Get(), nullptr);
                prizes.insert(other->ItemType);
            }
            EXPECT_EQ(prizes.size(), 5u);
            EXPECT_TRUE(winners.insert(set.winner->ItemType).second) << "a winner given twice";
        }
    }
}

// One call bound in the scene: the target and the method it names.
bool CallsUIManager(const engine::Transform* button, std::string_view method) {
    if (!button) return false;
    auto* b = button->GetComponent<engine::Button>();
    // Exactly one call is required, since a second binding would run on the same click.
    if (!b || b->onClick().calls().size() != 1) return false;
    const engine::UICall& call = b->onClick().calls()[0];
    // The cast gives null for an empty target as well as for one of another type, so either counts
    // as not wired.
    return dynamic_cast<UIManager*>(call.target.Get()) != nullptr && call.method == method;
}

TEST_F(GameContentTest, PanelsAreWiredAndResultButtonsReachTheManager) {
    for (const std::string& theme : ThemeScenes()) {
        SCOPED_TRACE(theme);
        const UIManager* ui = InScene<UIManager>(theme);
        ASSERT_NE(ui, nullptr);
        EXPECT_TRUE(ui->_BodySelectPanel && ui->_WhellPanel && ui->CraftPanel && ui->winPanel &&
                    ui->luckyWheelAvailablePanel && ui->RestartButton);
        const WinPanel* panel = ui->winPanel.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->levelTextObj && panel->winObj && panel->failedObj && panel->levelText &&
                    panel->pieceComplete && panel->pieceRateText && panel->newItemPanel &&
                    panel->bodyPartData);
        // The panel's lists are read side by side, one entry for each piece shown. Their sizes are
        // measured against this one, so a single list of the wrong length is named by its own
        // failure.
        const size_t pair = panel->pieceImages.size();
        EXPECT_EQ(pair, 2u);
        for (const auto* list : {&panel->bgImages, &panel->siluetePieceImages})
            EXPECT_EQ(list->size(), pair);
        EXPECT_EQ(panel->pieceNames.size(), pair);
        EXPECT_EQ(panel->pieceHps.size(), pair);
        EXPECT_EQ(panel->pieceDmgs.size(), pair);
        EXPECT_EQ(panel->piecesImagePos.size(), pair);
        // The two buttons must reach different methods, so wiring both to the same one fails.
        EXPECT_TRUE(CallsUIManager(panel->nextButton.Get(), "Win_Next_Clicked"));
        EXPECT_TRUE(CallsUIManager(panel->retryButton.Get(), "Lose_Next_Clicked"));
    }
}

}  // namespace
}  // namespace scenes::test
