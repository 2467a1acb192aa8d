/*
 * Records a fight so that it can be replayed and compared. AtLevelStart and AtFightSetUp keep the
 * starting state in file-level variables; OnPhase begins the log once the phase is Fighting and
 * both fighters exist, adds a frame after each late update, and finishes when the phase changes.
 * Hit adds to the log only while it runs. For a replay, replaySetUp must be filled before
 * AtFightSetUp, which puts that state back and then records it.
 */
#include "fight/FightLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Data.h"
#include "core/GameManager.h"
#include "creature/PartDataHolder.h"
#include "creature/PartEnums.h"
#include "fight/AiController.h"
#include "fight/Joystick.h"
#include "fight/WarController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

constexpr double kSampleEvery = 0.1;
// Off the ground: the fighter's lowest piece this far above where it stood at the start.
constexpr float kAirborneRise = 0.35f;
// Stuck: pressing on while out of reach and making less headway than this.
constexpr float kStuckSpeed = 0.1f;
// A squared distance, so the reach is about 2.65 units.
constexpr float kReachSqr = 7.0f;

using Pieces = std::vector<engine::Rigidbody*>;

// The fighter's bodies (side 0 the player, 1 the opponent), for the checksum and the ground
// check; the fighter's tree, ten details to a piece, is walked again only once it changed.
const Pieces& PiecesOf(AiController& fighter, int side) {
    // One cache per side, so that asking for one fighter does not disturb the other's list.
    static engine::ComponentsInChildren<engine::Rigidbody> bodies[2];
    return bodies[side].Of(fighter.gameObject());
}
const Pieces kNoPieces;

float LowestPiece(AiController& fighter, const Pieces& pieces) {
    float lowest = std::numeric_limits<float>::max();
    for (engine::Rigidbody* body : pieces) lowest = std::min(lowest, body->position().y);
    // A fighter without bodies leaves the starting value untouched, and its own height is used
    // instead.
    return lowest == std::numeric_limits<float>::max() ? fighter.transform().position().y : lowest;
}

std::string Lower(std::string_view word) {
    std::string out(word);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

float Health(const AiController* f) {
    // A dead fighter counts as 0 whatever its health says, and negative health is raised to 0.
    return f && !f->dead ? std::max(f->health, 0.0f) : 0.0f;
}

}  // namespace

std::optional<float> FightLog::replayStick;
std::optional<FightLog::SetUp> FightLog::replaySetUp;

namespace {
// Kept outside the log because Begin clears the log and then copies these in.
FightLog::SetUp gSetUp;
std::vector<engine::PrefEntry> gLevelPrefs;
// From the set-up until the fight begins: each frame's real seconds.
bool gSettingUp = false;
std::vector<float> gSetUpFrames;

// std::llround (halves away from zero) without the library call: below 2^63 the truncation is
// exact, and so is x less it, so the comparison with a half is too.
int64_t RoundHalfAway(double x) {
    // Written as a negated test so that NaN takes this way too, as do values too large for the
    // cast below.
    if (!(std::fabs(x) < 9.0e18)) return std::llround(x);
    const auto i = static_cast<int64_t>(x);
    const double fraction = x - static_cast<double>(i);
    // 2.5 truncates to 2 with a half left over and gives 3; -2.5 gives -3.
    return fraction >= 0.5 ? i + 1 : fraction <= -0.5 ? i - 1 : i;
}

class FrameHash {
  public:
    // Rounds before hashing: 1.23456 enters as 12346.
    void Add(float v) {
        // A tenth of a millimetre: fine enough that any drift shows within a few frames.
        const int64_t q = RoundHalfAway(static_cast<double>(v) * 1e4);
        // Shifting takes the bytes from low to high whatever the machine's byte order, so the same
        // values give the same checksum.
        for (int i = 0; i < 8; ++i) {
            h_ ^= static_cast<uint64_t>(q >> (8 * i)) & 0xff;
            h_ *= 1099511628211ull;
        }
    }
    // The order of the pieces matters, so both runs must list them alike. Rotations and speeds are
    // not covered.
    void Add(AiController& fighter, const Pieces& pieces) {
        Add(fighter.health);
        for (engine::Rigidbody* body : pieces) {
            const engine::Vector3 p = body->position();
            Add(p.x);
            Add(p.y);
            Add(p.z);
        }
    }
    uint64_t value() const { return h_; }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

uint64_t ChecksumOf(AiController& player, const Pieces& playerPieces, AiController& opponent,
                    const Pieces& opponentPieces) {
    FrameHash h;
    h.Add(player, playerPieces);
    h.Add(opponent, opponentPieces);
    return h.value();
}
}  // namespace

void FightLog::AtLevelStart() {
    // Copied now, so changes made to the preferences before the fight do not enter the log.
    gLevelPrefs = engine::PlayerPrefs::Entries();
}

void FightLog::AtFightSetUp() {
    engine::TimeState& time = engine::Engine::Current().time();
    // Restoring has to come before the snapshot below, so that a replay's own log holds the
    // restored state. The reset at the end limits it to one set-up.
    if (replaySetUp) {
        engine::Random::SetState(replaySetUp->random);
        time.fixedAccumulator = replaySetUp->fixedAccumulator;
        if (replaySetUp->time) time.time = *replaySetUp->time;
        if (replaySetUp->unscaledTime) time.unscaledTime = *replaySetUp->unscaledTime;
        if (!replaySetUp->creature.empty()) ApplyCreatureShape(replaySetUp->creature);
        replaySetUp.reset();
    }
    gSetUp = {engine::Random::GetState(), time.fixedAccumulator, time.time, time.unscaledTime,
              TakeCreatureShape()};
    gSetUpFrames.clear();
    gSettingUp = true;
}

// Stops the recording without calling Finish, so no result is worked out for a fight cut off by a
// scene change.
void FightLog::OnSceneUnloading() {
    running_ = false;
    gSettingUp = false;
}

uint64_t FightLog::Checksum(AiController& player, AiController& opponent) {
    return ChecksumOf(player, PiecesOf(player, 0), opponent, PiecesOf(opponent, 1));
}

FightLog* FightLog::Current() {
    engine::Engine* e = engine::Engine::TryCurrent();
    return e ? &e->Service<FightLog>() : nullptr;
}

std::string FightLog::PieceName(const PartDataHolder* holder) {
    if (!holder || !holder->data) return "body";
    // "MechaTrexLegs" reads "MechaTrex legs": the animal, then the kind of part.
    const std::string& name = holder->data->assetName();
    // Walks back to the last capital: for "MechaTrexLegs" kind stops at 10, just past the L, and
    // the cut falls before it. A name without a capital after its first letter is returned whole.
    size_t kind = name.size();
    while (kind > 1 && !(name[kind - 1] >= 'A' && name[kind - 1] <= 'Z')) --kind;
    if (kind <= 1) return name;
    return name.substr(0, kind - 1) + " " + Lower(name.substr(kind - 1));
}

void FightLog::Hit(bool byPlayer, const PartDataHolder* attacker, const PartDataHolder* victim,
                   float damage) {
    FightLog* log = Current();
    if (!log || !log->running_) return;
    // The log's clock moves once a frame in OnPhase, so hits between two of its steps share one
    // time.
    log->log_.hits.push_back(
        {byPlayer, PieceName(attacker), PieceName(victim), damage, log->log_.seconds});
}

void FightLog::OnPhase(engine::FramePhase phase, float dt) {
    const bool fighting = GameManager::CurrentPhase == Phases::Fighting;
    if (phase == engine::FramePhase::Input) {
        // Noted before the frame plays. The frame in which the log begins is therefore not
        // recorded, while the one in which the fight ends still is.
        fightingAtFrameStart_ = fighting && running_;
        return;
    }
    if (phase != engine::FramePhase::AfterLateUpdate) return;
    // Comes before Begin, so the frame in which the fight begins still counts as a set-up frame.
    if (gSettingUp) gSetUpFrames.push_back(engine::Engine::Current().time().unscaledDeltaTime);
    WarController* war = WarController::Instance.Get();
    AiController* player = war ? war->CurrentPlayerAnimal.Get() : nullptr;
    AiController* opponent = war ? war->CurrentAIAnimal.Get() : nullptr;
    if (fighting && !running_) {
        // With a fighter missing, the next frame tries again.
        if (player && opponent) Begin();
        return;
    }
    if (!running_) return;
    if (!fightingAtFrameStart_) return;
    const float real = engine::Engine::Current().time().unscaledDeltaTime;
    Joystick* stick = player ? player->stick() : nullptr;
    const Pieces& playerPieces = player ? PiecesOf(*player, 0) : kNoPieces;
    const Pieces& opponentPieces = opponent ? PiecesOf(*opponent, 1) : kNoPieces;
    // The frame keeps real seconds, while the log's clock below adds the dt it is given. A
    // checksum of 0 means that a fighter was missing.
    log_.frames.push_back(
        {real, stick ? stick->Horizontal() : 0.0f,
         player && opponent ? ChecksumOf(*player, playerPieces, *opponent, opponentPieces) : 0});
    log_.seconds += dt;
    if (player) Track(*player, playerPieces, log_.player, dt, playerCoordinate_, playerGround_);
    if (opponent)
        Track(*opponent, opponentPieces, log_.opponent, dt, opponentCoordinate_, opponentGround_);
    // The small margin lets a sum that rounding left just under 0.1 still take its sample. The
    // last frame is sampled in any case, so the curve reaches the end of the fight.
    if (log_.seconds + 1e-9 >= nextSample_ || !fighting) {
        log_.health.push_back({log_.seconds, Health(player), Health(opponent)});
        nextSample_ += kSampleEvery;
    }
    if (!fighting) Finish(player, opponent);
}

// Relies on OnPhase having found both fighters through the WarController, so neither is checked
// for null here.
void FightLog::Begin() {
    log_ = {};
    log_.random = gSetUp.random;
    log_.fixedAccumulator = gSetUp.fixedAccumulator;
    log_.time = gSetUp.time;
    log_.unscaledTime = gSetUp.unscaledTime;
    log_.setUpFrames = std::move(gSetUpFrames);
    gSetUpFrames.clear();
    gSettingUp = false;
    log_.creature = gSetUp.creature;
    log_.levelPrefs = gLevelPrefs;
    running_ = true;
    nextSample_ = 0;
    WarController* war = WarController::Instance.Get();
    log_.level = Data::Level();
    log_.body = std::string(EnumName(Data::CurrentBodyType()));
    for (const auto& data : war->FightParts())
        if (data) log_.parts.push_back(data->assetName());
    AiController* player = war->CurrentPlayerAnimal.Get();
    AiController* opponent = war->CurrentAIAnimal.Get();
    log_.playerTotalHealth = player->totalHealth;
    log_.opponentTotalHealth = opponent->totalHealth;
    // Starting values for Track: movement is measured from the last coordinate, and height from
    // the lowest piece at this moment.
    playerCoordinate_ = player->Coordinate();
    opponentCoordinate_ = opponent->Coordinate();
    playerGround_ = LowestPiece(*player, PiecesOf(*player, 0));
    opponentGround_ = LowestPiece(*opponent, PiecesOf(*opponent, 1));
}

void FightLog::Track(AiController& fighter, const Pieces& pieces, FighterTimes& times, float dt,
                     float& lastCoordinate, float groundY) {
    if (fighter.dead || dt <= 0) return;
    if (LowestPiece(fighter, pieces) > groundY + kAirborneRise) times.airborne += dt;
    const AiController* target = fighter.Target();
    const float c = fighter.Coordinate();
    const float moved = std::fabs(c - lastCoordinate);
    // Updated before the target check, so a spell without a target does not pile up into one large
    // movement later.
    lastCoordinate = c;
    if (!target) return;
    const bool outOfReach =
        (target->transform().position() - fighter.transform().position()).sqrMagnitude() >
        kReachSqr;
    // The opponent has no stick to read and counts as pressing all the time.
    const bool pressing =
        fighter.isPleyer ? fighter.stick() && fighter.stick()->Horizontal() != 0 : true;
    // The speed limit is scaled to the frame: at 0.02 seconds, moving less than 0.002 counts as
    // stuck.
    if (outOfReach && pressing && moved < kStuckSpeed * dt) times.stuck += dt;
}

void FightLog::Finish(AiController* player, AiController* opponent) {
    running_ = false;
    // Stays false when the phase changed without a death.
    log_.ended = (player && player->dead) || (opponent && opponent->dead);
    // If both died, the player has not won.
    log_.playerWon = opponent && opponent->dead && !(player && player->dead);
    log_.playerHealthLeft = Health(player);
    log_.opponentHealthLeft = Health(opponent);
}
