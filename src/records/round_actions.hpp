#pragma once
// A round of a match record in the order the table plays it, and the deck that deals
// it: what a replay needs of the record before any table is involved.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/match_record.hpp"

namespace riichi::records {

/// A tile code's short name ("c5"), or the number itself when it is no tile.
std::string tileName(int32_t code);
/// "seat 2".
std::string seatName(int32_t seat);

// ---- a round's actions ---------------------------------------------------------------
struct ReplayAction {
    enum class Kind : int32_t {
        draw = 0,  // `seat` draws `tile` (`replacement`: from the dead wall)
        discard,   // `seat` discards `tile` (`tsumogiri`, `riichi` as written)
        chi,       // `seat` claims `tile` from `from`; `call` holds the meld
        pon,
        open_kan,
        closed_kan,  // `seat` declares a kan of its own; `tile` the kan's (or added) tile
        added_kan,
        tsumo,            // `seat` wins on its draw
        ron,              // `seat` wins on `from`'s discard (or added kan tile)
        exhaustive_draw,  // the live wall is used up; `seat` is kNoSeat
    };
    Kind kind = Kind::draw;
    int32_t seat = 0;
    int32_t tile = 0;   // tile code (never 60: a tsumogiri names the tile drawn)
    int32_t from = -1;  // the discarder, for claims and ron
    bool tsumogiri = false;
    bool riichi = false;
    bool replacement = false;
    CallEntry call;

    /// "seat 2 discards 5p (tsumogiri)", "seat 1 pons 7s from seat 0", ..
    std::string describe() const;
};

/// The round's actions in the order the table plays them, from the dealer's first draw
/// to the win or the draw. On a record whose lists do not fit together (a discard of a
/// tile not held, a claim of a tile nobody discarded, entries left after the end) it
/// answers false; `error` names the action ("action 31: seat 2 discards 5p, which it
/// does not hold").
bool roundActions(const RoundLog& round, std::vector<ReplayAction>& out, std::string& error);

/// The 136 tile codes in the table's deck order that deal this round's hands and give
/// its draws, replacement tiles and indicators when the wall is broken at its first
/// stack; a red five (51 .. 53) where the record shows one, the tiles nobody saw plain.
/// False, naming the action, for a fifth copy of a kind or a tile the table's wall
/// cannot hold where the record puts it. Given a `wall` (codes in the same order, red
/// fives as such), every tile the record fixes is checked against it instead, and the
/// deck is that wall. `unseen`, when given, marks the places the record leaves open.
bool roundDeck(const RoundLog& round, const std::vector<ReplayAction>& actions,
               std::array<int32_t, 136>& deck, std::string& error,
               const std::array<int32_t, 136>* wall = nullptr,
               std::array<bool, 136>* unseen = nullptr);

}  // namespace riichi::records
