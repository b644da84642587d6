// Bot: the replies' text, the legal replies to an event, and the choice among them
// made the way the table makes it for a computer seat.
#include "mjai/bot.hpp"

#include <algorithm>

#include "mjai/mjai_tiles.hpp"

namespace riichi::mjai {

namespace {

// Distinct terminals and honours at which a computer seat plays on for thirteen orphans.
constexpr int32_t kPlayOnForOrphans = 11;

// Read both ways: actionName looks up the text by type and Action::fromJson the type by text, so a
// type without a row here is written as "none" and cannot be read back.
constexpr std::pair<ActionType, const char*> kNames[] = {
    {ActionType::none, "none"},
    {ActionType::dahai, "dahai"},
    {ActionType::reach, "reach"},
    {ActionType::hora, "hora"},
    {ActionType::chi, "chi"},
    {ActionType::pon, "pon"},
    {ActionType::daiminkan, "daiminkan"},
    {ActionType::ankan, "ankan"},
    {ActionType::kakan, "kakan"},
    {ActionType::ryukyoku, "ryukyoku"},
};

// Two invalid tiles count as the same. Between valid ones the red mark is compared beside ==, so a
// red five and a plain five of one suit differ here although they may be of one kind.
bool sameTile(const MahjongTileData& a, const MahjongTileData& b) {
    return (!a.isValid() && !b.isValid()) || (a == b && a.red_five == b.red_five);
}

// The same tiles, red marks included, in any order.
bool sameTiles(const TileList& a, TileList b) {
    // `b` is a copy that is used up as a checklist, so the caller's list stays whole.
    if (a.count() != b.count()) return false;
    for (const MahjongTileData& t : a) {
        int at = -1;
        for (int i = 0; i < b.count(); ++i)
            if (sameTile(b[static_cast<size_t>(i)], t)) at = i;
        if (at < 0) return false;
        // Each match is struck off, so copies are counted: 5 5 6 against 5 6 6 fails at the second
        // 5, because the only one has gone.
        b.erase_at(static_cast<size_t>(at));
    }
    return true;
}

// Every way of taking one tile of each kind in `kinds` from `hand`, red or plain, the
// hand's own order first.
void combinations(const TileList& hand, const std::vector<MahjongTileData>& kinds,
                  std::vector<TileList>& out) {
    // Starts from one empty choice and lengthens every choice by one tile per kind. A kind the
    // hand lacks leaves `next` empty, and then no way comes out at all.
    std::vector<TileList> partial{TileList{}};
    for (const MahjongTileData& kind : kinds) {
        std::vector<TileList> next;
        for (const TileList& p : partial) {
            // The tiles already picked are taken out first, so asking for the same kind twice, as
            // a pon does, needs two copies in the hand.
            TileList rest = hand;
            for (const MahjongTileData& used : p)
                rest.erase_at(static_cast<size_t>(findTile(rest, used)));
            TileList tried;
            for (const MahjongTileData& t : rest) {
                if (!(t == kind)) continue;
                bool seen = false;
                // Copies that look alike give one branch; a red and a plain five give two.
                for (const MahjongTileData& u : tried) seen = seen || sameTile(u, t);
                if (seen) continue;
                tried.push_back(t);
                TileList q = p;
                q.push_back(t);
                next.push_back(q);
            }
        }
        partial = std::move(next);
    }
    for (const TileList& p : partial) {
        bool dup = false;
        // Red then plain and plain then red are the same pair, so only the first of them is kept.
        // Ways already in `out` count too, which is why callers clear it between calls.
        for (const TileList& o : out) dup = dup || sameTiles(o, p);
        if (!dup) out.push_back(p);
    }
}

Action act(ActionType type, int32_t actor, int32_t target = -1,
           MahjongTileData pai = MahjongTileData::nullTile(), const TileList& consumed = {},
           bool tsumogiri = false) {
    Action a;
    a.type = type;
    a.actor = actor;
    a.target = target;
    a.pai = pai;
    a.consumed = consumed;
    a.tsumogiri = tsumogiri;
    return a;
}

// The lowest kind of a chi's run made of `called` and `consumed`.
int32_t runLow(const Action& a) {
    // A called 4 with 3 and 5 gives the kind of the 3. decideOnDiscard compares this with the run
    // the controller named.
    int32_t low = a.pai.realKind();
    for (const MahjongTileData& t : a.consumed) low = std::min(low, t.realKind());
    return low;
}

}  // namespace

// ---- replies -------------------------------------------------------------------------

const char* actionName(ActionType t) {
    for (const auto& [type, name] : kNames)
        if (type == t) return name;
    return "none";
}

// A pass carries its type alone, without even the actor. The other types add only the fields that
// belong to them.
Json Action::toJson() const {
    Json j = Json::object({{"type", actionName(type)}});
    if (type == ActionType::none) return j;
    j.set("actor", actor);
    if (type == ActionType::hora || type == ActionType::chi || type == ActionType::pon ||
        type == ActionType::daiminkan)
        j.set("target", target);
    // A closed kan has no single tile to name; its four tiles go out under "consumed" instead.
    if (type != ActionType::reach && type != ActionType::ankan && type != ActionType::ryukyoku)
        j.set("pai", tileName(pai));
    if (!consumed.empty()) {
        Json list = Json::array();
        for (const MahjongTileData& t : consumed) list.push(tileName(t));
        j.set("consumed", std::move(list));
    }
    if (type == ActionType::dahai) j.set("tsumogiri", tsumogiri);
    if (type == ActionType::ryukyoku) j.set("reason", "kyushukyuhai");
    return j;
}

// `out` is reset first and filled on the way, so after a false return it may hold half a reply and
// must not be used.
bool Action::fromJson(const Json& j, Action& out) {
    out = Action{};
    const Json* type = j.isObject() ? j.find("type") : nullptr;
    if (!type || !type->isString()) return false;
    bool known = false;
    for (const auto& [t, name] : kNames)
        if (type->string() == name) {
            out.type = t;
            known = true;
        }
    if (!known) return false;
    if (out.type == ActionType::none) return true;
    out.actor = seatOf(j, "actor");
    if (out.actor < 0) return false;
    // Optional fields may be missing, but one that is there and cannot be read spoils the whole
    // reply. A missing target stays at -1.
    if (j.find("target")) {
        out.target = seatOf(j, "target");
        if (out.target < 0) return false;
    }
    if (j.find("pai") && !tileOf(j, "pai", out.pai)) return false;
    if (j.find("consumed") && !tilesOf(j, "consumed", out.consumed)) return false;
    if (const Json* g = j.find("tsumogiri"); g && g->type() == Json::Type::boolean)
        out.tsumogiri = g->boolean();
    // The least each type needs to be carried out: two tiles from the hand for a chi or pon, three
    // for an open kan, four for a closed one.
    switch (out.type) {
        case ActionType::dahai:
        case ActionType::kakan:
            return out.pai.isValid();
        case ActionType::hora:
            return true;  // the referee knows the tile; a bot may leave it out
        case ActionType::chi:
        case ActionType::pon:
            return out.pai.isValid() && out.consumed.count() == 2;
        case ActionType::daiminkan:
            return out.pai.isValid() && out.consumed.count() == 3;
        case ActionType::ankan:
            return out.consumed.count() == 4;
        default:
            return true;
    }
}

bool Action::sameAs(const Action& o) const {
    if (type != o.type) return false;
    if (type == ActionType::none) return true;
    if (actor != o.actor) return false;
    switch (type) {
        case ActionType::dahai:
            // tsumogiri is left out of the comparison, so throwing the drawn tile or its twin from
            // the hand is the same reply.
            return sameTile(pai, o.pai);
        case ActionType::hora:
            // The winning tile is not compared, since fromJson lets a reply leave it out.
            return target == o.target;
        case ActionType::reach:
        case ActionType::ryukyoku:
            return true;
        case ActionType::kakan:
            return pai == o.pai;
        case ActionType::ankan:
            // A closed kan takes all four copies, so the first tile settles the kind. The empty
            // checks come first because they guard the index.
            return !consumed.empty() && !o.consumed.empty() && consumed[0] == o.consumed[0];
        default:
            return target == o.target && pai == o.pai && sameTiles(consumed, o.consumed);
    }
}

// ---- the bot -----------------------------------------------------------------------------

Bot::Bot(int32_t self, const BotOptions& options)
    : state_(self, options.rules),
      options_(options),
      ai_(
          [this] {
              // state_ is declared before ai_ and so is already built when this runs. The seat
              // keeps a pointer into state_ and a lambda holding `this`, so a Bot has to stay at
              // one address while it is in use.
              AISeat s;
              s.this_hand = static_cast<TileLocation>(11 + 10 * state_.self);
              // For seat 2 the location is 11 + 10 * 2 = 31 and the direction is two steps after
              // east.
              s.direction =
                  static_cast<TileValue>(static_cast<int32_t>(TileValue::east) + state_.self);
              s.swap_forbidden = &state_.swap_forbidden;
              s.to_logical_hand = [this] { return state_.toLogicalHand(); };
              return s;
          }(),
          false, options.seed) {
    // controllerDiscard counts on this: one request makes the decision and the next collects it.
    ai_.run_inline = true;
    ai_.setTier(options.tier);
}

std::string Bot::onLine(std::string_view line, std::vector<std::string>& problems) {
    Json value;
    std::string error;
    // An unreadable line leaves state_ as it was, but drops the old legal replies so that none of
    // them can be taken as an answer to this line. The pass is written even when reply_every_line
    // is off.
    if (!engine::parseJson(line, value, error)) {
        problems.push_back("unreadable line: " + error);
        legal_.clear();
        owes_ = discard_due_ = false;
        reply_ = Action{};
        return reply_.toJson().dump();
    }
    std::vector<Json> events;
    if (value.isArray())
        events = value.items();
    else
        events.push_back(std::move(value));
    return onEvents(events, problems);
}

std::string Bot::onEvents(const std::vector<Json>& events, std::vector<std::string>& problems) {
    // The caller's list may already hold older problems; only those added from here on lead to the
    // cautious reply.
    const size_t before = problems.size();
    // Every event is applied, even after one that failed, and only the last one is answered.
    for (const Json& e : events) {
        std::string why = state_.apply(e);
        if (!why.empty()) problems.push_back("impossible event: " + why);
        // Remembered across calls, because decideOnDraw hands this tile to the controller later,
        // when the seat itself has drawn.
        if (const Json* t = e.find("type");
            t && t->isString() && t->string() == "dahai" && seatOf(e, "actor") != state_.self)
            tileOf(e, "pai", last_call_tile_);
    }
    reply_ = Action{};
    legal_.clear();
    owes_ = discard_due_ = riichi_discard_ = false;
    if (events.empty()) {
        problems.push_back("an empty list of events");
        return reply_.toJson().dump();
    }
    const Json& last = events.back();
    // The order matters: applyPossibleActions keeps the derived discards and may add problems of
    // its own, so the problem count is checked only after both.
    deriveLegal(last);
    applyPossibleActions(last, problems);
    if (problems.size() > before) {
        // What the state says may be wrong: the safest answer the moment allows.
        if (discard_due_) reply_ = safeDiscard();
        return reply_.toJson().dump();
    }
    if (!owes_) return options_.reply_every_line ? reply_.toJson().dump() : std::string();
    reply_ = decide(last);
    // The last gate before writing: whatever the controller chose must match an entry of legal_,
    // or be a pass when no discard is due.
    if (!isLegal(reply_)) {
        problems.push_back(std::string("the controller chose an illegal ") +
                           actionName(reply_.type) + "; playing safe");
        reply_ = discard_due_ ? safeDiscard() : Action{};
    }
    return reply_.toJson().dump();
}

bool Bot::isLegal(const Action& a) const {
    // A pass is not stored in legal_; it is allowed exactly when no discard is due.
    if (a.type == ActionType::none) return !discard_due_;
    for (const Action& l : legal_)
        if (l.sameAs(a)) return true;
    return false;
}

// Gives the first entry of that type as a pointer into legal_, good only until the list is next
// changed.
const Action* Bot::findLegal(ActionType t) const {
    for (const Action& l : legal_)
        if (l.type == t) return &l;
    return nullptr;
}

// ---- the legal replies ---------------------------------------------------------------------

void Bot::deriveLegal(const Json& e) {
    const SeatState& s = state_;
    const Json* type = e.find("type");
    if (!type || !type->isString() || !s.in_round) return;
    const std::string& t = type->string();
    const int32_t actor = seatOf(e, "actor");
    const int32_t me = s.self;
    // Lists one discard per distinct look of tile, so a red and a plain five each get an entry.
    // `only_drawn` is for a seat already in riichi, `keep_ready` for the discard that declares it.
    auto addDiscards = [&](bool only_drawn, bool keep_ready) {
        discard_due_ = owes_ = true;
        TileList ready = keep_ready ? s.readyDiscards() : TileList{};
        TileList done;
        for (const MahjongTileData& h : s.hand) {
            bool seen = false;
            for (const MahjongTileData& d : done) seen = seen || sameTile(d, h);
            if (seen) continue;
            done.push_back(h);
            if (only_drawn && !sameTile(h, s.drawn)) continue;
            if (keep_ready && !ready.contains(h)) continue;
            // Kinds that may not be thrown straight after a call are left out.
            if (std::find(s.swap_forbidden.begin(), s.swap_forbidden.end(), h) !=
                s.swap_forbidden.end())
                continue;
            legal_.push_back(discardAction(h));
        }
        // A hand the events left with no discard the rules allow (a riichi echoed to a
        // hand that is not ready): any of its tiles rather than none.
        if (legal_.empty())
            for (const MahjongTileData& h : done) legal_.push_back(discardAction(h));
    };
    // Each meld takes three tiles out of the hand, so the remainder by three tells the moment: 14,
    // 11 or 8 tiles leave 2 and a discard is due, 13 or 10 leave 1 and the seat is waiting.
    if (t == "tsumo" && actor == me && s.hand.count() % 3 == 2) {
        // Discards go in before the other replies, because the fallback inside tests whether
        // legal_ is still empty.
        addDiscards(s.riichi, false);
        if (s.winsByTsumo()) {
            Action a{ActionType::hora, me, me, s.drawn, {}, false};
            legal_.push_back(a);
        }
        if (s.riichiAllowed()) legal_.push_back(act(ActionType::reach, me));
        if (!s.riichi && s.kans < 4 && s.live > 0) {
            for (const MahjongTileData& h : s.hand) {
                int n = 0;
                for (const MahjongTileData& u : s.hand) n += u == h ? 1 : 0;
                // The loop meets all four copies of a kind; the findLegal test lets only the first
                // add the quad. It also means that a hand with two such kinds lists just the
                // first.
                if (n != 4 || findLegal(ActionType::ankan)) continue;
                Action a = act(ActionType::ankan, me);
                for (const MahjongTileData& u : s.hand)
                    if (u == h) a.consumed.push_back(u);
                legal_.push_back(a);
            }
            // Only the tile just drawn is tried against the seat's triples, and the three tiles of
            // the meld become `consumed`.
            for (const MeldData& m : s.melds)
                if (m.meld_type == MeldType::triple && m.group[0] == s.drawn) {
                    Action a = act(ActionType::kakan, me, -1, s.drawn);
                    for (const MahjongTileData& g : m.group) a.consumed.push_back(g);
                    legal_.push_back(a);
                }
        }
        if (s.nineTerminalsAllowed()) legal_.push_back(act(ActionType::ryukyoku, me));
        return;
    }
    // The seat's own reach event comes back before its discard, so the answer owed now is a tile
    // that leaves the hand ready.
    if (t == "reach" && actor == me && s.hand.count() % 3 == 2) {
        riichi_discard_ = true;
        addDiscards(false, true);
        return;
    }
    if ((t == "chi" || t == "pon") && actor == me && s.hand.count() % 3 == 2) {
        addDiscards(false, false);
        return;
    }
    // From here on the event must be another seat's discard or added kan, met with a waiting hand.
    if ((t != "dahai" && t != "kakan") || actor == me || actor < 0 || s.hand.count() % 3 != 1)
        return;
    const MahjongTileData pai = s.offered;
    if (!pai.isValid()) return;
    const bool kakan = t == "kakan";
    // An added kan can be answered only by winning on its tile; the flag tells winsOn which case
    // it is. Furiten rules out the win but not the calls below.
    if (s.winsOn(pai, kakan) && !s.furitenFor())
        legal_.push_back(act(ActionType::hora, me, actor, pai));
    if (!kakan && !s.riichi && !s.lastDiscard()) {
        std::vector<TileList> ways;
        combinations(s.hand, {pai, pai}, ways);
        for (const TileList& w : ways) legal_.push_back(act(ActionType::pon, me, actor, pai, w));
        ways.clear();
        // `ways` was just cleared, so with four kans already made the loop below adds nothing.
        if (s.kans < 4) combinations(s.hand, {pai, pai, pai}, ways);
        for (const TileList& w : ways)
            legal_.push_back(act(ActionType::daiminkan, me, actor, pai, w));
        // Only the seat just before this one can be called for a run: for seat 0 that is (0 + 3) %
        // 4 = 3. Honours form no runs.
        if (actor == (me + 3) % 4 && !pai.isHonor()) {
            const int32_t v = pai.value();
            const int32_t shapes[3][2] = {{v - 2, v - 1}, {v - 1, v + 1}, {v + 1, v + 2}};
            for (const auto& shape : shapes) {
                // For a called 2 the shapes are 0-1, 1-3 and 3-4, and the first is dropped; for a
                // 9 only 7-8 remains.
                if (shape[0] < 1 || shape[1] > 9) continue;
                ways.clear();
                combinations(s.hand,
                             {MahjongTileData(static_cast<TileValue>(shape[0]), pai.suit),
                              MahjongTileData(static_cast<TileValue>(shape[1]), pai.suit)},
                             ways);
                for (const TileList& w : ways)
                    legal_.push_back(act(ActionType::chi, me, actor, pai, w));
            }
        }
    }
    // Unlike on the seat's own turn, nothing is owed here unless a win or a call was found.
    owes_ = !legal_.empty();
}

void Bot::applyPossibleActions(const Json& e, std::vector<std::string>& problems) {
    const Json* listed = e.find("possible_actions");
    // Without a list the derived replies stand. An empty list is different: it leaves only the
    // discards, so on another seat's tile nothing is owed.
    if (!listed || !listed->isArray()) return;
    // The referee's list names the answers beside the discards (and the pass); a listed
    // answer is taken when its tiles are held, whether or not this seat found it too.
    std::vector<Action> kept;
    for (const Action& l : legal_)
        if (l.type == ActionType::dahai) kept.push_back(l);
    for (const Json& item : listed->items()) {
        Action a;
        if (!Action::fromJson(item, a)) {
            problems.push_back("unreadable possible action " + item.dump());
            continue;
        }
        if (a.type == ActionType::none || a.type == ActionType::dahai) continue;
        if (a.actor != state_.self || !state_.in_round) continue;
        // The answers on the seat's own draw want fourteen tiles, the others thirteen.
        const bool own_turn = a.type == ActionType::reach || a.type == ActionType::ankan ||
                              a.type == ActionType::kakan || a.type == ActionType::ryukyoku ||
                              (a.type == ActionType::hora && a.target == a.actor);
        // An entry that does not suit the size of the hand is passed over without a problem being
        // reported.
        if (state_.hand.count() % 3 != (own_turn ? 2 : 1)) continue;
        // Tiles are struck off a copy one by one, so an entry naming two fives needs two in the
        // hand.
        TileList rest = state_.hand;
        bool held = true;
        for (const MahjongTileData& c : a.consumed) {
            const int at = findTile(rest, c);
            if (at < 0) {
                held = false;
                break;
            }
            rest.erase_at(static_cast<size_t>(at));
        }
        // The consumed tiles of an added kan lie in the meld, not in the hand, so the loop's
        // result is replaced by a search for the added tile alone.
        if (a.type == ActionType::kakan) held = findTile(state_.hand, a.pai) >= 0;
        // A win listed without its tile takes the offered tile if there is one, else the drawn
        // one.
        if (a.type == ActionType::hora && !a.pai.isValid())
            a.pai = state_.offered.isValid() ? state_.offered : state_.drawn;
        if (a.type == ActionType::hora && a.target < 0) a.target = a.actor;
        if (held) kept.push_back(a);
    }
    // Discards come first and then the referee's own order, which decides what findLegal returns
    // when a type is listed twice.
    legal_ = std::move(kept);
    owes_ = discard_due_ || !legal_.empty();
}

// ---- the choice ------------------------------------------------------------------------------

Action Bot::discardAction(const MahjongTileData& tile) const {
    Action a = act(ActionType::dahai, state_.self, -1, tile);
    // True only if the tile looks like the drawn one and that one is still last in the hand.
    // Throwing a plain five after drawing a red one gives false.
    a.tsumogiri = state_.drawn.isValid() && sameTile(tile, state_.drawn) &&
                  sameTile(state_.hand.back(), tile);
    return a;
}

// Tries the drawn tile, then the first listed discard, then the last tile of the hand. A hand not
// due to discard and with no discard listed gives a pass.
Action Bot::safeDiscard() const {
    const SeatState& s = state_;
    if (s.drawn.isValid() && findTile(s.hand, s.drawn) >= 0 && s.hand.count() % 3 == 2)
        return discardAction(s.drawn);
    for (const Action& l : legal_)
        if (l.type == ActionType::dahai) return l;
    if (!s.hand.empty() && s.hand.count() % 3 == 2) return discardAction(s.hand.back());
    return Action{};
}

MahjongTileData Bot::controllerDiscard() {
    // The hand is refreshed only between decisions, not while one is being worked on.
    if (!ai_.working) ai_.updateHand();
    MahjongTileData d = ai_.requestDiscard();
    // Inline decisions finish in the request; the answer is collected on the next one.
    if (!d.isValid()) d = ai_.requestDiscard();
    return d;
}

// Picks the path by the event being answered; another seat's discard and added kan both end in
// decideOnDiscard.
Action Bot::decide(const Json& e) {
    const std::string t = e.find("type")->string();
    if (t == "tsumo") return decideOnDraw();
    if (t == "reach") {
        // The riichi discard keeps the hand ready: a choice that does not gives way to the
        // first tile in hand order that does.
        const MahjongTileData d = controllerDiscard();
        const TileList ready = state_.readyDiscards();
        // The reply is built from the hand's own copy of the tile; a choice not found in the hand
        // counts as no choice.
        const int at = d.isValid() ? findTile(state_.hand, d) : -1;
        if (at >= 0 && ready.contains(d))
            return discardAction(state_.hand[static_cast<size_t>(at)]);
        for (const MahjongTileData& h : state_.hand)
            if (ready.contains(h)) return discardAction(h);
        return safeDiscard();
    }
    if (t == "chi" || t == "pon") {
        const MahjongTileData d = controllerDiscard();
        const int at = d.isValid() ? findTile(state_.hand, d) : -1;
        return at >= 0 ? discardAction(state_.hand[static_cast<size_t>(at)]) : safeDiscard();
    }
    return decideOnDiscard();
}

Action Bot::decideOnDraw() {
    const SeatState& s = state_;
    // These pointers stay good to the end because nothing below changes legal_.
    const Action* tsumo = findLegal(ActionType::hora);
    const Action* riichi = findLegal(ActionType::reach);
    const Action* closed = findLegal(ActionType::ankan);
    const Action* added = findLegal(ActionType::kakan);
    const Action* nine = findLegal(ActionType::ryukyoku);
    // With 10 kinds the round is given up, with 11 the hand is played on. A winning draw goes
    // before both.
    if (nine && !tsumo && s.distinctOrphanKinds() < kPlayOnForOrphans) return *nine;
    // The kind the table would quad: the first held four times in hand order.
    if (closed) {
        const MahjongTileData kind = s.closedKanKind();
        for (const Action& l : legal_)
            if (l.type == ActionType::ankan && kind.isValid() && l.consumed[0] == kind) closed = &l;
    }
    // Other tiers weigh the offers together and may refuse them all, which leads on to the discard
    // below. A winning draw skips this and is taken at once in the other branch, whatever the
    // tier.
    if (ai_.tier() != AIController::Tier::normal && !tsumo && (riichi || closed || added)) {
        const AIController::DrawnOffers take =
            ai_.chooseDrawnOffers({riichi != nullptr, closed != nullptr, added != nullptr});
        if (take.riichi) return *riichi;
        if (take.closed_kan) return *closed;
        if (take.added_kan) return *added;
    } else {
        // A Normal seat has a fixed order: win, riichi, closed kan, and only the added kan is put
        // to the controller.
        if (tsumo) return *tsumo;
        if (riichi) return *riichi;
        if (closed) return *closed;
        if (added) {
            // As at the table, the yes of a Normal seat to its added kan is its call answer.
            ai_.updateHand();
            if (ai_.requestCall(last_call_tile_, false) == 1) {
                // Cleared so that this answer leaves no named call behind for a later one.
                ai_.named_call = StrongCall{};
                return *added;
            }
        }
    }
    // In riichi the hand is fixed, so the drawn tile goes out without asking the controller.
    if (s.riichi) return discardAction(s.drawn);
    const MahjongTileData d = controllerDiscard();
    const int at = d.isValid() ? findTile(s.hand, d) : -1;
    return at >= 0 ? discardAction(s.hand[static_cast<size_t>(at)]) : safeDiscard();
}

Action Bot::decideOnDiscard() {
    // A win is taken without asking; the controller is consulted only about calls.
    if (const Action* ron = findLegal(ActionType::hora)) return *ron;
    const Action* chi = findLegal(ActionType::chi);
    const Action* pon = findLegal(ActionType::pon);
    const Action* kan = findLegal(ActionType::daiminkan);
    if (!chi && !pon && !kan) return Action{};
    const int32_t answer = ai_.requestCall(state_.offered, chi != nullptr);
    // Copied and then cleared before the answer is looked at, so a refusal leaves nothing behind
    // either.
    const StrongCall named = ai_.named_call;
    ai_.named_call = StrongCall{};
    if (answer != 1) return Action{};
    // Several runs may fit one tile: on a called 5, 3-4 starts at 3 and 6-7 at 5. The one whose
    // lowest kind was named is taken, or the first listed if none matches.
    if (named.call && named.type == MeldType::straight && chi) {
        for (const Action& l : legal_)
            if (l.type == ActionType::chi && runLow(l) == named.low) return l;
        return *chi;
    }
    if (named.call && named.type == MeldType::quad && kan) return *kan;
    // A named quad with no open kan listed also ends here and becomes a pon.
    if (named.call && named.type != MeldType::straight && pon) return *pon;
    // A yes that names no usable call takes the largest first: kan, then chi, then pon. The last
    // line may follow its pointer because at least one of the three was found.
    if (kan) return *kan;
    if (chi) return *chi;
    return *pon;
}

}  // namespace riichi::mjai
