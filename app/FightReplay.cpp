/*
 * Turns a fight into a line-based text file, reads it back and plays it again while comparing
 * checksums. RecordLastFight copies the engine's log, and SaveFightRecord and LoadFightRecord must
 * agree on the keyword and field order of each line. The FightReplay constructor restores the
 * starting conditions and brings the game to the fight; each Step then runs one recorded frame.
 * The recorded state and stick reach the game through the static fields FightLog::replaySetUp and
 * FightLog::replayStick, so they have to be set before the frames that use them and cleared
 * afterwards.
 */
#include "app/FightReplay.h"

#include <stdlib.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "app/Sim.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {
namespace {

// The first line of a file must equal this exactly, or LoadFightRecord refuses the file.
constexpr const char* kHeader = "chimera fight 1";

// Floats as hexadecimal, so a frame's time step reads back to the same bits.
std::string Hex(float v) {
    char buf[48];
    // Widening a float to double is exact, so no bits are lost on the way; 0.5 is written as
    // 0x1p-1.
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

std::string HexDouble(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// One table serves both writing and reading, so a mode added here is understood in both
// directions.
constexpr std::pair<const char*, AdsMode> kAdsNames[] = {{"off", AdsMode::Off},
                                                         {"fill", AdsMode::Fill},
                                                         {"nofill", AdsMode::NoFill},
                                                         {"flaky", AdsMode::Flaky}};

const char* AdsName(AdsMode mode) {
    for (const auto& [name, m] : kAdsNames)
        if (m == mode) return name;
    return "off";
}

bool ReadAds(const std::string& name, AdsMode& out) {
    // An unknown name leaves `out` as it was and makes the line invalid.
    for (const auto& [n, m] : kAdsNames)
        if (name == n) {
            out = m;
            return true;
        }
    return false;
}

// A JSON string from the stream, skipping the blank before it.
bool ReadJsonString(std::istream& in, std::string& out) {
    in >> std::ws;
    std::string text;
    if (in.peek() != '"') return false;
    text += static_cast<char>(in.get());
    for (int c; (c = in.get()) != EOF;) {
        text += static_cast<char>(c);
        // The character after a backslash is taken along unseen, so an escaped quote does not end
        // the string: in "a\"b" only the last quote does. Decoding the escapes is left to the JSON
        // parser.
        if (c == '\\') {
            if ((c = in.get()) == EOF) return false;
            text += static_cast<char>(c);
        } else if (c == '"') {
            // With exceptions turned off, malformed text gives a discarded value, which is not a
            // string and so fails the next test.
            const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        }
    }
    return false;
}

bool ReadPref(std::istream& in, std::vector<engine::PrefEntry>& prefs) {
    std::string type, key;
    if (!(in >> type) || !ReadJsonString(in, key)) return false;
    if (type == "int") {
        int32_t v = 0;
        if (!(in >> v)) return false;
        prefs.push_back({key, v});
    } else if (type == "float") {
        std::string text;
        // Floats are taken as a word and passed to strtof, because stream extraction cannot be
        // relied on to read hexadecimal floats.
        if (!(in >> text)) return false;
        prefs.push_back({key, std::strtof(text.c_str(), nullptr)});
    } else if (type == "string") {
        std::string v;
        if (!ReadJsonString(in, v)) return false;
        prefs.push_back({key, v});
    } else {
        return false;
    }
    return true;
}

// "shape body N" or "shape part NAME POINT N": whose the next N poses are.
bool ReadShape(std::istream& in, CreatureShape& shape, size_t& count) {
    std::string whose;
    if (!(in >> whose)) return false;
    if (whose == "body") {
        // The body comes first and only once, and a count of zero is refused.
        return shape.body.empty() && shape.parts.empty() && (in >> count) && count > 0;
    }
    CreatureShape::Part part;
    // A part is accepted only after the body. Its name and point are read up to the next blank, so
    // neither can hold one.
    if (whose != "part" || shape.body.empty() || !(in >> part.name >> part.point >> count) ||
        count == 0)
        return false;
    shape.parts.push_back(std::move(part));
    return true;
}

std::vector<CreaturePose>* LastPoses(CreatureShape& shape) {
    return shape.parts.empty() ? &shape.body : &shape.parts.back().poses;
}

bool ReadPose(std::istream& in, std::vector<CreaturePose>& poses) {
    // The order matches the writer's: three numbers of position, four of rotation as x, y, z, w,
    // and three of scale.
    float v[10];
    for (float& f : v) {
        std::string text;
        if (!(in >> text)) return false;
        char* end = nullptr;
        f = std::strtof(text.c_str(), &end);
        // strtof leaves `end` at the start when it finds no number, which tells a bad word from a
        // real zero.
        if (end == text.c_str()) return false;
    }
    CreaturePose pose{{v[0], v[1], v[2]}, {v[3], v[4], v[5], v[6]}, {v[7], v[8], v[9]}};
    std::string word, time;
    // The animation is optional: a line that ends after the ten numbers is a complete pose.
    if (in >> word) {
        if (word != "anim" || !ReadJsonString(in, pose.animState) || !(in >> time)) return false;
        pose.animTime = std::strtod(time.c_str(), nullptr);
    }
    poses.push_back(std::move(pose));
    return true;
}

}  // namespace

FightRecord RecordLastFight(int level, uint64_t seed, AdsMode ads, const Build& build) {
    FightRecord r;
    r.ads = ads;
    r.level = level;
    r.seed = seed;
    r.build = build;
    r.screenWidth = engine::Screen::width();
    r.screenHeight = engine::Screen::height();
    // Without a log the record keeps only the arguments and the screen size. It then has no
    // frames, and LoadFightRecord would refuse it once saved.
    if (const FightLog* log = FightLog::Current()) {
        r.random = log->last().random;
        r.fixedAccumulator = log->last().fixedAccumulator;
        r.time = log->last().time;
        r.unscaledTime = log->last().unscaledTime;
        r.setUpFrames = log->last().setUpFrames;
        r.creature = log->last().creature;
        r.prefs = log->last().levelPrefs;
        r.ended = log->last().ended;
        r.playerWon = log->last().playerWon;
        r.playerHealthLeft = log->last().playerHealthLeft;
        r.opponentHealthLeft = log->last().opponentHealthLeft;
        r.frames = log->last().frames;
    }
    return r;
}

bool SaveFightRecord(const std::string& path, const FightRecord& r) {
    std::ofstream out(path);
    if (!out) return false;
    out << kHeader << '\n' << "level " << r.level << '\n' << "seed " << r.seed << '\n';
    out << "ads " << AdsName(r.ads) << '\n';
    // Left out for a fight that did not end, so `ended` stays false when the file is read.
    if (r.ended)
        out << "result " << (r.playerWon ? "won" : "lost") << ' ' << Hex(r.playerHealthLeft) << ' '
            << Hex(r.opponentHealthLeft) << '\n';
    out << "body " << r.build.body << '\n' << "parts";
    for (const std::string& p : r.build.parts) out << ' ' << p;
    out << '\n' << "random";
    for (uint64_t s : r.random.s) out << ' ' << s;
    out << '\n' << "accumulator " << HexDouble(r.fixedAccumulator) << '\n';
    // Both clocks or neither: the reader takes them as a pair and leaves both unset when the line
    // is absent.
    if (r.time && r.unscaledTime)
        out << "clock " << HexDouble(*r.time) << ' ' << HexDouble(*r.unscaledTime) << '\n';
    if (r.screenWidth > 0 && r.screenHeight > 0)
        out << "screen " << r.screenWidth << ' ' << r.screenHeight << '\n';
    if (!r.setUpFrames.empty()) {
        out << "setup";
        for (float dt : r.setUpFrames) out << ' ' << Hex(dt);
        out << '\n';
    }
    // Each object's pose as local position, rotation and scale, after a line naming whose they are.
    auto poses = [&](const std::vector<CreaturePose>& list) {
        for (const CreaturePose& p : list) {
            out << "pose";
            for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                            p.rotation.z, p.rotation.w, p.scale.x, p.scale.y, p.scale.z})
                out << ' ' << Hex(v);
            // Quoting as JSON lets a state name with blanks be read back as one value.
            if (!p.animState.empty())
                out << " anim " << nlohmann::json(p.animState).dump() << ' '
                    << HexDouble(p.animTime);
            out << '\n';
        }
    };
    if (!r.creature.empty()) {
        out << "shape body " << r.creature.body.size() << '\n';
        poses(r.creature.body);
        for (const CreatureShape::Part& part : r.creature.parts) {
            // The count goes ahead of the poses so that the reader can tell when some are missing.
            out << "shape part " << part.name << ' ' << part.point << ' ' << part.poses.size()
                << '\n';
            poses(part.poses);
        }
    }
    // Keys and string values as JSON strings, so any text survives one line.
    for (const engine::PrefEntry& p : r.prefs) {
        out << "pref " << engine::PrefTypeName(p.type()) << ' ' << nlohmann::json(p.key).dump()
            << ' ';
        // The value holds exactly one of the three types, so just one of these lines writes
        // something.
        if (const auto* i = std::get_if<int32_t>(&p.value)) out << *i;
        if (const auto* f = std::get_if<float>(&p.value)) out << Hex(*f);
        if (const auto* t = std::get_if<std::string>(&p.value)) out << nlohmann::json(*t).dump();
        out << '\n';
    }
    // The checksum is written in hexadecimal without a prefix, 255 as ff, and read back in base
    // 16. The stream returns to decimal afterwards because the setting would otherwise stick.
    for (const FightFrame& f : r.frames)
        out << "frame " << Hex(f.dt) << ' ' << Hex(f.stick) << ' ' << std::hex << f.checksum
            << std::dec << '\n';
    return static_cast<bool>(out);
}

std::optional<FightRecord> LoadFightRecord(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::string line;
    if (!std::getline(in, line) || line != kHeader) {
        error = path + " is not a saved fight";
        return std::nullopt;
    }
    FightRecord r;
    int lineNo = 1;
    // The poses still to come for the last "shape" line, and where they go.
    size_t posesLeft = 0;
    std::vector<CreaturePose>* posesOf = nullptr;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string key;
        words >> key;
        bool ok = true;
        if (key == "level") {
            ok = static_cast<bool>(words >> r.level) && r.level >= 1;
        } else if (key == "ads") {
            std::string name;
            ok = static_cast<bool>(words >> name) && ReadAds(name, r.ads);
        } else if (key == "result") {
            std::string outcome, mine, theirs;
            ok = static_cast<bool>(words >> outcome >> mine >> theirs) &&
                 (outcome == "won" || outcome == "lost");
            r.ended = ok;
            r.playerWon = outcome == "won";
            r.playerHealthLeft = std::strtof(mine.c_str(), nullptr);
            r.opponentHealthLeft = std::strtof(theirs.c_str(), nullptr);
        } else if (key == "seed") {
            ok = static_cast<bool>(words >> r.seed);
        } else if (key == "body") {
            ok = static_cast<bool>(words >> r.build.body);
        } else if (key == "parts") {
            for (std::string p; words >> p;) r.build.parts.push_back(p);
        } else if (key == "random") {
            // After the first word that fails, `ok` stops further reads, and a state with too few
            // words is refused as a whole.
            for (uint64_t& s : r.random.s) ok = ok && static_cast<bool>(words >> s);
        } else if (key == "accumulator") {
            std::string text;
            ok = static_cast<bool>(words >> text);
            if (ok) r.fixedAccumulator = std::strtod(text.c_str(), nullptr);
        } else if (key == "clock") {
            std::string game, real;
            ok = static_cast<bool>(words >> game >> real);
            if (ok) {
                r.time = std::strtod(game.c_str(), nullptr);
                r.unscaledTime = std::strtod(real.c_str(), nullptr);
            }
        } else if (key == "screen") {
            // The size must be positive and at most 16384 each way, so that a damaged file cannot
            // ask for an absurd screen.
            ok = static_cast<bool>(words >> r.screenWidth >> r.screenHeight) && r.screenWidth > 0 &&
                 r.screenHeight > 0 && r.screenWidth <= 16384 && r.screenHeight <= 16384;
        } else if (key == "setup") {
            for (std::string dt; words >> dt;) {
                r.setUpFrames.push_back(std::strtof(dt.c_str(), nullptr));
                ok = ok && r.setUpFrames.back() >= 0;
            }
            ok = ok && !r.setUpFrames.empty();
        } else if (key == "shape") {
            // A new shape is refused while the previous one still waits for poses.
            ok = posesLeft == 0 && ReadShape(words, r.creature, posesLeft);
            // Fetched again for each shape line, since adding a part can move the earlier parts in
            // memory and leave an old pointer dangling.
            posesOf = LastPoses(r.creature);
        } else if (key == "pose") {
            // After "shape body 2" exactly two pose lines are taken; a third is refused, as is a
            // pose before any shape.
            ok = posesOf && posesLeft > 0 && ReadPose(words, *posesOf);
            --posesLeft;
        } else if (key == "pref") {
            ok = ReadPref(words, r.prefs);
        } else if (key == "frame") {
            std::string dt, stick, sum;
            ok = static_cast<bool>(words >> dt >> stick >> sum);
            if (ok) {
                FightFrame f;
                f.dt = std::strtof(dt.c_str(), nullptr);
                f.stick = std::strtof(stick.c_str(), nullptr);
                f.checksum = std::strtoull(sum.c_str(), nullptr, 16);
                // Time may not run backwards and the stick stays within -1 to 1. A NaN fails these
                // comparisons too.
                ok = f.dt >= 0 && f.stick >= -1 && f.stick <= 1;
                r.frames.push_back(f);
            }
        } else if (!key.empty()) {
            // An unknown keyword is an error rather than being skipped, while blank lines are
            // allowed.
            ok = false;
        }
        if (!ok) {
            error = path + ":" + std::to_string(lineNo) + ": cannot read \"" + line + "\"";
            return std::nullopt;
        }
    }
    // This catches a file that stops in the middle of a shape, and one whose shapes do not match
    // its parts line, such as three listed parts with two shapes. A file with no shapes at all
    // passes.
    if (posesLeft > 0 || (!r.creature.empty() && r.creature.parts.size() != r.build.parts.size())) {
        error = path + " holds a creature with poses missing";
        return std::nullopt;
    }
    if (r.build.body.empty() || r.frames.empty()) {
        error = path + " holds no body or no frames";
        return std::nullopt;
    }
    return r;
}

FightReplay::FightReplay(FightRecord record, const Options& base,
                         const std::function<void()>& beforeStart)
    : record_(std::move(record)) {
    // mkdtemp replaces the six X characters in place, so `dir_` then holds the real folder name.
    dir_ = (std::filesystem::temp_directory_path() / "chimera-replay-XXXXXX").string();
    if (!mkdtemp(dir_.data())) {
        std::fprintf(stderr, "chimera: cannot make a temporary data folder\n");
        // An empty name tells the destructor there is nothing to delete. No session exists on this
        // path, so engine() must not be called; callers have to look at ready() first.
        dir_.clear();
        return;
    }
    // The caller's options are kept except for the folder, seed and ad behaviour, which have to be
    // the record's for the fight to come out the same.
    Options options = base;
    options.dataDir = dir_;
    options.seed = record_.seed;
    options.ads = record_.ads;
    session_ = std::make_unique<GameSession>(options);
    if (beforeStart) beforeStart();
    // The game plays on the screen the fight had; a window draws it scaled to its own.
    if (record_.screenWidth > 0 && record_.screenHeight > 0)
        engine::Screen::SetSize(record_.screenWidth, record_.screenHeight);
    if (session_->Start() != 0) return;
    if (record_.prefs.empty()) {
        WriteProgressUpTo(record_.level);
    } else {
        // Emptied first, so that the store holds the recorded entries and nothing that starting
        // the game may have put there.
        engine::PlayerPrefs::DeleteAll();
        for (const engine::PrefEntry& p : record_.prefs)
            std::visit(
                [&](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // The setter follows the type held, so an entry goes back as the same type it
                    // was saved with.
                    if constexpr (std::is_same_v<V, int32_t>)
                        engine::PlayerPrefs::SetInt(p.key, v);
                    else if constexpr (std::is_same_v<V, float>)
                        engine::PlayerPrefs::SetFloat(p.key, v);
                    else
                        engine::PlayerPrefs::SetString(p.key, v);
                },
                p.value);
        engine::PlayerPrefs::Save();
    }
    // Has to be in place before PlayLevel, during which the fight is set up.
    FightLog::replaySetUp = FightLog::SetUp{record_.random, record_.fixedAccumulator, record_.time,
                                            record_.unscaledTime};
    // The recorded fight may have been bought with the crafting top-up's video.
    Build build = record_.build;
    build.topUp = true;
    build.fightTapFrames = record_.setUpFrames;
    if (!record_.creature.empty()) {
        // The parts are listed again from the creature, so that their order and points belong to
        // the poses handed over below.
        build.parts.clear();
        for (const CreatureShape::Part& part : record_.creature.parts) {
            build.parts.push_back(part.name);
            build.points.push_back(part.point);
        }
        FightLog::replaySetUp->creature = record_.creature;
    }
    const LevelResult r = PlayLevel(engine(), &build, Until::Fight);
    // Cleared whether or not the level was reached, so that a later fight in this process does not
    // start from this record.
    FightLog::replaySetUp.reset();
    // A zero status is not enough by itself: the game must also be in the fighting phase for the
    // first recorded frame to fit.
    ready_ = r.status == 0 && GameManager::CurrentPhase == Phases::Fighting;
    if (!ready_) std::fprintf(stderr, "chimera: the saved fight could not be set up again\n");
}

FightReplay::~FightReplay() {
    FightLog::replayStick.reset();
    // The session ends before its folder is deleted, as the game may still use files there. The
    // error code form of remove_all reports a failure without throwing out of the destructor.
    session_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

const FightRecordLog* FightReplay::log() const {
    if (!session_) return nullptr;
    // Looked up in this replay's own engine. The result points into that log, so it must not be
    // kept beyond the replay.
    const FightLog* found = session_->engine().FindService<FightLog>();
    return found ? &found->last() : nullptr;
}

uint64_t FightReplay::Step() {
    // Past the end the stick override is dropped and the game runs on by itself; the 0 returned is
    // no checksum.
    if (done()) {
        FightLog::replayStick.reset();
        engine().Step();
        return 0;
    }
    const FightFrame& f = record_.frames[next_];
    // Set before the tick, because the frame run by that tick is the one that reads it.
    FightLog::replayStick = f.stick;
    engine().Tick(f.dt);
    const FightLog* log = FightLog::Current();
    // The log is expected to gain one entry for each tick, at the same index as the record. If
    // that entry is missing the sum is 0, which counts as a departure unless the record also holds
    // 0.
    const uint64_t sum =
        log && log->last().frames.size() > next_ ? log->last().frames[next_].checksum : 0;
    // Only the first difference is kept: if frames 0 to 41 match and 42 does not, this stays 42
    // even when later frames agree again.
    if (departed_ < 0 && sum != f.checksum) departed_ = static_cast<long>(next_);
    ++next_;
    // Released right after the last recorded frame, so its stick value does not carry on into the
    // frames that follow.
    if (done()) FightLog::replayStick.reset();
    return sum;
}

}  // namespace app
