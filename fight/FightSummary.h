#pragma once
// The result panel's few plain lines on why a fight went the way it did, from its log.
#include <string>
#include <vector>

#include "fight/FightLog.h"

// One to three lines: who won and with how much health left, which piece of the winner did most
// of the damage, and for a lost fight the likeliest reason: no hit landed, too little of the
// opponent's health taken, stuck out of reach, or off the ground for a quarter of the fight.
// Empty when the fight never ended.
std::vector<std::string> FightSummaryLines(const FightRecordLog& log);
// The lines as the panel shows them, one under the other.
std::string FightSummaryText(const FightRecordLog& log);
