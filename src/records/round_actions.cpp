// A record's round in play order, and its deck.
//
// Sections: actions, deck.
#include "records/round_actions.hpp"

#include <algorithm>

#include "table/seats.hpp"

namespace riichi::records {

std::string tileName(int32_t code) {
    const MahjongTileData t = tileFromCode(code);
    return t.isValid() ? t.getShortName() : std::to_string(code);
}

std::string seatName(int32_t seat) {
    return "seat " + std::to_string(seat);
}

std::string ReplayAction::describe() const {
    std::string who = seatName(seat);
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
            // A claim: a seat whose next draw entry claims this tile from this seat, by
            // the table's precedence (a pon or kan before a chi; the ron came above).
            bool claimed = false;
            for (int32_t step = 0; step < 6 && !claimed; ++step) {
                const int32_t pass = step / 3, k = step % 3 + 1;
                const int32_t s = (turn + k) % 4;
                const SeatLog& other = r_.seats[static_cast<size_t>(s)];
                const size_t at = di_[static_cast<size_t>(s)];
                if (at >= other.draws.size() || !other.draws[at].call) continue;
                const CallEntry& c = *other.draws[at].call;
                if (kindOfCode(c.called) != kindOfCode(tile) || c.from != k) continue;
                if ((c.kind == CallEntry::Kind::chi) != (pass == 1)) continue;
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
               std::array<int32_t, 136>& deck, std::string& error,
               const std::array<int32_t, 136>* wall, std::array<bool, 136>* unseen) {
    if (unseen) unseen->fill(false);
    if (wall)
        deck = *wall;
    else
        deck.fill(-1);
    const char* const holder = wall ? ": the wall holds " : ": the table's wall holds ";
    std::array<int32_t, 34> used{};
    auto put = [&](int32_t slot, int32_t code, const std::string& what) {
        const int32_t k = kindOfCode(code);
        if (k < 0) {
            error = what + ": " + std::to_string(code) + " is not a tile";
            return false;
        }
        int32_t& at = deck[static_cast<size_t>(slot)];
        // The same tile, a red five only where the record has the red one.
        if (at == code) return true;
        if (at >= 0) {
            error = what + holder + tileName(at) + " where the record puts " + tileName(code);
            return false;
        }
        if (++used[static_cast<size_t>(k)] > 4) {
            error = what + ": a fifth " + tileName(code);
            return false;
        }
        at = code;
        return true;
    };
    // The deal: three passes of four tiles to seats 0 .. 3, then one tile each.
    auto dealSlot = [](int32_t seat, int32_t j) {
        return liveSlot(j < 12 ? j / 4 * 16 + seat * 4 + j % 4 : 48 + seat);
    };
    for (int32_t s = 0; s < 4; ++s) {
        const std::vector<int32_t>& hand = round.seats[static_cast<size_t>(s)].hand;
        const std::string what = seatName(s) + "'s starting hand";
        if (wall) {
            // A record lists a hand sorted: the wall must deal the same tiles in any order.
            std::vector<int32_t> dealt, listed;
            for (int32_t j = 0; j < 13; ++j)
                dealt.push_back((*wall)[static_cast<size_t>(dealSlot(s, j))]);
            for (const int32_t code : hand) listed.push_back(code);
            std::sort(dealt.begin(), dealt.end());
            std::sort(listed.begin(), listed.end());
            if (dealt != listed) {
                error = what + " is not the one the wall deals";
                return false;
            }
            continue;
        }
        for (size_t j = 0; j < hand.size() && j < 13; ++j)
            if (!put(dealSlot(s, static_cast<int32_t>(j)), hand[j], what)) return false;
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
    // The tiles nobody saw, in kind order (plain: the table places its red fives).
    int32_t kind = 0;
    for (size_t i = 0; i < deck.size(); ++i) {
        int32_t& at = deck[i];
        if (at >= 0) continue;
        if (unseen) (*unseen)[i] = true;
        while (kind < 34 && used[static_cast<size_t>(kind)] >= 4) ++kind;
        if (kind >= 34) {
            error = "the deck does not hold 136 tiles";
            return false;
        }
        at = tileCode(MahjongTileData::fromInt(kind));
        ++used[static_cast<size_t>(kind)];
    }
    return true;
}

}  // namespace riichi::records
