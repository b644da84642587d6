#pragma once
// What a seat does at the table, whoever plays it: the human's screen, a computer seat,
// the replay, the tutorial or a program playing a seat from outside. Every seat's choice
// goes in through TileController::submit, which checks it against the seat's offers and
// carries its consequences out once; the offers themselves are the table's to set.

#include <cstdint>

namespace riichi {

class MahjongTile;

struct SeatAction {
    enum class Kind : int32_t {
        discard = 0,    // `tile` from the hand, on the seat's turn (also its riichi discard)
        riichi,         // declare riichi; `tile`, when given, is its declaring discard
        cancel_riichi,  // take a declared riichi back while its declaring tile is unthrown
        pon,
        chi,         // `chi_choice`: the shape, 1-based, lowest run first; 0 the one shown
        closed_kan,  // `tile`, when given, names the kind (else the quad the hand holds)
        added_kan,
        open_kan,
        ron,
        tsumo,
        nine_terminals,  // end the round on the first draw
        pass,            // let every offer go; `keep_calls`: only the win goes
    };

    Kind kind = Kind::pass;
    MahjongTile* tile = nullptr;
    int32_t chi_choice = 0;
    bool keep_calls = false;

    static SeatAction discard(MahjongTile* t) { return {Kind::discard, t, 0, false}; }
    static SeatAction riichi(MahjongTile* declaring = nullptr) {
        return {Kind::riichi, declaring, 0, false};
    }
    static SeatAction cancelRiichi() { return {Kind::cancel_riichi, nullptr, 0, false}; }
    static SeatAction pon() { return {Kind::pon, nullptr, 0, false}; }
    static SeatAction chi(int32_t choice = 0) { return {Kind::chi, nullptr, choice, false}; }
    static SeatAction closedKan(MahjongTile* kind = nullptr) {
        return {Kind::closed_kan, kind, 0, false};
    }
    static SeatAction addedKan() { return {Kind::added_kan, nullptr, 0, false}; }
    static SeatAction openKan() { return {Kind::open_kan, nullptr, 0, false}; }
    static SeatAction ron() { return {Kind::ron, nullptr, 0, false}; }
    static SeatAction tsumo() { return {Kind::tsumo, nullptr, 0, false}; }
    static SeatAction nineTerminals() { return {Kind::nine_terminals, nullptr, 0, false}; }
    static SeatAction pass() { return {Kind::pass, nullptr, 0, false}; }
    /// The win on offer goes (a ron passed is furiten); a call offered beside it stays.
    static SeatAction passWin() { return {Kind::pass, nullptr, 0, true}; }
};

/// The table's answer to a submitted action. Anything but `accepted` changed nothing.
enum class SubmitResult : int32_t {
    accepted = 0,
    no_seat,       // the seat is not 0 .. 3
    not_offered,   // the table offers the seat no such call now
    not_its_turn,  // a discard out of the seat's turn, or by a seat the table plays itself
    not_in_hand,   // the tile is not one of the seat's concealed tiles
    bad_choice,    // a chi shape the discard does not allow
    nothing_to_cancel,
};

/// "accepted", "not offered", ... for log lines and messages.
const char* submitResultName(SubmitResult r);

}  // namespace riichi
