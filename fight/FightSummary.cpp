/*
 * Turns the log of a finished fight into a few plain sentences for the player. FightSummaryLines
 * builds them in order: the result, the winner's most damaging piece, then after a loss a single
 * reason with advice. Format and TopStriker supply it with wording and tallies, and the log is
 * only read. FightSummaryText joins the lines with line breaks, so an unfinished fight gives an
 * empty string.
 */
#include "fight/FightSummary.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// A share of the fight beyond which being stuck or off the ground is worth a line.
constexpr double kTellingShare = 0.25;
// Below this share of the opponent's health taken, the player's damage is what fell short.
constexpr float kWeakShare = 0.5f;

// Both arguments are passed every time, so a pattern needs %s before %d, and callers without a
// word pass an empty one. Text beyond 159 characters is cut.
std::string Format(const char* pattern, const std::string& word, int number) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, word.c_str(), number);
    return buf;
}

// The piece of one side that dealt the largest part of that side's damage, and its share.
bool TopStriker(const FightRecordLog& log, bool byPlayer, std::string& piece, int& percent) {
    std::map<std::string, float> byPiece;
    float total = 0;
    for (const FightHit& h : log.hits)
        if (h.byPlayer == byPlayer) {
            byPiece[h.attacker] += h.damage;
            total += h.damage;
        }
    // No damage means no top piece, and leaving here also keeps a zero total out of the division
    // below.
    if (total <= 0) return false;
    float best = -1;
    // The map runs in name order and only a larger sum replaces the best, so a tie goes to the
    // first name. With sums of 30 and 15 the first piece gets 67 %.
    for (const auto& [name, damage] : byPiece)
        if (damage > best) {
            best = damage;
            piece = name;
        }
    percent = static_cast<int>(std::lround(100.0 * best / total));
    return true;
}

}  // namespace

std::vector<std::string> FightSummaryLines(const FightRecordLog& log) {
    std::vector<std::string> lines;
    if (!log.ended) return lines;
    const int left =
        static_cast<int>(log.playerWon ? log.playerHealthLeft : log.opponentHealthLeft);
    lines.push_back(
        Format(log.playerWon ? "You won with %s%d health left" : "They won with %s%d health left",
               "", left));
    std::string piece;
    int percent = 0;
    if (TopStriker(log, log.playerWon, piece, percent))
        lines.push_back(Format(log.playerWon ? "Your %s dealt %d %% of the damage to them"
                                             : "Their %s dealt %d %% of the damage to you",
                               piece, percent));
    if (log.playerWon) return lines;
    float dealt = 0;
    bool landed = false;
    for (const FightHit& h : log.hits)
        if (h.byPlayer) {
            landed = true;
            dealt += h.damage;
        }
    const double seconds = log.seconds > 0 ? log.seconds : 1;
    const float theirs = log.opponentTotalHealth > 0 ? log.opponentTotalHealth : 1;
    // The first matching case wins, so low damage hides being stuck. With 60 of 100 health taken
    // and 12 of 40 seconds stuck, the share 0.3 passes 0.25 and the stuck line is chosen.
    if (!landed)
        lines.push_back("Your pieces never reached them: try a heavier head or longer legs");
    else if (dealt < kWeakShare * theirs)
        lines.push_back(Format("You took only %s%d %% of their health: try a heavier head", "",
                               static_cast<int>(std::lround(100.0 * dealt / theirs))));
    else if (log.player.stuck / seconds > kTellingShare)
        lines.push_back(Format("You were stuck out of reach for %s%d s: try longer legs", "",
                               static_cast<int>(std::lround(log.player.stuck))));
    else if (log.player.airborne / seconds > kTellingShare)
        lines.push_back(Format("You were off the ground for %s%d s: a heavier body stays down", "",
                               static_cast<int>(std::lround(log.player.airborne))));
    return lines;
}

std::string FightSummaryText(const FightRecordLog& log) {
    std::string text;
    for (const std::string& line : FightSummaryLines(log)) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}
