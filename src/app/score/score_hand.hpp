#pragma once
// Scoring a checked request with the rules engine, into a plain result that
// the text and JSON writers print.

#include <cstdint>
#include <string>
#include <vector>

#include "app/score/score_request.hpp"
#include "rules/logical_hand.hpp"

namespace riichi::score {

struct YakuLine {
    std::string name;  // a YakuType member's name, or "kazoe"
    int32_t han = 0;
    std::string label;  // the name players read ("aka dora"); the name when empty
};

struct YakumanLine {
    std::string name;  // a YakumanType member's name
    int32_t multiplier = 1;
};

struct FuLine {
    std::string reason;
    int32_t fu = 0;
};

/// How the other seats pay, by the kind of win.
enum class PaymentShape : int32_t { ron = 0, dealer_tsumo, non_dealer_tsumo };

struct ScoreResult {
    bool complete = false;       // the fourteen tiles form a winning shape
    std::vector<YakuLine> yaku;  // empty for a yakuman and for a hand that scores nothing
    std::vector<YakumanLine> yakuman;
    int32_t han = 0;  // 0 for a yakuman
    int32_t fu = 0;   // 0 for a yakuman and for a hand that scores nothing
    std::vector<FuLine> fu_items;
    int32_t basic_points = 0;
    std::string band;  // "mangan" .. "double yakuman"; empty below mangan
    PaymentShape shape = PaymentShape::ron;
    Payments payments;
    int32_t total = 0;     // what the winner receives for the hand itself
    int32_t received = 0;  // total + 300 per honba + 1000 per deposit; 0 when nothing scored

    bool scored() const { return total > 0; }
};

ScoreResult scoreRequest(const ScoreRequest& request);

/// Honba and deposit points on top of a scored hand.
inline constexpr int32_t kHonbaPoints = 300;
inline constexpr int32_t kDepositPoints = 1000;

}  // namespace riichi::score
