// Replaying a record: the round's actions in play order, the deck that deals them, the
// seats that play them on the table, a whole match's check, and the viewer's session.
//
// Sections: actions, deck, seats, match check, session.
#include "records/replay.hpp"

#include <algorithm>
#include <functional>

#include "engine/frame_driver.hpp"
#include "table/match_runner.hpp"
#include "table/tile_controller.hpp"

namespace riichi::records {

namespace {
std::string tileName(int32_t code) {
    const MahjongTileData t = tileFromCode(code);
    return t.isValid() ? t.getShortName() : std::to_string(code);
}
std::string seatName(int32_t seat) {
    return "seat " + std::to_string(seat);
}
std::string fourText(const std::array<int32_t, 4>& v) {
    std::string s;
    for (size_t i = 0; i < 4; ++i) {
        if (i) s += ' ';
        if (v[i] > 0) s += '+';
        s += std::to_string(v[i]);
    }
    return s;
}
}  // namespace

std::string ReplayAction::describe() const {
    const std::string who = seatName(seat);
    switch (kind) {
        case Kind::draw:
            return who + (replacement ? " draws replacement " : " draws ") + tileName(tile);
        case Kind::discard:
            return who + (riichi ? " declares riichi and discards " : " discards ") +
                   tileName(tile) + (tsumogiri ? " (tsumogiri)" : "");
        case Kind::chi:
            return who + " chis " + tileName(tile) + " from " + seatName(from);
        case Kind::pon:
            return who + " pons " + tileName(tile) + " from " + seatName(from);
        case Kind::open_kan:
            return who + " kans " + tileName(tile) + " from " + seatName(from);
        case Kind::closed_kan:
            return who + " declares a closed kan of " + tileName(tile);
        case Kind::added_kan:
            return who + " adds " + tileName(tile) + " to its pon";
        case Kind::tsumo:
            return who + " wins by tsumo";
        case Kind::ron:
            return who + " wins by ron on " + seatName(from) + "'s " + tileName(tile);
        case Kind::exhaustive_draw:
            return "the round ends in a draw";
    }
    return who;
}

// ---- actions ------------------------------------------------------------------------

namespace {
class ActionReader {
  public:
    ActionReader(const RoundLog& r, std::vector<ReplayAction>& out) : r_(r), out_(out) {}

    bool read(std::string& error) {
        for (size_t s = 0; s < 4; ++s)
            for (int32_t c : r_.seats[s].hand)
                if (!add(static_cast<int32_t>(s), c, "starting hand", error)) return false;
        int32_t turn = r_.dealer();
        bool need_draw = true, replacement = false;
        for (int guard = 0; guard < 2000; ++guard) {
            const size_t t = static_cast<size_t>(turn);
            const SeatLog& seat = r_.seats[t];
            if (need_draw) {
                if (di_[t] >= seat.draws.size()) return end(error);
                const DrawEntry& d = seat.draws[di_[t]++];
                if (d.call)
                    return fail(error, seatName(turn) + "'s draw " + std::to_string(di_[t]) +
                                           " \"" + callText(*d.call) +
                                           "\" claims a tile nobody discarded");
                ReplayAction a;
                a.kind = ReplayAction::Kind::draw;
                a.seat = turn;
                a.tile = d.tile;
                a.replacement = replacement;
                push(a);
                if (!add(turn, d.tile, "a draw", error)) return false;
                last_drawn_[t] = d.tile;
                need_draw = false;
                continue;
            }
            if (ci_[t] >= seat.discards.size()) {
                if (isWinner(turn, turn))
                    return win(ReplayAction::Kind::tsumo, turn, turn, 0, error);
                return end(error);
            }
            const DiscardEntry& e = seat.discards[ci_[t]++];
            if (e.kan) {
                const CallEntry& k = *e.kan;
                ReplayAction a;
                a.seat = turn;
                a.tile = k.called;
                a.call = k;
                if (k.kind == CallEntry::Kind::closed_kan) {
                    a.kind = ReplayAction::Kind::closed_kan;
                    for (int32_t c : k.own)
                        if (!take(turn, c, "a closed kan", error)) return false;
                    if (!take(turn, k.called, "a closed kan", error)) return false;
                } else {
                    a.kind = ReplayAction::Kind::added_kan;
                    if (!take(turn, k.called, "an added kan", error)) return false;
                }
                push(a);
                last_drawn_[t] = 0;
                // Robbing the quad: a win on the added tile right after it.
                if (a.kind == ReplayAction::Kind::added_kan && ci_[t] == seat.discards.size())
                    for (const WinResult& w : r_.result.wins)
                        if (w.from == turn && w.winner != turn && exhausted(w.winner))
                            return win(ReplayAction::Kind::ron, w.winner, turn, k.called, error);
                need_draw = true;
                replacement = true;
                continue;
            }
            if (e.tile == 0 && !e.tsumogiri)
                return fail(error, seatName(turn) + "'s discard " + std::to_string(ci_[t]) +
                                       " is 0, but no open kan came before it");
            const int32_t tile = e.tsumogiri ? last_drawn_[t] : e.tile;
            if (tile == 0)
                return fail(error, seatName(turn) + "'s discard " + std::to_string(ci_[t]) +
                                       " is a tsumogiri, but the seat drew nothing");
            ReplayAction a;
            a.kind = ReplayAction::Kind::discard;
            a.seat = turn;
            a.tile = tile;
            a.tsumogiri = e.tsumogiri;
            a.riichi = e.riichi;
            push(a);
            if (!take(turn, tile, "a discard", error)) return false;
            last_drawn_[t] = 0;
            replacement = false;
            if (ci_[t] == seat.discards.size())
                for (const WinResult& w : r_.result.wins)
                    if (r_.result.kind == RoundResult::Kind::win && w.from == turn &&
                        w.winner != turn && exhausted(w.winner))
                        return win(ReplayAction::Kind::ron, w.winner, turn, tile, error);
            // A claim: the next seat in turn order whose next draw entry claims this tile
            // from this seat.
            bool claimed = false;
            for (int32_t k = 1; k < 4 && !claimed; ++k) {
                const int32_t s = (turn + k) % 4;
                const SeatLog& other = r_.seats[static_cast<size_t>(s)];
                const size_t at = di_[static_cast<size_t>(s)];
                if (at >= other.draws.size() || !other.draws[at].call) continue;
                const CallEntry& c = *other.draws[at].call;
                if (kindOfCode(c.called) != kindOfCode(tile) || c.from != k) continue;
                ++di_[static_cast<size_t>(s)];
                ReplayAction ca;
                ca.kind = c.kind == CallEntry::Kind::chi   ? ReplayAction::Kind::chi
                          : c.kind == CallEntry::Kind::pon ? ReplayAction::Kind::pon
                                                           : ReplayAction::Kind::open_kan;
                ca.seat = s;
                ca.tile = tile;
                ca.from = turn;
                ca.call = c;
                push(ca);
                for (int32_t own : c.own)
                    if (!take(s, own, "a claim", error)) return false;
                turn = s;
                claimed = true;
                if (ca.kind == ReplayAction::Kind::open_kan) {
                    const SeatLog& claimer = r_.seats[static_cast<size_t>(s)];
                    const size_t ck = ci_[static_cast<size_t>(s)];
                    if (ck >= claimer.discards.size() || claimer.discards[ck].kan ||
                        claimer.discards[ck].tile != 0 || claimer.discards[ck].tsumogiri)
                        return fail(error, seatName(s) +
                                               "'s open kan is not followed by the 0 "
                                               "its turn takes among the discards");
                    ++ci_[static_cast<size_t>(s)];
                    need_draw = true;
                    replacement = true;
                } else {
                    need_draw = false;
                }
            }
            if (!claimed) {
                turn = (turn + 1) % 4;
                need_draw = true;
            }
        }
        return fail(error, "the round does not end");
    }

  private:
    void push(const ReplayAction& a) { out_.push_back(a); }

    bool fail(std::string& error, const std::string& why) {
        error = out_.empty() ? "the starting hands: " + why
                             : "action " + std::to_string(out_.size()) + " (" +
                                   out_.back().describe() + "): " + why;
        return false;
    }

    bool add(int32_t seat, int32_t code, const char* what, std::string& error) {
        const int32_t k = kindOfCode(code);
        if (k < 0) return fail(error, tileName(code) + " in " + what + " is not a tile");
        int32_t& n = seen_[static_cast<size_t>(k)];
        if (++n > 4)
            return fail(error,
                        "a fifth " + tileName(code) + " (" + seatName(seat) + ", " + what + ")");
        ++held_[static_cast<size_t>(seat)][static_cast<size_t>(k)];
        return true;
    }

    bool take(int32_t seat, int32_t code, const char* what, std::string& error) {
        const int32_t k = kindOfCode(code);
        int32_t& n = held_[static_cast<size_t>(seat)][static_cast<size_t>(k < 0 ? 0 : k)];
        if (k < 0 || n <= 0)
            return fail(error,
                        seatName(seat) + " does not hold the " + tileName(code) + " of " + what);
        --n;
        return true;
    }

    bool exhausted(int32_t seat) const {
        const size_t s = static_cast<size_t>(seat);
        return di_[s] >= r_.seats[s].draws.size() && ci_[s] >= r_.seats[s].discards.size();
    }

    bool isWinner(int32_t seat, int32_t from) const {
        if (r_.result.kind != RoundResult::Kind::win) return false;
        for (const WinResult& w : r_.result.wins)
            if (w.winner == seat && w.from == from) return true;
        return false;
    }

    bool win(ReplayAction::Kind kind, int32_t seat, int32_t from, int32_t tile,
             std::string& error) {
        ReplayAction a;
        a.kind = kind;
        a.seat = seat;
        a.from = from;
        a.tile = tile;
        push(a);
        return leftovers(error);
    }

    bool end(std::string& error) {
        if (r_.result.kind == RoundResult::Kind::win)
            return fail(error, "the lists run out, but the record says the round was won");
        ReplayAction a;
        a.kind = ReplayAction::Kind::exhaustive_draw;
        a.seat = kNoSeat;
        push(a);
        return leftovers(error);
    }

    bool leftovers(std::string& error) {
        for (int32_t s = 0; s < 4; ++s) {
            const size_t i = static_cast<size_t>(s);
            const size_t more =
                r_.seats[i].draws.size() - di_[i] + r_.seats[i].discards.size() - ci_[i];
            if (more > 0)
                return fail(error, seatName(s) + " has " + std::to_string(more) +
                                       " more entries after the round's end");
        }
        return true;
    }

    const RoundLog& r_;
    std::vector<ReplayAction>& out_;
    std::array<size_t, 4> di_{}, ci_{};
    std::array<int32_t, 4> last_drawn_{};
    std::array<int32_t, 34> seen_{};
    std::array<std::array<int32_t, 34>, 4> held_{};
};
}  // namespace

bool roundActions(const RoundLog& round, std::vector<ReplayAction>& out, std::string& error) {
    out.clear();
    ActionReader reader(round, out);
    if (reader.read(error)) return true;
    return false;
}

// ---- deck ----------------------------------------------------------------------------

namespace {
// The table's wall, broken at stack 0: deck tiles 2k (bottom) and 2k+1 (top) form stack
// k; stacks 0 .. 6 are the dead wall, live draws take stacks 7 .. 67 top first.
constexpr int32_t kDeadStacks = 7;
constexpr int32_t kLiveTiles = 136 - 2 * kDeadStacks;
int32_t liveSlot(int32_t i) {
    const int32_t stack = kDeadStacks + i / 2;
    return 2 * stack + (i % 2 == 0 ? 1 : 0);
}
}  // namespace

bool roundDeck(const RoundLog& round, const std::vector<ReplayAction>& actions,
               std::array<int32_t, 136>& deck, std::string& error) {
    deck.fill(-1);
    std::array<int32_t, 34> used{};
    auto put = [&](int32_t slot, int32_t code, const std::string& what) {
        const int32_t k = kindOfCode(code);
        if (k < 0) {
            error = what + ": " + std::to_string(code) + " is not a tile";
            return false;
        }
        int32_t& at = deck[static_cast<size_t>(slot)];
        if (at == k) return true;
        if (at >= 0) {
            error = what + ": the table's wall holds " +
                    tileName(tileCode(MahjongTileData::fromInt(at))) + " where the record puts " +
                    tileName(code);
            return false;
        }
        if (++used[static_cast<size_t>(k)] > 4) {
            error = what + ": a fifth " + tileName(code);
            return false;
        }
        at = k;
        return true;
    };
    // The deal: three passes of four tiles to seats 0 .. 3, then one tile each.
    for (int32_t s = 0; s < 4; ++s) {
        const std::vector<int32_t>& hand = round.seats[static_cast<size_t>(s)].hand;
        for (size_t j = 0; j < hand.size() && j < 13; ++j) {
            const int32_t pass = static_cast<int32_t>(j) / 4, in_pass = static_cast<int32_t>(j) % 4;
            const int32_t live = j < 12 ? pass * 16 + s * 4 + in_pass : 48 + s;
            if (!put(liveSlot(live), hand[j], seatName(s) + "'s starting hand")) return false;
        }
    }
    for (size_t i = 0; i < round.dora.size(); ++i) {
        if (i >= 5) {
            error = "more than five dora indicators";
            return false;
        }
        if (!put(2 * (4 - static_cast<int32_t>(i)) + 1, round.dora[i],
                 "dora indicator " + std::to_string(i + 1)))
            return false;
    }
    for (size_t i = 0; i < round.ura.size() && i < 5; ++i)
        if (!put(2 * (4 - static_cast<int32_t>(i)), round.ura[i],
                 "ura-dora indicator " + std::to_string(i + 1)))
            return false;
    // Replacement draws: the dead wall's stacks from the last inward, top first; each one
    // drops the next tile of the stack after it, as the table's dead wall does.
    std::array<std::array<bool, 2>, kDeadStacks> taken{};  // [stack][0 top, 1 bottom]
    int32_t dead_index = kDeadStacks - 1;
    int32_t live = 52;
    for (size_t a = 0; a < actions.size(); ++a) {
        const ReplayAction& act = actions[a];
        if (act.kind != ReplayAction::Kind::draw) continue;
        const std::string what = "action " + std::to_string(a + 1) + " (" + act.describe() + ")";
        if (!act.replacement) {
            if (live >= kLiveTiles) {
                error = what + ": the live wall has no tile left";
                return false;
            }
            if (!put(liveSlot(live++), act.tile, what)) return false;
            continue;
        }
        if (dead_index < 0) {
            error = what + ": the dead wall has no replacement tile left";
            return false;
        }
        auto& stack = taken[static_cast<size_t>(dead_index)];
        const int side = stack[0] ? 1 : 0;
        stack[static_cast<size_t>(side)] = true;
        if (!put(2 * dead_index + (side == 0 ? 1 : 0), act.tile, what)) return false;
        --dead_index;
        if (dead_index >= 0) {
            auto& next = taken[static_cast<size_t>(dead_index)];
            next[next[0] ? 1 : 0] = true;
        }
    }
    // The tiles nobody saw, in kind order.
    int32_t kind = 0;
    for (int32_t& at : deck) {
        if (at >= 0) continue;
        while (kind < 34 && used[static_cast<size_t>(kind)] >= 4) ++kind;
        if (kind >= 34) {
            error = "the deck does not hold 136 tiles";
            return false;
        }
        at = kind;
        ++used[static_cast<size_t>(kind)];
    }
    return true;
}

// ---- seats ---------------------------------------------------------------------------

RecordSeats::RecordSeats(TileController& table, const RoundLog& round,
                         std::vector<ReplayAction> actions, TableEvents* forward)
    : table_(table),
      round_(round),
      actions_(std::move(actions)),
      forward_(forward),
      previous_(table.events) {
    table_.events = this;
}

RecordSeats::~RecordSeats() {
    if (table_.events == this) table_.events = previous_;
}

void RecordSeats::fail(const std::string& why) {
    if (!problem_.empty()) return;
    problem_ = "round " + round_.name();
    if (done_ < static_cast<int32_t>(actions_.size()))
        problem_ += ", action " + std::to_string(done_ + 1) + " (" +
                    actions_[static_cast<size_t>(done_)].describe() + ")";
    problem_ += ": " + why;
}

bool RecordSeats::prepare(bool set_counters) {
    std::array<int32_t, 136> deck{};
    std::string error;
    if (!roundDeck(round_, actions_, deck, error)) {
        problem_ = "round " + round_.name() + ": " + error;
        return false;
    }
    std::vector<MahjongTile*> pool = table_.mahjong_deck;
    if (pool.size() != 136) {
        problem_ = "round " + round_.name() + ": the table's deck holds " +
                   std::to_string(pool.size()) + " tiles";
        return false;
    }
    std::vector<MahjongTile*> ordered;
    ordered.reserve(136);
    for (int32_t kind : deck) {
        auto it = std::find_if(pool.begin(), pool.end(), [&](const MahjongTile* t) {
            return t && t->toData().realKind() == kind;
        });
        if (it == pool.end()) {
            problem_ =
                "round " + round_.name() + ": the table's deck lacks a tile the record needs";
            return false;
        }
        ordered.push_back(*it);
        *it = nullptr;
    }
    table_.mahjong_deck = ordered;
    table_.all_tiles = ordered;
    table_.wall->dont_shuffle = true;
    if (set_counters) {
        table_.points = round_.scores;
        table_.honba = round_.honba;
        table_.bet_pool = 1000 * round_.deposits;
        table_.seat_round =
            static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + round_.dealer());
        table_.table_round =
            static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + (round_.kyoku / 4) % 4);
        table_.updateWinds();
        table_.updateDealer();
        table_.current_turn = table_.dealerSeat();
        table_.ui->setPanelScores(table_.points);
    }
    return true;
}

void RecordSeats::expect(ReplayAction::Kind kind, int32_t seat, int32_t tile,
                         const std::string& seen) {
    if (!problem_.empty()) return;
    if (done_ >= static_cast<int32_t>(actions_.size())) {
        fail("the table goes on after the record's last action: " + seen);
        return;
    }
    const ReplayAction& a = actions_[static_cast<size_t>(done_)];
    if (a.kind != kind || a.seat != seat || kindOfCode(a.tile) != kindOfCode(tile)) {
        fail("the table has " + seen);
        return;
    }
    ++done_;
}

void RecordSeats::update() {
    if (finished_ || !problem_.empty() || done_ >= static_cast<int32_t>(actions_.size())) return;
    for (const PlayerHand* h : table_.hands)
        if (h->waiting_on_call_response) {
            answerOffers();
            return;
        }
    using S = TileController::TurnState;
    if (table_.state == S::discard || table_.state == S::riichi_discard) chooseDiscard();
}

void RecordSeats::answerOffers() {
    const ReplayAction& a = actions_[static_cast<size_t>(done_)];
    using K = ReplayAction::Kind;
    for (int32_t i = 0; i < 4; ++i) {
        PlayerHand& h = *table_.hands[static_cast<size_t>(i)];
        PlayerController& p = *table_.plcs[static_cast<size_t>(i)];
        if (!h.waiting_on_call_response) continue;
        const bool mine = a.seat == i;
        auto take = [&](bool& flag) {
            flag = true;
            h.wants_to_call = true;
            h.waiting_on_call_response = false;
        };
        if (h.ron_available || h.tsumo_available) {
            if (mine && a.kind == K::ron && h.ron_available) {
                take(h.ron_taken);
                continue;
            }
            if (mine && a.kind == K::tsumo && h.tsumo_available) {
                take(h.tsumo_taken);
                continue;
            }
            // The record's player let the win go.
            p.declineWin();
            if (!h.waiting_on_call_response) continue;
        }
        if (mine && a.kind == K::pon && h.pon_available) {
            take(h.pon_taken);
        } else if (mine && a.kind == K::open_kan && h.discard_kan_available) {
            take(h.discard_kan_taken);
        } else if (mine && a.kind == K::chi && h.chi_available && h.stealable_discard) {
            // The chi shape: its place among the shapes the hand offers, lowest first.
            std::vector<int32_t> own;
            for (int32_t c : a.call.own) own.push_back(tileFromCode(c).value());
            std::sort(own.begin(), own.end());
            int32_t choice = 0;
            const int32_t offered = h.numChiAvailable(h.stealable_discard);
            for (int32_t n = 1; n <= offered && choice == 0; ++n) {
                const std::vector<MahjongTile*> pair = h.giveChiPair(h.stealable_discard, n);
                if (pair.size() == 2) {
                    std::pair<int32_t, int32_t> got{pair[0]->toData().value(),
                                                    pair[1]->toData().value()};
                    if (got.first > got.second) std::swap(got.first, got.second);
                    if (own.size() == 2 && got.first == own[0] && got.second == own[1]) choice = n;
                }
            }
            if (choice == 0) {
                fail("the table offers " + seatName(i) + " no chi of that shape");
                return;
            }
            h.chi_choice = choice;
            take(h.chi_taken);
        } else if (mine && a.kind == K::closed_kan && h.closed_kan_available &&
                   kindOfCode(tileCode(h.dealtClosedKan())) == kindOfCode(a.tile)) {
            take(h.closed_kan_taken);
        } else if (mine && a.kind == K::added_kan && h.added_kan_available) {
            take(h.added_kan_taken);
        } else if (mine && a.kind == K::discard && a.riichi && h.riichi_available) {
            take(h.riichi_taken);
            // As a seat's riichi does: ippatsu opens, and on the first discard it is double.
            h.ippatsu_possible = true;
            h.double_riichi = h.tenhou_possible;
        } else {
            p.declineAvailableCall();
        }
    }
}

void RecordSeats::chooseDiscard() {
    const ReplayAction& a = actions_[static_cast<size_t>(done_)];
    const int32_t seat = table_.current_turn;
    const bool riichi_turn = table_.state == TileController::TurnState::riichi_discard;
    if (a.kind != ReplayAction::Kind::discard || a.seat != seat) {
        fail("the table waits for " + seatName(seat) + " to discard");
        return;
    }
    if (a.riichi != riichi_turn) {
        fail(a.riichi ? "the table did not offer " + seatName(seat) + " riichi"
                      : "the table has " + seatName(seat) + " in a riichi discard");
        return;
    }
    PlayerHand& h = *table_.hands[static_cast<size_t>(seat)];
    MahjongTile* pick = nullptr;
    const int32_t kind = kindOfCode(a.tile);
    const MahjongTile* drawn = h.last_tile_added;
    if (a.tsumogiri && drawn && drawn->toData().realKind() == kind) {
        pick = const_cast<MahjongTile*>(drawn);
    } else {
        for (MahjongTile* t : h.tiles)
            if (t->toData().realKind() == kind && (!pick || pick == drawn)) pick = t;
    }
    if (!pick) {
        fail(seatName(seat) + " holds no " + tileName(a.tile));
        return;
    }
    table_.plcs[static_cast<size_t>(seat)]->tile_click = pick;
}

void RecordSeats::matchStarted(const TileController& table) {
    if (forward_) forward_->matchStarted(table);
}

void RecordSeats::matchFinished(const TileController& table) {
    if (forward_) forward_->matchFinished(table);
}

void RecordSeats::roundDealt(const TileController& table) {
    if (forward_) forward_->roundDealt(table);
    if (table.points != round_.scores)
        fail("the round starts with points " + fourText(table.points) + ", the record says " +
             fourText(round_.scores));
    else if (table.honba != round_.honba)
        fail("the round starts with " + std::to_string(table.honba) + " honba, the record says " +
             std::to_string(round_.honba));
    else if (table.bet_pool != 1000 * round_.deposits)
        fail("the round starts with " + std::to_string(table.bet_pool / 1000) +
             " riichi deposits, the record says " + std::to_string(round_.deposits));
    else if (table.dealerSeat() != round_.dealer())
        fail(seatName(table.dealerSeat()) + " deals, the record says " + seatName(round_.dealer()));
}

void RecordSeats::tileDrawn(const TileController& table, int32_t seat, const MahjongTile& tile,
                            bool replacement) {
    if (forward_) forward_->tileDrawn(table, seat, tile, replacement);
    expect(ReplayAction::Kind::draw, seat, tileCode(tile.toData()),
           seatName(seat) + " draw " + tile.toData().getShortName());
}

void RecordSeats::tileDiscarded(const TileController& table, int32_t seat, const MahjongTile& tile,
                                bool riichi) {
    if (forward_) forward_->tileDiscarded(table, seat, tile, riichi);
    if (isSeat(seat)) table_.plcs[static_cast<size_t>(seat)]->tile_click = nullptr;
    expect(ReplayAction::Kind::discard, seat, tileCode(tile.toData()),
           seatName(seat) + " discard " + tile.toData().getShortName());
}

void RecordSeats::meldMade(const TileController& table, int32_t seat, PlayerHand::CallType kind,
                           const Meld& meld, int32_t from, const MahjongTile* tile) {
    if (forward_) forward_->meldMade(table, seat, kind, meld, from, tile);
    using K = ReplayAction::Kind;
    K k = K::pon;
    const char* verb = "pon";
    switch (kind) {
        case PlayerHand::CallType::chi:
            k = K::chi, verb = "chi";
            break;
        case PlayerHand::CallType::discard_kan:
            k = K::open_kan, verb = "kan";
            break;
        case PlayerHand::CallType::closed_kan:
            k = K::closed_kan, verb = "closed kan";
            break;
        case PlayerHand::CallType::added_kan:
            k = K::added_kan, verb = "added kan";
            break;
        default:
            break;
    }
    const int32_t code = tile ? tileCode(tile->toData()) : 0;
    expect(k, seat, code, seatName(seat) + " " + verb + " " + tileName(code));
}

void RecordSeats::roundScored(const TileController& table, int32_t winner, bool ron, int32_t payer,
                              const std::array<int32_t, 4>& before) {
    if (forward_) forward_->roundScored(table, winner, ron, payer, before);
    if (!problem_.empty()) return;
    for (size_t i = 0; i < 4; ++i)
        table_deltas_[i] = static_cast<int32_t>(int64_t{table.points[i]} - before[i]);
    if (done_ != static_cast<int32_t>(actions_.size()) - 1) {
        fail("the table ends the round here");
        return;
    }
    const ReplayAction& a = actions_[static_cast<size_t>(done_)];
    using K = ReplayAction::Kind;
    const bool nagashi =
        isSeat(winner) &&
        table.hands[static_cast<size_t>(winner)]->logic.yaku.contains(YakuType::nagashimangan);
    std::string seen;
    if (!isSeat(winner) || nagashi)
        seen = "a draw";
    else if (ron)
        seen = seatName(winner) + " win by ron from " + seatName(payer);
    else
        seen = seatName(winner) + " win by tsumo";
    const bool same =
        (a.kind == K::exhaustive_draw && (!isSeat(winner) || nagashi)) ||
        (a.kind == K::tsumo && isSeat(winner) && !nagashi && !ron && winner == a.seat) ||
        (a.kind == K::ron && isSeat(winner) && ron && winner == a.seat && payer == a.from);
    if (!same) {
        fail("the table ends the round with " + seen);
        return;
    }
    if (table_deltas_ != round_.result.deltas) {
        fail("the table pays " + fourText(table_deltas_) + ", the record says " +
             fourText(round_.result.deltas));
        return;
    }
    ++done_;
    finished_ = true;
}

// ---- match check ---------------------------------------------------------------------

namespace {
constexpr int32_t kStallFrames = 600;  // frames without a new action before giving up

MatchOptions replayOptions(const MatchRecord& record) {
    MatchOptions o;
    o.player_types = {PlayerType::human, PlayerType::human, PlayerType::human, PlayerType::human};
    o.winds = record.rule.winds == 2 ? 2 : 1;
    o.starting_points = record.rule.starting_points;
    o.animation_time = 0;
    o.fast_wall_build = true;
    return o;
}

// Steps the table until `done` holds, the seats fail, or no action comes for a while.
bool runUntil(MatchRunner& runner, RecordSeats& seats, const std::function<bool()>& done) {
    int32_t last = seats.done(), idle = 0;
    while (!done()) {
        if (!seats.problem().empty()) return false;
        runner.driver->step();
        if (seats.done() != last) {
            last = seats.done();
            idle = 0;
        } else if (++idle > kStallFrames) {
            seats.fail("the table does not carry this action out");
            return false;
        }
    }
    return seats.problem().empty();
}

bool roundEnded(const TileController& t) {
    return t.state == TileController::TurnState::win && t.hands_dealt;
}

std::string resultSummary(const RoundLog& r) {
    std::string s;
    if (r.result.kind == RoundResult::Kind::win) {
        for (const WinResult& w : r.result.wins) {
            if (!s.empty()) s += "; ";
            s += seatName(w.winner) +
                 (w.from == w.winner ? std::string(" tsumo") : " ron from " + seatName(w.from)) +
                 ": " + w.points_text;
            for (const std::string& y : w.yaku) s += " " + y;
        }
    } else {
        s = r.result.name == "流局" ? "draw (流局)" : r.result.name;
    }
    return s + ", deltas " + fourText(r.result.deltas);
}
}  // namespace

ReplayReport checkRecord(const MatchRecord& record) {
    ReplayReport report;
    MatchRunner runner(replayOptions(record));
    runner.check_invariants = false;
    runner.startMatch();
    bool match_goes_on = true;
    for (size_t ri = 0; ri < record.rounds.size(); ++ri) {
        const RoundLog& round = record.rounds[ri];
        report.rounds.push_back(RoundReport{round.name(), ""});
        auto refuse = [&](const std::string& why, int32_t action) {
            report.problem = why;
            report.round = static_cast<int32_t>(ri);
            report.action = action;
            report.rounds.back().summary = "INCONSISTENT: " + why;
            report.final_points = runner.table->points;
            return report;
        };
        if (!match_goes_on)
            return refuse("round " + round.name() + ": the match ended with the round before", 0);
        std::vector<ReplayAction> actions;
        std::string error;
        if (!roundActions(round, actions, error)) {
            int32_t action = 0;
            if (error.rfind("action ", 0) == 0) action = std::atoi(error.c_str() + 7);
            return refuse("round " + round.name() + ", " + error, action);
        }
        RecordSeats seats(*runner.table, round, std::move(actions));
        if (!seats.prepare(ri == 0)) return refuse(seats.problem(), 0);
        const engine::FrameDriver::CallbackId id =
            runner.driver->addCallback(engine::FramePhase::Input, [&seats] { seats.update(); });
        const bool played = runUntil(runner, seats, [&] { return roundEnded(*runner.table); });
        RoundRecord settled;
        if (played) match_goes_on = runner.settleAndContinue(settled);
        runner.driver->removeCallback(id);
        if (!seats.problem().empty() || !seats.finished()) {
            if (seats.problem().empty()) seats.fail("the round's result was not paid");
            return refuse(seats.problem(), seats.done() + 1);
        }
        report.rounds.back().summary = resultSummary(round);
    }
    report.final_points = runner.table->points;
    if (match_goes_on) {
        report.problem = "the record ends after round " + record.rounds.back().name() +
                         ", but the match goes on";
        report.round = static_cast<int32_t>(record.rounds.size());
        report.action = 0;
        return report;
    }
    if (record.final_scores && *record.final_scores != report.final_points) {
        report.problem = "the match ends with points " + fourText(report.final_points) +
                         ", the record says " + fourText(*record.final_scores);
        report.round = static_cast<int32_t>(record.rounds.size()) - 1;
        return report;
    }
    report.consistent = true;
    return report;
}

// ---- session -------------------------------------------------------------------------

ReplaySession::ReplaySession(MatchRecord record) : record_(std::move(record)) {
    for (const RoundLog& r : record_.rounds) {
        std::vector<ReplayAction> a;
        std::string error;
        if (!roundActions(r, a, error)) {
            a.clear();
            error = "round " + r.name() + ", " + error;
        }
        actions_.push_back(std::move(a));
        round_problems_.push_back(std::move(error));
    }
}

ReplaySession::~ReplaySession() {
    seats_.reset();
    runner_.reset();
}

const std::vector<ReplayAction>& ReplaySession::actions(int32_t round) const {
    static const std::vector<ReplayAction> kNone;
    if (round < 0 || round >= roundCount()) return kNone;
    return actions_[static_cast<size_t>(round)];
}

const std::string& ReplaySession::roundProblem(int32_t round) const {
    static const std::string kNoRound = "no such round";
    if (round < 0 || round >= roundCount()) return kNoRound;
    return round_problems_[static_cast<size_t>(round)];
}

const TileController* ReplaySession::table() const {
    return runner_ ? runner_->table.get() : nullptr;
}

engine::Scene* ReplaySession::scene() const {
    return runner_ ? &runner_->scene : nullptr;
}

bool ReplaySession::startRound(int32_t round) {
    seats_.reset();
    runner_ = std::make_unique<MatchRunner>(replayOptions(record_));
    runner_->check_invariants = false;
    runner_->startMatch();
    seats_ =
        std::make_unique<RecordSeats>(*runner_->table, record_.rounds[static_cast<size_t>(round)],
                                      actions_[static_cast<size_t>(round)]);
    round_ = round;
    action_ = 0;
    if (!seats_->prepare(true)) {
        problem_ = seats_->problem();
        return false;
    }
    RecordSeats* seats = seats_.get();
    runner_->driver->addCallback(engine::FramePhase::Input, [seats] { seats->update(); });
    TileController& t = *runner_->table;
    if (!runUntil(*runner_, *seats_, [&t] { return t.hands_dealt && !t.dealing_in_progress; })) {
        problem_ = seats_->problem();
        return false;
    }
    return true;
}

bool ReplaySession::seek(int32_t round, int32_t count) {
    if (round < 0 || round >= roundCount()) return false;
    if (count < 0) {
        if (round == 0) return false;
        --round;
        count = static_cast<int32_t>(actions(round).size());
    } else if (count > static_cast<int32_t>(actions(round).size())) {
        if (round + 1 >= roundCount()) return false;
        ++round;
        count = 0;
    }
    if (actions(round).empty()) {
        problem_ = roundProblem(round);
        return false;
    }
    problem_.clear();
    const bool reuse = runner_ && seats_ && round == round_ && count >= seats_->done() &&
                       seats_->problem().empty();
    if (!reuse && !startRound(round)) return false;
    TileController& t = *runner_->table;
    const int32_t last = static_cast<int32_t>(actions(round).size());
    const int32_t before_result = std::min(count, last - 1);
    if (!runUntil(*runner_, *seats_, [&] { return seats_->done() >= before_result; })) {
        problem_ = seats_->problem();
        return false;
    }
    if (count == last && !seats_->finished()) {
        // The result is the score button's: the table stands at the end-of-round panel.
        if (!runUntil(*runner_, *seats_, [&t] { return roundEnded(t); })) {
            problem_ = seats_->problem();
            return false;
        }
        runner_->ui.scoreAndAnimateHands(t);
        if (!seats_->problem().empty()) {
            problem_ = seats_->problem();
            return false;
        }
    }
    action_ = count;
    return true;
}

}  // namespace riichi::records
