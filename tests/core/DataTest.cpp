/*
 * Checks the settings that Data keeps in PlayerPrefs and the code that acts on them: the choice of
 * scene for a level, the level label and the vibration switch. GameFixture closes the store before
 * each test, so reads start from the defaults. Tests then write through Data or PlayerPrefs
 * directly and look at what the other code makes of it. Scene tests register a build list whose
 * callbacks record loads, and the engine has to run before a requested load shows up there.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/LevelShower.h"
#include "core/SceneLoader.h"
#include "core/Vibration.h"
#include "platform/device/Haptics.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempPrefs.h"
#include "tests/core/GameFixture.h"

using engine::PlayerPrefs;

namespace {

class DataTest : public GameFixture {};

TEST_F(DataTest, FreshInstallDefaults) {
    EXPECT_EQ(Data::Level(), 1);
    EXPECT_EQ(Data::LevelShow(), 1);
    EXPECT_EQ(Data::UsableBodyMaxIndex(), 2);
    EXPECT_EQ(Data::CurrentUsableDataIndex(), 5);
    EXPECT_EQ(Data::ActiveSiluete(), 6);
    EXPECT_EQ(Data::LastSibling(), 100);
    EXPECT_TRUE(Data::Haptic());
    EXPECT_FALSE(Data::OpenNewBodyUnlocked());
    EXPECT_EQ(Data::CurrentBodyType(), BodyType::Frog);
    EXPECT_TRUE(PlayerPrefs::Entries().empty());  // nothing is written at first launch
}

TEST_F(DataTest, BoolsReadTrueOnlyForAStoredOne) {
    // A test for nonzero would accept 2; the stored value has to be exactly 1.
    PlayerPrefs::SetInt("Haptic", 2);
    EXPECT_FALSE(Data::Haptic());
    PlayerPrefs::SetInt("OpenNewBodyUnlocked", 1);
    EXPECT_TRUE(Data::OpenNewBodyUnlocked());
}

TEST_F(DataTest, UnsavedSettersBecomeDurableWithTheNextSavedWrite) {
    testing_support::TempPrefs file;
    Data::SetLastSibling(140);
    Data::SetActiveSiluete(8);
    file.Reopen();
    EXPECT_EQ(Data::LastSibling(), 100);
    EXPECT_EQ(Data::ActiveSiluete(), 6);

    // The reopen dropped both values, so they are set again. This time the save made by SetLevel
    // writes them out along with the level.
    Data::SetLastSibling(140);
    Data::SetActiveSiluete(8);
    Data::SetLevel(3);  // a saved write
    file.Reopen();
    EXPECT_EQ(Data::LastSibling(), 140);
    EXPECT_EQ(Data::ActiveSiluete(), 8);
    EXPECT_EQ(Data::Level(), 3);
}

TEST_F(DataTest, SceneChoiceEarlierThemeWinsAndFallbackKeepsLevelShow) {
    const std::vector<Themes> themes = {Themes{{1, 2, 3}}, Themes{{3, 4}}, Themes{{12, 13}}};
    // The result is the theme's position plus one, since build index 0 is the boot scene. Level 3
    // is in the first two themes and gives 1, level 12 is in the third and gives 3, and an
    // unlisted level gives -1.
    EXPECT_EQ(SceneLoader::GetSceneIndex(themes, 3), 1);
    EXPECT_EQ(SceneLoader::GetSceneIndex(themes, 12), 3);
    EXPECT_EQ(SceneLoader::GetSceneIndex(themes, 99), -1);

    std::vector<int> loaded;
    engine.SetBuildList({{"boot", nullptr},
                         {"one", [&](engine::Scene&) { loaded.push_back(1); }},
                         {"two", [&](engine::Scene&) { loaded.push_back(2); }},
                         {"three", [&](engine::Scene&) { loaded.push_back(3); }}});
    auto* loader = engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    loader->themes = themes;
    loader->totalLevelCount = 24;
    // No theme lists level 50, so Load stores another level in its place. The check accepts 12 or
    // 13, which both belong to the third theme, so scene 3 is loaded either way. The shown level
    // must stay 50, as the player's count goes on.
    Data::SetLevel(50);
    Data::SetLevelShow(50);
    SceneLoader::Load();
    engine.Step();
    EXPECT_TRUE(Data::Level() == 12 || Data::Level() == 13) << Data::Level();
    EXPECT_EQ(Data::LevelShow(), 50);
    EXPECT_EQ(loaded, (std::vector<int>{3}));
}

TEST_F(DataTest, FallbackWithoutAnyListedLevelLogsInsteadOfSpinning) {
    engine.SetBuildList({{"boot", nullptr}, {"one", nullptr}});
    auto* loader = engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    loader->themes = {Themes{{1, 2, 3}}};
    loader->totalLevelCount = 60;
    Data::SetLevel(99);
    // The capture must exist before Load runs to catch its message. The themes list levels 1 to 3
    // and no replacement for 99 is found, so Load has to return with one line logged and the
    // stored level untouched.
    engine::LogCapture log;
    SceneLoader::Load();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(Data::Level(), 99);
}

TEST_F(DataTest, StartupWaitsATenthOfASecondThenLoadsTheStoredLevel) {
    int loads = 0;
    engine.SetBuildList(
        {{"boot",
          [](engine::Scene&) {
              auto* l = engine::GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
              // A fresh store gives level 1, which this theme maps to build index 1, the scene
              // that counts its loads.
              l->themes = {Themes{{1}}};
          }},
         {"one", [&](engine::Scene&) { ++loads; }}});
    engine.LoadSceneNow(0);
    // The two runs end at 0.05 and 0.15 seconds, one on each side of the tenth of a second.
    engine.RunSeconds(0.05);
    EXPECT_EQ(loads, 0);
    engine.RunSeconds(0.1);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(SceneLoader::Instance);  // survives the load
}

TEST_F(DataTest, DebugSpecialItemSetterUnlocksTheFirstN) {
    engine::GameObject::Create("l")->AddComponent<SceneLoader>()->GetSpecialItem(3);
    // The fallback of -1 tells a key that was never written from a stored 0, so the last two
    // checks show that the setter also writes the items it leaves locked.
    EXPECT_EQ(PlayerPrefs::GetInt("HumanHead_Unlocked", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MechaScorpionTail_Unlocked", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MechaSharkBody_Unlocked", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Empty_Unlocked", -1), 0);
}

TEST_F(DataTest, LevelShowerPadsToTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {1, "01"}, {7, "07"}, {9, "09"}, {10, "10"}, {125, "125"}};
    for (auto [shown, text] : cases) {
        Data::SetLevelShow(shown);
        EXPECT_EQ(LevelShower::GetShowLevel(), text);
    }
}

TEST_F(DataTest, VibrationPatternsAndTheOffSwitch) {
    using TavoGames::TavoGameEvents;
    using TavoGames::Vibration;
    // Size appears with both flag values because the flag changes its pattern: medium when true,
    // soft when false.
    const std::tuple<TavoGameEvents, bool, engine::HapticPattern> cases[] = {
        {TavoGameEvents::Size, true, engine::HapticPattern::MediumImpact},
        {TavoGameEvents::Size, false, engine::HapticPattern::SoftImpact},
        {TavoGameEvents::Win, true, engine::HapticPattern::Success},
        {TavoGameEvents::Fail, true, engine::HapticPattern::Failure},
        {static_cast<TavoGameEvents>(7), true, engine::HapticPattern::RigidImpact},
    };
    for (auto [event, typeA, pattern] : cases) {
        // Clearing the record first makes the count of 1 belong to this call alone.
        engine::Haptics::ClearRecord();
        Vibration::Vibrate(event, typeA);
        ASSERT_EQ(engine::Haptics::played().size(), 1u);
        EXPECT_EQ(engine::Haptics::played()[0].pattern, pattern);
        EXPECT_FALSE(engine::Haptics::played()[0].fallbackToVibrate);
        EXPECT_FALSE(engine::Haptics::played()[0].gamepadRumble);
    }
    // The same events are sent again with the setting off, and none may reach the record.
    Data::SetHaptic(false);
    engine::Haptics::ClearRecord();
    for (auto [event, typeA, pattern] : cases) Vibration::Vibrate(event, typeA);
    EXPECT_TRUE(engine::Haptics::played().empty());
}

}  // namespace
