// A fight steps to the same bits on every machine: each frame's pieces (positions of both
// fighters' rigidbodies and their health, quantised) hash to the checksums recorded in
// data/fight_checksums.txt, which came from x86-64; the 64-bit Arm build (the phone) must match
// them. Regenerate the file with CHIMERA_RECORD_CHECKSUMS=1 only when play changes on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "fight/AiController.h"
#include "fight/FightLog.h"
#include "platform/physics/Rigidbody.h"
#include "support/FightView.h"

namespace {

struct FightCase {
    int level;
    uint64_t seed;
};
// The tutorial build, a Shark fight (where libm and fused multiply-add first showed) and a later
// level on another seed.
constexpr FightCase kCases[] = {{1, 1}, {5, 1}, {14, 3}};
constexpr int kFrames = 300;  // five seconds at the headless 60 frames a second

std::filesystem::path ChecksumFile() {
    return std::filesystem::path(__FILE__).parent_path() / "data" / "fight_checksums.txt";
}

std::vector<uint64_t> FightChecksums(const FightCase& c) {
    testing_support::BotFight fight(c.level, std::nullopt, c.seed);
    std::vector<uint64_t> sums;
    if (!fight.ready()) return sums;
    fight.Fight(
        [&](AiController& player, AiController& opponent) {
            if (sums.size() >= kFrames) return;
            // The fight log's own checksum, the one saved fights and replays compare.
            sums.push_back(FightLog::Checksum(player, opponent));
        },
        kFrames / 60.0 + 1);
    return sums;
}

using Recorded = std::map<std::tuple<int, uint64_t>, std::vector<uint64_t>>;

Recorded ReadRecorded() {
    Recorded out;
    std::ifstream in(ChecksumFile());
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int level = 0, frame = 0;
        uint64_t seed = 0, sum = 0;
        words >> level >> seed >> frame >> std::hex >> sum;
        out[{level, seed}].push_back(sum);
    }
    return out;
}

TEST(FightDeterminismTest, EveryFrameMatchesTheRecordedChecksums) {
#ifndef CHIMERA_BULLET_FROM_SOURCE
    GTEST_SKIP() << "this build links the system's Bullet; scripts/deps builds the one the "
                    "checksums were recorded with";
#endif
    if (std::getenv("CHIMERA_RECORD_CHECKSUMS")) {
        std::ofstream out(ChecksumFile());
        out << "# level seed frame checksum: a fight's pieces per frame, from "
               "FightDeterminismTest\n";
        for (const FightCase& c : kCases) {
            const std::vector<uint64_t> sums = FightChecksums(c);
            ASSERT_FALSE(sums.empty()) << "level " << c.level;
            for (size_t f = 0; f < sums.size(); ++f)
                out << c.level << ' ' << c.seed << ' ' << f << ' ' << std::hex << sums[f]
                    << std::dec << '\n';
        }
        GTEST_SKIP() << "recorded " << ChecksumFile();
    }
    const Recorded recorded = ReadRecorded();
    for (const FightCase& c : kCases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const auto want = recorded.find({c.level, c.seed});
        ASSERT_NE(want, recorded.end()) << "no checksums recorded in " << ChecksumFile();
        const std::vector<uint64_t> got = FightChecksums(c);
        for (size_t f = 0; f < std::min(got.size(), want->second.size()); ++f)
            ASSERT_EQ(got[f], want->second[f]) << "first differing frame " << f;
        EXPECT_EQ(got.size(), want->second.size()) << "the fight ended on another frame";
    }
}

}  // namespace
