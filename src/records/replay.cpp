// Replaying a record: the seats that play a round of it on the table, a whole match's
// check, and the viewer's session.
//
// Sections: seats, match check, session.
#include "records/replay.hpp"

#include <algorithm>
#include <functional>

#include "engine/frame_driver.hpp"
#include "records/recorder.hpp"
#include "records/yaku_names.hpp"
#include "table/match_runner.hpp"
#include "table/tile_controller.hpp"

namespace riichi::records {

namespace {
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

// ---- seats ---------------------------------------------------------------------------

RecordSeats::RecordSeats(TileController& table, const RoundLog& round,
                         std::vector<ReplayAction> actions, TableEvents* forward)
    : table_(table), round_(round), actions_(std::move(actions)), forward_(forward) {
    table_.addObserver(*this);
}

RecordSeats::~RecordSeats() {
    table_.removeObserver(*this);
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
    std::array<bool, 136> unseen{};
    std::string error;
    if (!roundDeck(round_, actions_, deck, error, nullptr, &unseen)) {
        problem_ = "round " + round_.name() + ": " + error;
        return false;
    }
    // A wall the record commits to, when it deals what the record says, is the deck: it
    // tells where every red five lies. (Whether it is the committed one is --verify's.)
    if (round_.shuffle && round_.shuffle->wall.size() == 136) {
        std::array<int32_t, 136> wall{}, dealt{};
        std::copy(round_.shuffle->wall.begin(), round_.shuffle->wall.end(), wall.begin());
        std::string ignored;
        if (roundDeck(round_, actions_, dealt, ignored, &wall)) {
            deck = dealt;
            unseen.fill(false);
        }
    }
    std::vector<MahjongTile*> pool = table_.mahjong_deck;
    if (pool.size() != 136) {
        problem_ = "round " + round_.name() + ": the table's deck holds " +
                   std::to_string(pool.size()) + " tiles";
        return false;
    }
    std::vector<MahjongTile*> ordered(136, nullptr);
    // The places the record fixes first, then those nobody saw: a plain five nobody saw
    // may be the table's red one, once the plain ones the record shows are placed.
    for (const bool open : {false, true})
        for (size_t i = 0; i < 136; ++i) {
            if (unseen[i] != open) continue;
            const int32_t kind = kindOfCode(deck[i]);
            const bool red = deck[i] >= 51 && deck[i] <= 53;  // the format's red fives
            auto pick = [&](bool want_red) {
                return std::find_if(pool.begin(), pool.end(), [&](const MahjongTile* t) {
                    return t && t->toData().realKind() == kind && t->toData().red_five == want_red;
                });
            };
            auto it = pick(red);
            if (it == pool.end() && open) it = pick(true);
            if (it == pool.end()) {
                problem_ = "round " + round_.name() + ": the table's deck lacks " +
                           tileName(deck[i]) + ", which the record needs";
                return false;
            }
            ordered[i] = *it;
            *it = nullptr;
        }
    table_.arrangeDeck(ordered);
    table_.wall->dont_shuffle = true;
    if (set_counters)
        table_.setRoundStart(
            round_.scores, round_.honba, 1000 * round_.deposits,
            static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + round_.dealer()),
            static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + (round_.kyoku / 4) % 4));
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
    if (table_.view().state == S::discard || table_.view().state == S::riichi_discard)
        chooseDiscard();
}

void RecordSeats::answerOffers() {
    const ReplayAction& a = actions_[static_cast<size_t>(done_)];
    using K = ReplayAction::Kind;
    for (int32_t i = 0; i < 4; ++i) {
        PlayerHand& h = *table_.hands[static_cast<size_t>(i)];
        if (!h.waiting_on_call_response) continue;
        const bool mine = a.seat == i;
        auto take = [&](const SeatAction& act) {
            const SubmitResult r = table_.submit(i, act);
            if (r != SubmitResult::accepted)
                fail("the table refuses " + seatName(i) + "'s call: " + submitResultName(r));
        };
        if (h.ron_available || h.tsumo_available) {
            if (mine && a.kind == K::ron && h.ron_available) {
                take(SeatAction::ron());
                continue;
            }
            // Another of the record's winners on the same tile, or one of the three rons
            // that ended the round.
            const bool also_won =
                a.kind == K::ron &&
                std::any_of(round_.result.wins.begin(), round_.result.wins.end(),
                            [&](const WinResult& w) { return w.winner == i && w.from == a.from; });
            const bool three_rons =
                a.kind == K::exhaustive_draw && round_.result.name == "三家和了";
            if (h.ron_available && (also_won || three_rons)) {
                take(SeatAction::ron());
                continue;
            }
            if (mine && a.kind == K::tsumo && h.tsumo_available) {
                take(SeatAction::tsumo());
                continue;
            }
            // The record's player let the win go.
            table_.submit(i, SeatAction::passWin());
            if (!h.waiting_on_call_response) continue;
        }
        if (mine && a.kind == K::pon && h.pon_available) {
            take(SeatAction::pon());
        } else if (mine && a.kind == K::open_kan && h.discard_kan_available) {
            take(SeatAction::openKan());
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
            take(SeatAction::chi(choice));
        } else if (mine && a.kind == K::closed_kan && h.closed_kan_available &&
                   kindOfCode(tileCode(h.dealtClosedKan())) == kindOfCode(a.tile)) {
            take(SeatAction::closedKan());
        } else if (mine && a.kind == K::added_kan && h.added_kan_available) {
            take(SeatAction::addedKan());
        } else if (a.kind == K::exhaustive_draw && round_.result.name == "九種九牌" &&
                   h.nine_terminals_available && i == table_.view().current_turn) {
            take(SeatAction::nineTerminals());
        } else if (mine && a.kind == K::discard && a.riichi && h.riichi_available) {
            take(SeatAction::riichi());
        } else {
            table_.submit(i, SeatAction::pass());
        }
    }
}

void RecordSeats::chooseDiscard() {
    const ReplayAction& a = actions_[static_cast<size_t>(done_)];
    const int32_t seat = table_.view().current_turn;
    const bool riichi_turn = table_.view().state == TileController::TurnState::riichi_discard;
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
    // The very tile: a red five is not the plain one.
    auto same = [&](const MahjongTile* t) { return tileCode(t->toData()) == a.tile; };
    if (a.tsumogiri && drawn && same(drawn)) {
        pick = const_cast<MahjongTile*>(drawn);
    } else {
        for (MahjongTile* t : h.tiles)
            if (same(t) && (!pick || pick == drawn)) pick = t;
        // A record of a table without red fives, or one that does not tell them apart.
        if (!pick)
            for (MahjongTile* t : h.tiles)
                if (t->toData().realKind() == kind && (!pick || pick == drawn)) pick = t;
    }
    if (!pick) {
        fail(seatName(seat) + " holds no " + tileName(a.tile));
        return;
    }
    const SubmitResult r = table_.submit(seat, SeatAction::discard(pick));
    if (r != SubmitResult::accepted)
        fail("the table refuses " + seatName(seat) + "'s discard: " + submitResultName(r));
}

void RecordSeats::matchStarted(const TileController& table) {
    if (forward_) forward_->matchStarted(table);
}

void RecordSeats::matchFinished(const TileController& table) {
    if (forward_) forward_->matchFinished(table);
}

void RecordSeats::roundDealt(const TileController& table) {
    if (forward_) forward_->roundDealt(table);
    if (table.view().points != round_.scores)
        fail("the round starts with points " + fourText(table.view().points) +
             ", the record says " + fourText(round_.scores));
    else if (table.view().honba != round_.honba)
        fail("the round starts with " + std::to_string(table.view().honba) +
             " honba, the record says " + std::to_string(round_.honba));
    else if (table.view().bet_pool != 1000 * round_.deposits)
        fail("the round starts with " + std::to_string(table.view().bet_pool / 1000) +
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
    table_deltas_ = formatDeltas(table, ron, payer, before);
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
    if (a.kind == K::exhaustive_draw && !nagashi &&
        (table.view().abortive_draw != AbortiveDraw::none) !=
            isAbortiveDrawName(round_.result.name)) {
        fail(std::string("the table ends the round with ") +
             (table.view().abortive_draw != AbortiveDraw::none
                  ? std::string("an abortive draw (") +
                        abortiveDrawName(table.view().abortive_draw) + ")"
                  : std::string("the wall's end")) +
             ", the record says " + round_.result.name);
        return;
    }
    if (table_deltas_ != round_.result.deltas) {
        fail("the table pays " + fourText(table_deltas_) + ", the record says " +
             fourText(round_.result.deltas));
        return;
    }
    if (a.kind == K::tsumo || a.kind == K::ron) {
        // Every winner on the tile, in the record's order: the first, then the others.
        std::vector<std::pair<int32_t, const LogicalHand*>> winners = {
            {winner, &table.hands[static_cast<size_t>(winner)]->logic}};
        for (const TileController::ExtraWin& e : table.extraWins())
            winners.emplace_back(e.seat, &e.hand);
        auto seats = [](const std::vector<int32_t>& v) {
            std::string out;
            for (int32_t s : v) out += (out.empty() ? "" : " and ") + seatName(s);
            return out;
        };
        std::vector<int32_t> table_seats, record_seats;
        for (const auto& w : winners) table_seats.push_back(w.first);
        for (const WinResult& w : round_.result.wins) record_seats.push_back(w.winner);
        if (table_seats != record_seats) {
            fail("the table's winners are " + seats(table_seats) + ", the record says " +
                 seats(record_seats));
            return;
        }
        for (size_t n = 0; n < winners.size(); ++n) {
            // The yaku, in any order: a hand-edited list is no more the table's than a delta.
            std::vector<std::string> scored = yakuStrings(*winners[n].second);
            std::vector<std::string> written = round_.result.wins[n].yaku;
            std::sort(scored.begin(), scored.end());
            std::sort(written.begin(), written.end());
            if (scored != written) {
                auto list = [](const std::vector<std::string>& v) {
                    std::string out;
                    for (const std::string& y : v) out += (out.empty() ? "" : " ") + y;
                    return out.empty() ? std::string("none") : out;
                };
                const std::string whose = n == 0 ? "" : " for " + seatName(winners[n].first);
                fail("the table scores " + list(scored) + whose + ", the record says " +
                     list(written));
                return;
            }
        }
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
    o.rules = Rules::of(presetFromName(record.rule.preset).value_or(RulePreset::classic));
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
    return t.view().state == TileController::TurnState::win && t.view().hands_dealt;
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

ReplayReport checkRecord(const MatchRecord& record, TableEvents* observer) {
    ReplayReport report;
    if (!presetFromName(record.rule.preset)) {
        report.problem = "the record's rules \"" + record.rule.preset +
                         "\" are none this table plays (classic, standard)";
        report.round = 0;
        report.action = 0;
        return report;
    }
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
            report.final_points = runner.table->view().points;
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
        RecordSeats seats(*runner.table, round, std::move(actions), observer);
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
    report.final_points = runner.table->view().points;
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
            error.insert(0, "round " + r.name() + ", ");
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
    if (!runUntil(*runner_, *seats_,
                  [&t] { return t.view().hands_dealt && !t.view().dealing_in_progress; })) {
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
        t.settleRound();
        if (!seats_->problem().empty()) {
            problem_ = seats_->problem();
            return false;
        }
    }
    action_ = count;
    return true;
}

}  // namespace riichi::records
