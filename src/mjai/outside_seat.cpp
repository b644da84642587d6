// OutsideSeat: the table's offers as possible actions, the program's reply checked
// against them and submitted to the table, as a computer seat's are.
#include "mjai/outside_seat.hpp"

#include "engine/log.hpp"
#include "mjai/bot.hpp"
#include "mjai/mjai_tiles.hpp"
#include "table/tile_controller.hpp"

namespace riichi::mjai {

namespace {

// Null entries are left out, so the list can be shorter than the one given.
TileList dataOf(const std::vector<MahjongTile*>& tiles) {
    TileList out;
    for (const MahjongTile* t : tiles)
        if (t) out.push_back(t->toData());
    return out;
}

// Without a tile, pai keeps its default value; reach, a closed kan and nine terminals are offered
// that way.
Action offer(ActionType type, int32_t actor, int32_t target, const MahjongTile* pai,
             const TileList& consumed = {}) {
    Action a;
    a.type = type;
    a.actor = actor;
    a.target = target;
    if (pai) a.pai = pai->toData();
    a.consumed = consumed;
    return a;
}

// The offers open to the hand now, as the actions that take them; `chi_choice` says which
// chi shape each chi action is (0 for the others).
std::vector<Action> offersOf(PlayerHand& h, const TileController& tc, bool on_draw, int32_t seat,
                             std::vector<int32_t>& chi_choice) {
    std::vector<Action> out;
    // Adds to both lists at once, so chi_choice[i] belongs to out[i]; answerOffers relies on the
    // two having the same length and order.
    auto push = [&](Action a, int32_t choice = 0) {
        out.push_back(std::move(a));
        chi_choice.push_back(choice);
    };
    if (on_draw) {
        const MahjongTile* drawn = h.callable_drawn_tile;
        if (h.tsumo_available) push(offer(ActionType::hora, seat, seat, drawn));
        if (h.riichi_available) push(offer(ActionType::reach, seat, -1, nullptr));
        if (h.closed_kan_available) {
            const MahjongTileData kind = h.dealtClosedKan();
            // The tile of the kind the hand reports, or the drawn tile when it reports no valid
            // kind. With neither, no closed kan is offered.
            const MahjongTile* t = kind.isValid() ? h.mahjongTileDataToMahjongTile(kind) : drawn;
            if (t)
                push(
                    offer(ActionType::ankan, seat, -1, nullptr, dataOf(h.giveClosedKanTriple(*t))));
        }
        if (h.added_kan_available && drawn)
            if (const Meld* pon = h.giveAddedKanTriple(*drawn))
                push(offer(ActionType::kakan, seat, -1, drawn, dataOf(pon->group)));
        if (h.nine_terminals_available) push(offer(ActionType::ryukyoku, seat, -1, nullptr));
        return out;
    }
    MahjongTile* d = h.stealable_discard;
    if (!d) return out;
    // The seat recorded as the ron discarder comes first; the seat whose turn it is stands in when
    // none is recorded.
    const int32_t from =
        isSeat(tc.view().ron_discarder) ? tc.view().ron_discarder : tc.view().current_turn;
    if (h.ron_available) push(offer(ActionType::hora, seat, from, d));
    if (h.pon_available) push(offer(ActionType::pon, seat, from, d, dataOf(h.givePonPair(*d))));
    if (h.discard_kan_available)
        push(offer(ActionType::daiminkan, seat, from, d, dataOf(h.giveDiscardKanTriple(*d))));
    // Shapes are counted from 1, and the same number later goes to SeatAction::chi, so it must not
    // be shifted to start at 0.
    if (h.chi_available)
        for (int32_t c = 1; c <= h.numChiAvailable(d); ++c)
            push(offer(ActionType::chi, seat, from, d, dataOf(h.giveChiPair(d, c))), c);
    return out;
}

// Submits one taken offer to the table, as a computer seat's yes is.
void take(PlayerController& plc, PlayerHand& h, const Action& a, int32_t chi_choice) {
    SeatAction act = SeatAction::pass();
    switch (a.type) {
        case ActionType::hora:
            // The protocol has one hora for both wins, so the hand's ron flag decides which one is
            // submitted.
            act = h.ron_available ? SeatAction::ron() : SeatAction::tsumo();
            break;
        case ActionType::reach:
            act = SeatAction::riichi();
            break;
        case ActionType::ankan:
            act = SeatAction::closedKan();
            break;
        case ActionType::kakan:
            act = SeatAction::addedKan();
            break;
        case ActionType::daiminkan:
            act = SeatAction::openKan();
            break;
        case ActionType::pon:
            act = SeatAction::pon();
            break;
        case ActionType::chi:
            act = SeatAction::chi(chi_choice);
            break;
        case ActionType::ryukyoku:
            act = SeatAction::nineTerminals();
            break;
        default:
            break;
    }
    // A refused action is logged and not tried again; the counts are left alone.
    const SubmitResult r = plc.tc->submit(plc.this_player, act);
    if (r != SubmitResult::accepted)
        engine::debugLog("outside seat ", plc.this_player, ": ", submitResultName(r));
}

// Lets every offer go: a win passed is a winning tile passed (furiten), as the table says.
void pass(PlayerController& plc, PlayerHand& /*h*/) {
    plc.tc->submit(plc.this_player, SeatAction::pass());
}

}  // namespace

// Numbers are summed, but the first exit note is kept, so a later exit does not replace the
// earlier reason.
void OutsideCounts::add(const OutsideCounts& o) {
    late += o.late;
    illegal += o.illegal;
    unreadable += o.unreadable;
    decisions += o.decisions;
    if (o.exited && !exited) {
        exited = true;
        exit_note = o.exit_note;
    }
}

OutsideSeat::OutsideSeat(std::string command_in, int32_t seat_in,
                         std::chrono::milliseconds reply_wait)
    : command(std::move(command_in)), seat(seat_in), log_(seat_in), reply_wait_(reply_wait) {
    // What the log writes collects in batch_ until a question or the match's end sends it. The
    // sink holds this object's address, so the seat must stay where it was built.
    log_.sink = [this](Json e) { batch_.push_back(std::move(e)); };
}

OutsideSeat::~OutsideSeat() = default;

// May be called more than once: the note and the warning are made the first time. Setting exited
// also keeps matchStarted from starting the program again.
void OutsideSeat::gone(const std::string& why) {
    if (!counts.exited) {
        counts.exited = true;
        counts.exit_note = why + " (round " + std::to_string(rounds_) + ")";
        engine::warnLog("seat ", seat, " mjai:", command, ": ", counts.exit_note,
                        "; the Strong tier plays it from now on");
    }
    child_.finish(std::chrono::milliseconds(200));
}

// Empties batch_ whether or not an answer comes, so no event is sent twice. An empty result tells
// the caller to play its fallback; the matching count has been raised by then.
std::optional<std::vector<Json>> OutsideSeat::ask() {
    ++counts.decisions;
    Json line;
    // One event goes as a bare object; any other number, none included, goes as an array.
    if (batch_.size() == 1) {
        line = std::move(batch_[0]);
    } else {
        line = Json::array();
        for (Json& e : batch_) line.push(std::move(e));
    }
    batch_.clear();
    if (!child_.writeLine(line.dump())) {
        gone("it stopped reading");
        return std::nullopt;
    }
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole loop, so stale replies do not lengthen the wait: with 2000 ms
    // allowed and an old answer read after 1500 ms, the real one has 500 ms left.
    const Clock::time_point until = Clock::now() + reply_wait_;
    for (;;) {
        std::string text;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        const ChildProcess::Read r =
            child_.readLine(text, std::max(left, std::chrono::milliseconds(0)));
        if (r == ChildProcess::Read::late) {
            ++counts.late;
            // The answer may still arrive later. Counting it here lets a later question throw it
            // away instead of taking it for its own reply.
            ++owed_;
            return std::nullopt;
        }
        if (r == ChildProcess::Read::ended) {
            gone("it exited");
            return std::nullopt;
        }
        // Replies are matched to questions by order alone. With owed_ at 2, the next two lines are
        // dropped and the third is the answer.
        if (owed_ > 0) {  // the answer to a question that timed out
            --owed_;
            continue;
        }
        Json reply;
        std::string error;
        if (!engine::parseJson(text, reply, error) || (!reply.isObject() && !reply.isArray())) {
            // This line was the answer to the present question, so nothing is added to owed_.
            ++counts.unreadable;
            return std::nullopt;
        }
        if (reply.isArray()) return reply.items();
        return std::vector<Json>{std::move(reply)};
    }
}

// Asks the program once about the open offers, then submits one action or a pass. On a draw the
// reply may also name the discard, which is left in pending_discard_ for chooseDiscard so that the
// program is not asked twice.
void OutsideSeat::answerOffers(PlayerController& plc, PlayerHand& hand) {
    if (!child_.running()) {
        plc.aiResolveCalls();
        return;
    }
    const bool on_draw = plc.tc->view().state == TileController::TurnState::drawn_call;
    std::vector<int32_t> chi_choice;
    const std::vector<Action> offers = offersOf(hand, *plc.tc, on_draw, seat, chi_choice);
    Json listed = Json::array();
    for (const Action& o : offers) listed.push(o.toJson());
    // The offers ride on the newest event, which is the one that asks. This must come before
    // ask(), which moves the batch away.
    if (!batch_.empty()) batch_.back().set("possible_actions", std::move(listed));
    const std::optional<std::vector<Json>> reply = ask();
    const MahjongTile* drawn = hand.last_tile_added;
    // The fallback for a missing or bad answer. On a draw outside riichi it also settles the
    // discard as the drawn tile, replacing any discard the reply named.
    auto passOn = [&] {
        pass(plc, hand);
        if (on_draw && drawn && !hand.riichi) pending_discard_ = drawn->toData();
    };
    if (!reply || reply->empty()) return passOn();
    Action a;
    if (!Action::fromJson(reply->front(), a)) {
        ++counts.unreadable;
        return passOn();
    }
    // An answer sent with its discard ([pon, dahai], [reach, dahai]) keeps the discard.
    for (size_t i = 1; i < reply->size(); ++i) {
        Action d;
        if (Action::fromJson((*reply)[i], d) && d.type == ActionType::dahai)
            pending_discard_ = d.pai;
    }
    // Off the draw, none is a plain refusal. On a draw it goes on to the offers, since a tile has
    // to be named there.
    if (a.type == ActionType::none && !on_draw) return pass(plc, hand);
    // Naming a discard on the draw refuses the offers, so the pass goes in first and the tile
    // waits for chooseDiscard.
    if (a.type == ActionType::dahai && on_draw && a.actor == seat) {
        pass(plc, hand);
        if (hand.riichi) {
            // In riichi the drawn tile goes by itself; another tile was no choice.
            if (drawn && !(a.pai == drawn->toData() && a.pai.red_five == drawn->toData().red_five))
                ++counts.illegal;
        } else {
            pending_discard_ = a.pai;
        }
        return;
    }
    // The table's own offer is submitted rather than the reply, so the program cannot add anything
    // that was not offered.
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i].sameAs(a)) return take(plc, hand, offers[i], chi_choice[i]);
    ++counts.illegal;
    passOn();
}

// Uses the discard already named, or asks for one. Null leaves the choice to the caller: it is
// returned when the program is not running, or when neither the named tile nor the drawn one is
// allowed.
MahjongTile* OutsideSeat::chooseDiscard(PlayerHand& hand, bool riichi) {
    if (!child_.running()) return nullptr;
    MahjongTile* drawn = hand.last_tile_added;
    // A tile barred by the swap rule is refused, and when riichi is being declared the tile must
    // also be removable.
    auto allowed = [&](MahjongTile* t) {
        return t && !hand.swapForbidden(t->toData()) && (!riichi || hand.isRemovable(t));
    };
    auto fallback = [&]() -> MahjongTile* { return allowed(drawn) ? drawn : nullptr; };
    // Taken and cleared together, so a named discard serves one turn and cannot leak into the
    // next.
    std::optional<MahjongTileData> want = pending_discard_;
    pending_discard_.reset();
    // With nothing named yet the program is asked now. For a riichi the log records the
    // declaration first, so that the question follows it.
    if (!want) {
        if (riichi)
            log_.declareRiichi(seat);
        else if (!batch_.empty())
            batch_.back().set("possible_actions", Json::array());  // a discard and nothing else
        const std::optional<std::vector<Json>> reply = ask();
        if (!reply) return fallback();
        // The first dahai in the reply counts; actions before it, such as a repeated reach, are
        // passed over.
        for (const Json& item : *reply) {
            Action a;
            if (Action::fromJson(item, a) && a.type == ActionType::dahai) {
                want = a.pai;
                break;
            }
        }
        // Tells two failures apart: a reply whose first item is no action is unreadable, and one
        // that reads well but names no discard is illegal.
        if (!want) {
            Action a;
            if (reply->empty() || !Action::fromJson(reply->front(), a))
                ++counts.unreadable;
            else
                ++counts.illegal;
            return fallback();
        }
    }
    // The very tile named, a red five or a plain one; a kind not held is no discard.
    MahjongTile* t = nullptr;
    for (MahjongTile* h : hand.tiles)
        if (h->toData() == *want && h->toData().red_five == want->red_five) t = t ? t : h;
    // With no exact match any held tile of the kind will do, so a plain five named while just the
    // red one is held still finds a tile.
    if (!t) t = hand.mahjongTileDataToMahjongTile(*want);
    if (!allowed(t)) {
        ++counts.illegal;
        return fallback();
    }
    return t;
}

// Clears what the last match left before the log starts, since the log's new events go into the
// same batch_. owed_ returns to 0 because a fresh process owes no answers. After an exit the
// program is not started again, but the log still runs.
void OutsideSeat::matchStarted(const TileController& table) {
    batch_.clear();
    owed_ = 0;
    pending_discard_.reset();
    if (child_.running()) child_.finish();  // the last match was cut short
    if (!counts.exited) {
        std::vector<std::string> argv = splitCommand(command);
        argv.push_back(std::to_string(seat));
        const std::string why = child_.start(argv);
        if (!why.empty()) gone(why);
    }
    log_.matchStarted(table);
}

// Events not yet sent are dropped, unlike in matchFinished, which sends them first.
void OutsideSeat::stop() {
    batch_.clear();
    child_.finish();
}

// The log comes first, so that its closing events are in the batch when it is sent. No reply is
// awaited, and the line is an array even for a single event.
void OutsideSeat::matchFinished(const TileController& table) {
    log_.matchFinished(table);
    if (child_.running()) {
        Json line = Json::array();
        for (Json& e : batch_) line.push(std::move(e));
        child_.writeLine(line.dump());
    }
    batch_.clear();
    child_.finish();
}

}  // namespace riichi::mjai
