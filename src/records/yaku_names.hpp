#pragma once
// The yaku of a scored win as the log format names them: "立直(1飜)", "ドラ(2飜)",
// "役牌 中(1飜)", "国士無双(役満)".

#include <string>
#include <vector>

#include "rules/logical_hand.hpp"

namespace riichi::records {

/// The format's name of a yaku or yakuman (without its han).
const char* yakuLogName(YakuType y);
const char* yakumanLogName(YakumanType y);

/// The hand's yakuman, or else its yaku with their han, in the hand's order; a yaku
/// worth no han (dora with none) is left out.
std::vector<std::string> yakuStrings(const LogicalHand& scored);

}  // namespace riichi::records
