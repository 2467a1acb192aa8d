// A fight played again from what it recorded is the same fight, frame for frame; the record
// survives its file; and the panel's summary lines come out of recorded fights by fixed rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/Drive.h"
#include "app/FightReplay.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "fight/FightSummary.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "rewards/WatchAgain.h"
#include "rewards/WinPanel.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "tests/support/ShippedSession.h"

namespace {

struct Fought {
    app::FightRecord record;
    FightRecordLog log;
    bool won = false;
    std::string summary;  // what the result panel's summary line says
};

// The bot plays `level` on a fresh folder to the result panel; what the fight recorded.
Fought BotFought(int level, uint64_t seed, const app::Build* build = nullptr) {
    testing_support::ShippedSession session(level, seed);
    Fought out;
    if (!session.started()) return out;
    const app::LevelResult r = app::PlayLevel(session.engine(), build, app::Until::ResultPanel);
    if (r.status != 0) return out;
    out.record = app::RecordLastFight(level, seed, app::AdsMode::Off, {r.body, r.parts});
    out.log = FightLog::Current()->last();
    out.won = r.win;
    const UIManager* ui = UIManager::Instance.Get();
    const WinPanel* panel = ui ? ui->winPanel.Get() : nullptr;
    if (panel && panel->summaryText) out.summary = panel->summaryText->text();
    return out;
}

struct ReplayCase {
    int level;
    uint64_t seed;
};
// The tutorial's level, early and middle ones, and a late one reached through the settings store.
constexpr ReplayCase kReplayCases[] = {{1, 1}, {5, 1}, {14, 3}, {45, 2}};

std::vector<uint64_t> Replayed(app::FightReplay& replay) {
    std::vector<uint64_t> sums;
    while (!replay.done()) sums.push_back(replay.Step());
    return sums;
}

void ExpectSameFight(const std::vector<uint64_t>& sums, const app::FightRecord& record) {
    ASSERT_EQ(sums.size(), record.frames.size());
    for (size_t f = 0; f < sums.size(); ++f)
        ASSERT_EQ(sums[f], record.frames[f].checksum) << "first differing frame " << f;
}

// Drags the slot's part from the shop bar and lets go `nudge` pixels off the point, so the part
// turns as the finger left it; true once it is attached.
bool DragOnto(engine::Engine& e, const std::string& part, int point, engine::Vector2 nudge) {
    CraftDragController* drag = CraftDragController::Instance.Get();
    StoreObjectController* store = StoreObjectController::Instance.Get();
    if (!drag || !drag->body || !store) return false;
    StoreObject* slot = nullptr;
    for (const auto& s : store->CreatedObjects)
        if (s && s->GetData() && s->GetData()->assetName() == part) slot = s.Get();
    if (!slot || !slot->icon) return false;
    const bool paired = slot->GetData()->hasTwoRig();
    if (!drag->PointFree(point, paired)) return false;
    const engine::Vector3 world = paired ? CraftLib::GetRightPointFromIndex(*drag->body, point)
                                         : CraftLib::GetMidPointFromIndex(*drag->body, point);
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Vector2 from;
    if (!app::BringIntoView(e, *slot->icon) || !app::ScreenCentre(*slot->icon, from)) return false;
    const size_t before = drag->ConnectedItems.size();
    app::Drag(e, from, {screen.x + nudge.x, screen.y - drag->HoldOffset() + nudge.y}, 14);
    app::RunFor(e, 0.8);
    return drag->ConnectedItems.size() > before;
}

// The last point of a family a part of this kind can take: where the bot's ranking never starts.
int LastFreePoint(bool paired) {
    CraftDragController* drag = CraftDragController::Instance.Get();
    Body* body = drag ? drag->body.Get() : nullptr;
    BodyJoints* family =
        body ? body->FirstFamily(paired ? BodyPointTpye::Right : BodyPointTpye::Middle) : nullptr;
    if (!family) return -1;
    for (int i = static_cast<int>(family->Joints.size()) - 1; i >= 0; --i)
        if (family->Joints[i] && drag->PointFree(i, paired)) return i;
    return -1;
}

TEST(FightReplayTest, AReplayIsTheSameFightFrameForFrame) {
    for (const ReplayCase& c : kReplayCases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const Fought fought = BotFought(c.level, c.seed);
        ASSERT_GT(fought.record.frames.size(), 60u);
        ASSERT_TRUE(fought.log.ended);
        app::FightReplay replay(fought.record);
        ASSERT_TRUE(replay.ready());
        ExpectSameFight(Replayed(replay), fought.record);
        const FightRecordLog& again = FightLog::Current()->last();
        EXPECT_TRUE(again.ended);
        EXPECT_EQ(again.playerWon, fought.log.playerWon);
        EXPECT_EQ(again.hits.size(), fought.log.hits.size());
    }
}

// A creature a player put together by hand, parts dropped on points the bot would not choose and
// turned as the finger left them, fights again the same from its saved file. A record without
// the creature's poses (as files from before they were kept) still loads and builds the listed
// parts the bot's way, which is not this fight.
TEST(FightReplayTest, AHandBuiltCreatureReplaysFrameForFrame) {
    app::Build byHand{"Frog", {}};
    byHand.shop = [](engine::Engine& e, std::vector<std::string>& bought) {
        struct Drop {
            const char* part;
            bool paired;
            engine::Vector2 nudge;
        };
        for (const Drop& d : {Drop{"HorseLegs", true, {18, -12}}, Drop{"DogHead", false, {-22, 16}},
                              Drop{"TigerTail", false, {25, 10}}}) {
            if (!DragOnto(e, d.part, LastFreePoint(d.paired), d.nudge)) return false;
            bought.push_back(d.part);
        }
        return true;
    };
    const Fought fought = BotFought(3, 1, &byHand);
    ASSERT_TRUE(fought.log.ended);
    ASSERT_EQ(fought.record.creature.parts.size(), 3u);
    const std::string path =
        (std::filesystem::temp_directory_path() / "chimera-hand-fight-test.txt").string();
    ASSERT_TRUE(app::SaveFightRecord(path, fought.record));
    std::string error;
    std::optional<app::FightRecord> saved = app::LoadFightRecord(path, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(saved) << error;
    {
        app::FightReplay replay(*saved);
        ASSERT_TRUE(replay.ready());
        ExpectSameFight(Replayed(replay), fought.record);
        EXPECT_EQ(replay.log()->playerWon, fought.log.playerWon);
    }
    app::FightRecord older = *saved;
    older.creature = {};
    app::FightReplay replay(older);
    ASSERT_TRUE(replay.ready());
    Replayed(replay);
    EXPECT_GE(replay.firstDeparture(), 0);
}

// Every fight of one game, level after level, replays on its own: what the levels before it and
// the shop's tries left in the physics world does not reach the fight. The replays start on a
// window's smaller screen, as `chimera replay` in a window does, and play on the fight's own.
TEST(FightReplayTest, EveryFightOfALongGameReplaysFrameForFrame) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "chimera-replay-game-test";
    std::filesystem::remove_all(dir);
    app::Options options;
    options.headless = true;
    options.bot = true;
    options.levels = 8;
    options.seed = 1;
    options.ads = app::AdsMode::Off;
    options.dataDir = (dir / "data").string();
    options.saveFights = (dir / "fights").string();
    std::filesystem::create_directories(*options.saveFights);
    ASSERT_EQ(app::RunBot(options), 0);
    int fights = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*options.saveFights)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        std::optional<app::FightRecord> saved = app::LoadFightRecord(entry.path().string(), error);
        ASSERT_TRUE(saved) << error;
        app::FightReplay replay(*saved, {}, [] { engine::Screen::SetSize(540, 960); });
        ASSERT_TRUE(replay.ready());
        ExpectSameFight(Replayed(replay), *saved);
        ++fights;
    }
    EXPECT_EQ(fights, options.levels);
    std::filesystem::remove_all(dir);
}

// A fight as the window runs it: on the tutorial's level, two of the same legs dragged to the
// front and the back and a head, then the FIGHT tap, the set-up and the fight on frames of uneven
// lengths. The saved file replays it frame for frame.
TEST(FightReplayTest, AFightOnUnevenFramesReplaysFrameForFrame) {
    constexpr float kFrames[] = {0.031f, 0.0087f, 0.0164f, 0.0229f, 0.0121f, 0.0413f, 0.0166f};
    std::vector<float> uneven;
    for (int i = 0; i < 120; ++i) uneven.push_back(kFrames[i % std::size(kFrames)]);
    app::Build byHand{"Frog", {}};
    byHand.fightTapFrames = uneven;
    byHand.shop = [](engine::Engine& e, std::vector<std::string>& bought) {
        struct Drop {
            const char* part;
            int point;
            engine::Vector2 nudge;
        };
        for (const Drop& d : {Drop{"TigerLegs", 4, {14, -9}}, Drop{"TigerLegs", 7, {-11, 7}},
                              Drop{"DogHead", 4, {9, 12}}}) {
            if (!DragOnto(e, d.part, d.point, d.nudge)) return false;
            bought.push_back(d.part);
        }
        return true;
    };
    testing_support::ShippedSession session(1, 3);
    ASSERT_TRUE(session.started());
    engine::Engine& e = session.engine();
    const app::LevelResult r = app::PlayLevel(e, &byHand, app::Until::Fight);
    ASSERT_EQ(r.status, 0);
    for (size_t i = 0; GameManager::CurrentPhase == Phases::Fighting && i < 20000; ++i)
        e.Tick(uneven[i % uneven.size()]);
    const app::FightRecord fought =
        app::RecordLastFight(1, 3, app::AdsMode::Off, {r.body, r.parts});
    ASSERT_TRUE(FightLog::Current()->last().ended);
    ASSERT_EQ(fought.creature.parts.size(), 3u);
    ASSERT_FALSE(fought.setUpFrames.empty());
    EXPECT_EQ(fought.setUpFrames.front(), uneven.front());
    const std::string path =
        (std::filesystem::temp_directory_path() / "chimera-uneven-fight-test.txt").string();
    ASSERT_TRUE(app::SaveFightRecord(path, fought));
    std::string error;
    std::optional<app::FightRecord> saved = app::LoadFightRecord(path, error);
    std::filesystem::remove(path);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->setUpFrames, fought.setUpFrames);
    app::FightReplay replay(*saved);
    ASSERT_TRUE(replay.ready());
    ExpectSameFight(Replayed(replay), fought);
}

TEST(FightReplayTest, ASavedFightReadsBackToTheSameBits) {
    app::FightRecord r;
    r.level = 7;
    r.seed = 18446744073709551615ull;
    r.ads = app::AdsMode::Flaky;
    r.build = {"Shark", {"RhinoHead", "FrogLegs"}};
    r.random.s[0] = 1;
    r.random.s[3] = 0xfedcba9876543210ull;
    r.fixedAccumulator = 0.0123456789;
    r.ended = true;
    r.playerHealthLeft = 12.5f;
    r.screenWidth = 720;
    r.screenHeight = 1280;
    r.prefs = {{"Level", int32_t{12}},
               {"Sound Volume", 0.3f},
               {"Name", std::string("a \"quoted\" name\nover two lines \\ with a slash")}};
    r.frames = {{1.0f / 60, 0, 0x1234}, {0.0171234f, -1, 0}, {0.1f / 3, 0.73f, ~0ull}};
    const std::string path =
        (std::filesystem::temp_directory_path() / "chimera-fight-record-test.txt").string();
    ASSERT_TRUE(app::SaveFightRecord(path, r));
    std::string error;
    const std::optional<app::FightRecord> back = app::LoadFightRecord(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->ads, app::AdsMode::Flaky);
    EXPECT_EQ(back->build.body, "Shark");
    EXPECT_EQ(back->fixedAccumulator, r.fixedAccumulator);
    EXPECT_TRUE(back->ended);
    EXPECT_FALSE(back->playerWon);
    EXPECT_EQ(back->playerHealthLeft, 12.5f);
    EXPECT_EQ(back->screenWidth, 720);
    EXPECT_EQ(back->screenHeight, 1280);
    EXPECT_EQ(back->build.parts, r.build.parts);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(back->random.s[i], r.random.s[i]);
    ASSERT_EQ(back->prefs.size(), r.prefs.size());
    for (size_t i = 0; i < r.prefs.size(); ++i) {
        EXPECT_EQ(back->prefs[i].key, r.prefs[i].key);
        EXPECT_EQ(back->prefs[i].value, r.prefs[i].value);
    }
    ASSERT_EQ(back->frames.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt);
        EXPECT_EQ(back->frames[i].stick, r.frames[i].stick);
        EXPECT_EQ(back->frames[i].checksum, r.frames[i].checksum);
    }
    // A file that is not a saved fight, or a mangled frame, is refused with the reason.
    for (const char* text :
         {"hello\n", "chimera fight 1\nbody Shark\nframe x\n", "chimera fight 1\nbody Shark\n"}) {
        {
            std::FILE* f = std::fopen(path.c_str(), "w");
            std::fputs(text, f);
            std::fclose(f);
        }
        error.clear();
        EXPECT_FALSE(app::LoadFightRecord(path, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove(path);
}

struct SummaryCase {
    int level;
    uint64_t seed;
    std::optional<app::Build> build;  // the bot's own when empty
    const char* lines;
};

// Won and lost fights, the damage mostly from one piece or spread, and a creature that never
// reaches its opponent.
const SummaryCase kSummaryCases[] = {
    {5, 1, std::nullopt,
     "You won with 76 health left\nYour Duck head dealt 68 % of the damage to them"},
    {14, 3, std::nullopt,
     "You won with 107 health left\nYour Goat head dealt 100 % of the damage to them"},
    // No part strikes: the body's own pieces did it.
    {14, 1, app::Build{"Frog", {"TigerLegs"}},
     "You won with 7 health left\nYour body dealt 100 % of the damage to them"},
    {9, 2, app::Build{"Frog", {"TigerHead"}},
     "You won with 20 health left\nYour Tiger head dealt 100 % of the damage to them"},
    {20, 1, app::Build{"Frog", {"TigerLegs", "DogHead"}},
     "They won with 114 health left\nTheir WildBoar head dealt 58 % of the damage to "
     "you\nYou took only 37 % of their health: try a heavier head"},
    {20, 1, app::Build{"Frog", {"TigerTail"}},
     "They won with 128 health left\nTheir Camel legs dealt 56 % of the damage to you\nYou "
     "took only 29 % of their health: try a heavier head"},
    // The damage spread over several pieces.
    {20, 1, app::Build{"Frog", {"EagleWing"}},
     "They won with 138 health left\nTheir WildBoar head dealt 87 % of the damage to you\nYou "
     "took only 23 % of their health: try a heavier head"},
    {30, 1, app::Build{"Frog", {"TigerLegs"}},
     "They won with 171 health left\nTheir DesertKhan bite dealt 60 % of the damage to "
     "you\nYou took only 24 % of their health: try a heavier head"},
};

TEST(FightReplayTest, ThePanelSaysWhyTheFightWentAsItDid) {
    for (const SummaryCase& c : kSummaryCases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const Fought fought = BotFought(c.level, c.seed, c.build ? &*c.build : nullptr);
        ASSERT_TRUE(fought.log.ended);
        EXPECT_EQ(fought.summary, c.lines);
        EXPECT_EQ(FightSummaryText(fought.log), c.lines);
        const std::vector<std::string> lines = FightSummaryLines(fought.log);
        EXPECT_GE(lines.size(), 1u);
        EXPECT_LE(lines.size(), 3u);
    }
}

// The rarer reasons, on a lost fight's log with one thing changed: no hit of the player's landed,
// it stood stuck out of reach, or it spent the fight in the air; a fight nobody won says nothing.
TEST(FightReplayTest, ALostFightNamesItsLikeliestReason) {
    const Fought fought = BotFought(20, 1, &kSummaryCases[4].build.value());
    ASSERT_FALSE(fought.log.playerWon);
    auto theirLine = [](const FightRecordLog& log) { return FightSummaryLines(log).at(1); };
    FightRecordLog strong = fought.log;  // as if the player's hits had taken most of their health
    for (FightHit& h : strong.hits)
        if (h.byPlayer) h.damage = strong.opponentTotalHealth;
    struct Case {
        const char* name;
        std::function<void(FightRecordLog&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"no hit",
         [](FightRecordLog& l) {
             std::erase_if(l.hits, [](const FightHit& h) { return h.byPlayer; });
         },
         "Your pieces never reached them: try a heavier head or longer legs"},
        {"stuck", [](FightRecordLog& l) { l.player.stuck = l.seconds * 0.4; },
         "You were stuck out of reach for 4 s: try longer legs"},
        {"airborne", [](FightRecordLog& l) { l.player.airborne = l.seconds * 0.3; },
         "You were off the ground for 3 s: a heavier body stays down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FightRecordLog log = strong;
        c.change(log);
        const std::vector<std::string> lines = FightSummaryLines(log);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], theirLine(fought.log));
        EXPECT_EQ(lines[2], c.reason);
    }
    EXPECT_EQ(FightSummaryLines(strong).size(), 2u) << "a close fight needs no reason";
    FightRecordLog unfinished = fought.log;
    unfinished.ended = false;
    EXPECT_TRUE(FightSummaryLines(unfinished).empty());
}

// The result panel offers the fight again where something can play it, and its two buttons
// hand it over at normal and at double speed; with nothing to play it the buttons stay hidden.
TEST(FightReplayTest, TheResultPanelOffersTheFightAgain) {
    std::vector<bool> asked;
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "offered" : "nothing plays it");
        WatchAgain::onWatch =
            offered ? [&](bool fast) { asked.push_back(fast); } : std::function<void(bool)>();
        testing_support::ShippedSession session(5, 1);
        ASSERT_TRUE(session.started());
        engine::Engine& e = session.engine();
        ASSERT_EQ(app::PlayLevel(e, nullptr, app::Until::ResultPanel).status, 0);
        const WinPanel* panel = UIManager::Instance->winPanel.Get();
        ASSERT_TRUE(panel && panel->watchAgain);
        EXPECT_EQ(panel->watchAgain->activeInHierarchy(), offered);
        if (!offered) continue;
        for (const char* name : {"Normal", "Fast"}) {
            engine::Transform* button = panel->watchAgain->transform().Find(name);
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(app::Tap(e, *button)) << name;
        }
    }
    WatchAgain::onWatch = {};
    EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

}  // namespace
