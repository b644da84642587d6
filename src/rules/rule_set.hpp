#pragma once
// The rule set a match is played by: a preset and the switches it stands for. The
// table hands one value to every seat, logical hand and scorer at the start of a
// match; there is no global switch. Classic is the game's own rule set and the
// default everywhere.

#include <cstdint>
#include <optional>
#include <string_view>

namespace riichi {

/// The rule set a match is played by; classic is the game's own.
enum class RulePreset : int32_t { classic = 0, standard = 1 };

struct Rules {
    RulePreset preset = RulePreset::classic;
    // One five of each suit is red (136 tiles still); each held counts one han.
    bool red_fives = false;
    // Nine terminals and honours, four winds, four riichi and four kans end the round.
    bool abortive_draws = false;
    // Each replacement tile costs the live wall its last tile.
    bool kan_shortens_live_wall = false;
    // After a chi or pon the called tile (and a chi's other end) may not be discarded.
    bool no_swap_calling = false;
    // A riichi whose declaring discard is ronned is not made: its deposit goes back.
    bool ronned_riichi_refunded = false;
    // A closed or added kan ends every seat's ippatsu as a claimed discard does.
    bool every_kan_ends_ippatsu = false;
    // A pair of the seat wind that is also the prevailing wind earns 4 fu, not 2.
    bool double_wind_pair_four_fu = false;
    // The match ends once a seat's points fall below zero.
    bool bust_ends_match = false;
    // The last round: the dealer keeps the deal, the match ends once it finishes first
    // after a win or a tenpai draw, and while nobody has 30,000 points the match goes on
    // into the next wind as sudden death.
    bool last_round_extends = false;
    // Liability (pao): the seat whose discard gave a hand its third dragon set or fourth
    // wind set by a call pays all of a tsumo of big three dragons or big four winds, and
    // half of a ron of it by another seat.
    bool pao = false;
    // Several rons on one discard all win, each paid by the discarder (the honba and the
    // deposits go to the first in turn order from it); three are an abortive draw.
    // Without it the first in turn order takes the tile alone.
    bool multiple_ron = false;

    static constexpr Rules of(RulePreset p) {
        Rules r;
        r.preset = p;
        if (p == RulePreset::standard) {
            r.red_fives = r.abortive_draws = r.kan_shortens_live_wall = r.no_swap_calling = true;
            r.ronned_riichi_refunded = r.every_kan_ends_ippatsu = true;
            r.double_wind_pair_four_fu = r.bust_ends_match = true;
            r.last_round_extends = r.pao = r.multiple_ron = true;
        }
        return r;
    }
    friend constexpr bool operator==(const Rules&, const Rules&) = default;
};

/// "classic" or "standard".
constexpr const char* presetName(RulePreset p) {
    return p == RulePreset::standard ? "standard" : "classic";
}
/// The name players read: "Classic" or "Standard".
constexpr const char* presetLabel(RulePreset p) {
    return p == RulePreset::standard ? "Standard" : "Classic";
}
/// The preset a name ("classic", "standard") stands for; nothing for any other text.
constexpr std::optional<RulePreset> presetFromName(std::string_view name) {
    if (name == "classic") return RulePreset::classic;
    if (name == "standard") return RulePreset::standard;
    return std::nullopt;
}

}  // namespace riichi
