#pragma once
// What happened in the last fight, kept by the engine: each accepted hit (which piece of which
// fighter struck which, the damage, the time), both fighters' health over time, how long each was
// off the ground or stuck, and each fight frame's time step and stick value, from which the fight
// can be played again. It only watches: nothing in the fight reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightCreature.h"
#include "platform/core/EngineService.h"
#include "platform/prefs/PrefValue.h"
#include "platform/random/Random.h"

class AiController;
class PartDataHolder;
namespace engine {
class Rigidbody;
}

struct FightHit {
    bool byPlayer = false;  // the player's fighter struck
    std::string attacker;   // the striking piece, "Rhino Head"; "body" without a part record
    std::string victim;     // the piece struck
    float damage = 0;
    double time = 0;  // seconds since the fight began
};

struct FightSample {
    double time = 0;
    float playerHealth = 0, opponentHealth = 0;
};

struct FighterTimes {
    double airborne = 0, stuck = 0;
};

// One frame of a fight as the window or the bot ran it.
struct FightFrame {
    float dt = 0;           // the frame's real seconds
    float stick = 0;        // the on-screen stick, -1..1
    uint64_t checksum = 0;  // both fighters' health and piece positions after the frame
};

struct FightRecordLog {
    int level = 0;                   // the stored level the fight was on
    std::string body;                // the base body's name
    std::vector<std::string> parts;  // the attached parts' names, in the order they were put on
    std::vector<FightHit> hits;
    std::vector<FightSample> health;  // ten a second, and the last frame
    FighterTimes player, opponent;
    std::vector<FightFrame> frames;
    engine::Random::State random;  // the generator as the fight's set-up found it
    double fixedAccumulator = 0;   // and the frame's time not yet spent on physics steps
    std::optional<double> time, unscaledTime;  // the game and real clocks then
    // The real seconds of the frame the set-up began in and of each frame after it until the
    // fight's first: the window's are uneven, and the fighters already move in them.
    std::vector<float> setUpFrames;
    CreatureShape creature;                     // and the creature's exact poses
    std::vector<engine::PrefEntry> levelPrefs;  // the settings store as the level began
    double seconds = 0;
    bool ended = false;  // someone died
    bool playerWon = false;
    float playerHealthLeft = 0, opponentHealthLeft = 0;
    float playerTotalHealth = 0, opponentTotalHealth = 0;
};

class FightLog : public engine::EngineService {
  public:
    // The engine's log, made on first use; null without an engine.
    static FightLog* Current();
    // The piece a hit came from or landed on, by its part record.
    static std::string PieceName(const PartDataHolder* holder);
    // An accepted hit during a fight.
    static void Hit(bool byPlayer, const PartDataHolder* attacker, const PartDataHolder* victim,
                    float damage);

    const FightRecordLog& last() const { return log_; }
    // Called as the fight's set-up begins: notes the generator, or for a replay first puts it
    // where the recorded fight had it.
    static void AtFightSetUp();
    // Called as a level scene wakes: notes the settings store the level started from.
    static void AtLevelStart();
    struct SetUp {
        engine::Random::State random;
        double fixedAccumulator = 0;
        // The clocks: hit and spark cooldowns compare the real clock as a float, whose rounding
        // depends on how long the game has run.
        std::optional<double> time, unscaledTime;
        CreatureShape creature = {};  // empty: the creature stays as built
    };
    static std::optional<SetUp> replaySetUp;
    // The health and piece positions of both fighters, a tenth of a millimetre apart.
    static uint64_t Checksum(AiController& player, AiController& opponent);
    // While set, the stick reads this value (a replay feeds each recorded frame's).
    static std::optional<float> replayStick;

    void OnPhase(engine::FramePhase phase, float dt) override;
    unsigned Phases() const override {
        return engine::PhaseBit(engine::FramePhase::Input) |
               engine::PhaseBit(engine::FramePhase::AfterLateUpdate);
    }
    void OnSceneUnloading() override;

  private:
    void Begin();
    void Track(AiController& fighter, const std::vector<engine::Rigidbody*>& pieces,
               FighterTimes& times, float dt, float& lastCoordinate, float groundY);
    void Finish(AiController* player, AiController* opponent);

    FightRecordLog log_;
    bool running_ = false;
    bool fightingAtFrameStart_ = false;
    double nextSample_ = 0;
    float playerCoordinate_ = 0, opponentCoordinate_ = 0;
    float playerGround_ = 0, opponentGround_ = 0;
};
