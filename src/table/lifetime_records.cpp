/*
 * Turns table events into changes to one seat's lifetime records. Each change goes into the store
 * at once and also into added_ or best_, which let save() replay it on top of a freshly read
 * store. Both roundEnded() and the destructor lead to save(), and changed_ keeps a call with
 * nothing new from touching the store.
 */
#include "table/lifetime_records.hpp"

#include <algorithm>

#include "table/tile_controller.hpp"

namespace riichi {

namespace {
// The record's number is its slot in added_ and best_, so it must lie in 0 to 5.
size_t at(RecordIndex r) {
    return static_cast<size_t>(r);
}
}  // namespace

void LifetimeRecords::count(RecordIndex record) {
    store_.addToRecord(record, 1);
    added_[at(record)] = static_cast<int32_t>(addPoints(added_[at(record)], 1));
    changed_ = true;
}

void LifetimeRecords::best(RecordIndex record, int64_t value) {
    // Equalling a record is no change and causes no save.
    if (value <= store_.record(record)) return;
    store_.setRecord(record, addPoints(0, value));
    best_[at(record)] = std::max(best_[at(record)], value);
    changed_ = true;
}

void LifetimeRecords::save() {
    if (!changed_) return;
    // Another screen or program may have saved since we read: the round's counts go on
    // top of what is stored (a store that cannot read again keeps what it holds).
    for (size_t i = 0; i < added_.size(); ++i)
        if (added_[i] != 0) store_.addToRecord(static_cast<RecordIndex>(i), -added_[i]);
    store_.reload();
    for (size_t i = 0; i < added_.size(); ++i) {
        const auto r = static_cast<RecordIndex>(i);
        if (added_[i] != 0) store_.addToRecord(r, added_[i]);
        // Bests need no such subtraction, since the larger of the stored and the new value stands.
        if (best_[i] > store_.record(r)) store_.setRecord(r, addPoints(0, best_[i]));
    }
    store_.save();
    added_.fill(0);
    best_.fill(0);
    changed_ = false;
}

bool LifetimeRecords::counting(const TileController& table) {
    // A table without a ui is counted too.
    return !table.ui || !table.ui->tutorial_dont_save;
}

void LifetimeRecords::meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                               const Meld& meld, int32_t from, const MahjongTile* tile) {
    (void)meld, (void)from, (void)tile;
    // A tile taken from another seat's discard, by the player's own call.
    const bool stolen = kind == PlayerHand::CallType::pon || kind == PlayerHand::CallType::chi ||
                        kind == PlayerHand::CallType::discard_kan;
    if (seat != seat_ || !stolen || !counting(table)) return;
    if (table.playerType(seat) != PlayerType::human) return;
    count(RecordIndex::tiles_stolen);
}

void LifetimeRecords::winDeclared(const TileController& table, int32_t seat, bool ron) {
    if (seat != seat_ || !counting(table)) return;
    count(ron ? RecordIndex::wins_by_ron : RecordIndex::wins_by_tsumo);
}

void LifetimeRecords::roundScored(const TileController& table, int32_t winner, bool ron,
                                  int32_t payer, const std::array<int32_t, 4>& before) {
    (void)before;
    if (!isSeat(winner) || !counting(table)) return;
    const TileController::WinPayment& paid = table.lastWinPayment();
    // Another seat's win matters only when this seat paid its ron; a share paid towards a tsumo
    // changes no record.
    if (winner != seat_ && ron && payer == seat_) {
        best(RecordIndex::most_points_paid, paid.gain);
        count(RecordIndex::times_played_into_ron);
    } else if (winner == seat_) {
        best(RecordIndex::most_valuable_hand, paid.hand_value);
    }
}

void LifetimeRecords::roundEnded(const TileController& table) {
    (void)table;
    save();
}

}  // namespace riichi
