#include "ai/ai_controller.hpp"

#include <pthread.h>

#include <string>
#include <utility>

#include "engine/debug_break.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"

namespace riichi {

namespace {

constexpr size_t kOsThreadNameMax = 15;  // the OS keeps 16 bytes with the terminator

const char* locationName(TileLocation location) {
    switch (location) {
        case TileLocation::wall:
            return "wall";
        case TileLocation::discards:
            return "discards";
        case TileLocation::east_hand:
            return "east_hand";
        case TileLocation::south_hand:
            return "south_hand";
        case TileLocation::west_hand:
            return "west_hand";
        case TileLocation::north_hand:
            return "north_hand";
    }
    return "bad_location";
}

void setOsThreadName(const std::string& name) {
    const std::string cut = name.substr(0, kOsThreadNameMax);
#if defined(__APPLE__)
    pthread_setname_np(cut.c_str());
#elif defined(__linux__)
    pthread_setname_np(pthread_self(), cut.c_str());
#else
    (void)cut;
#endif
}

// Runs one decision's body: at once on this thread, or as a job of `worker` under `name`.
template <class Body>
void runDecision(bool run_inline, engine::WorkerThread& worker, const Body& body,
                 const std::string& name) {
    if (run_inline) {
        body();
        return;
    }
    worker.start(
        [body, name] {
            setOsThreadName(name);
            body();
        },
        name);
}

// Clears a worker's alive flag however its body ends.
struct AliveGuard {
    std::atomic<bool>& alive;
    ~AliveGuard() { alive = false; }
};

/// A uniformly random tile of `tiles` other than the last; the null tile for an empty list.
MahjongTileData pickBeforeLast(const TileList& tiles, uint64_t seed) {
    if (tiles.empty()) return MahjongTileData::nullTile();
    engine::Random random(seed);
    // range is half-open and answers 0 for a one-tile list.
    return tiles[static_cast<size_t>(random.range(0, tiles.count() - 1))];
}

}  // namespace

AIController::AIController(AISeat seat_in, bool use_random, uint64_t seed)
    : seat(std::move(seat_in)),
      behaviour(use_random ? Behaviour::random : Behaviour::evaluator),
      seed_(seed) {
    // Each seat perturbs the base weights with a stream of its own.
    engine::Random personality_random(seed ^ 0xA5A5A5A55A5A5A5AULL);
    ai = AIPersonality::make(personality_random);
    discard = MahjongTileData::nullTile();
    call = MahjongTileData::nullTile();
    evaluator_discard = [](AIController& c) { return c.evaluatorDiscard(); };
    evaluator_call = [](AIController& c) { return c.evaluatorCall(); };
    if (seat.logic) takeSnapshot(*seat.logic);
}

AIController::~AIController() {
    if (thread.joinable()) thread.join();
    if (call_thread.joinable()) call_thread.join();
}

// ---- the request protocol ------------------------------------------------------------

void AIController::takeSnapshot(const LogicalHand& fresh) {
    sim_hand = fresh;
    if (sim_hand.visible_tiles)
        visible_tiles.visible_tiles = sim_hand.visible_tiles->visible_tiles;
    else
        visible_tiles.resetVisibleTiles();
    sim_hand.visible_tiles = &visible_tiles;
    doras_ = sim_hand.doras ? *sim_hand.doras : TileList{};
    ura_doras_ = sim_hand.ura_doras ? *sim_hand.ura_doras : TileList{};
    sim_hand.doras = &doras_;
    sim_hand.ura_doras = &ura_doras_;
    discard_row.clear();
    if (fresh.visible_tiles) {
        const auto& row = fresh.visible_tiles->discards[static_cast<size_t>(fresh.direction)];
        for (const MahjongTile* t : row)
            if (t) discard_row.push_back(t->toData());
    }
    hand_open = fresh.open;
    riichi_at = fresh.visible_tiles ? fresh.visible_tiles->riichi_at
                                    : std::array<int32_t, 4>{-1, -1, -1, -1};
    for (size_t side = 0; side < 4; ++side) {
        rivers[side].clear();
        called_tiles[side].clear();
        if (!fresh.visible_tiles) continue;
        for (const MahjongTile* t : fresh.visible_tiles->discards[side])
            if (t && rivers[side].count() < static_cast<int>(TileList::capacity()))
                rivers[side].push_back(t->toData());
        for (const MahjongTile* t : fresh.visible_tiles->calls[side])
            if (t && called_tiles[side].count() < static_cast<int>(TileList::capacity()))
                called_tiles[side].push_back(t->toData());
    }
    if (seat.standing) standing = seat.standing();
    discard_requests_ =
        seat.discard_requests ? *seat.discard_requests : std::vector<MahjongTileData>{};
    keep_requests_ = seat.keep_requests ? *seat.keep_requests : std::vector<MahjongTileData>{};
    logic_tiles_ = seat.logic ? seat.logic->tiles : TileList{};
    swap_forbidden_.clear();
    if (seat.swap_forbidden)
        for (const MahjongTileData& k : *seat.swap_forbidden) swap_forbidden_.push_back(k);
}

void AIController::updateHand() {
    if (working) {
        engine::debugLog("Snapshot not taken: a discard worker still reads the old one");
        return;
    }
    if (call_working) {
        // The table moved on without collecting the answer; the worker still reads the
        // snapshot, so it is waited for before the snapshot changes.
        if (call_thread.joinable()) call_thread.join();
        call_working = false;
        call_work_done = false;
        will_call = -1;
    }
    if (!seat.to_logical_hand) {
        engine::debugLog("Snapshot not taken: the seat gives no logical hand");
        return;
    }
    takeSnapshot(seat.to_logical_hand());
}

MahjongTileData AIController::requestDiscard() {
    // On the main thread at once; a worker started before the seat turned tutorial is
    // collected first, through the worker path below.
    if (behaviour == Behaviour::tutorial && !working && !work_done) {
        ++choice_count_;
        const MahjongTileData d = getDiscard();
        if (took_request_) popRequest(d);
        took_request_ = false;
        return d;
    }
    // A worker sets work_done before it clears working, so reading working first
    // never sees a finished worker as idle.
    const bool running = working;
    if (work_done) return collectDiscard();
    if (running) {
        if (thread_alive_) return MahjongTileData::nullTile();
        // A worker signals before it ends, so a worker seen ended may have just finished.
        if (work_done) return collectDiscard();
        engine::debugLog("THREAD DIED TIME TO PANIC");
        engine::debugBreak();
        if (thread.joinable()) thread.join();
        // The same decision again: the counter stays, so the choice does too.
        startDiscardWorker();
        return MahjongTileData::nullTile();
    }
    ++choice_count_;
    startDiscardWorker();
    return MahjongTileData::nullTile();
}

void AIController::waitForWorkers() {
    if (working && !work_done && thread_alive_) thread.join();
    if (call_working && !call_work_done && call_thread_alive_) call_thread.join();
}

void AIController::startDiscardWorker() {
    thread_name =
        std::string(locationName(seat.this_hand)) + "thread " + std::to_string(thread_num);
    ++thread_num;
    discard = MahjongTileData::nullTile();
    took_request_ = false;
    // Before the thread starts, so the next frame sees a running worker: no fresh
    // snapshot, no second worker, and no worker taken for dead before it ran.
    working = true;
    thread_alive_ = true;
    auto body = [this] {
        const AliveGuard guard{thread_alive_};
        if (test_discard_body)
            test_discard_body(*this);
        else
            startWork();
    };
    runDecision(run_inline, thread, body, thread_name);
}

MahjongTileData AIController::collectDiscard() {
    if (thread.joinable()) thread.join();  // it has signalled, so this is short
    const MahjongTileData d = discard;
    const bool took = took_request_;
    discard = MahjongTileData::nullTile();
    took_request_ = false;
    work_done = false;
    working = false;
    if (!d.isValid()) {
        engine::debugLog("No discard chosen: the snapshot held no tiles");
        return MahjongTileData::nullTile();
    }
    if (took) popRequest(d);
    return d;
}

void AIController::popRequest(const MahjongTileData& taken) {
    std::vector<MahjongTileData>* requests = seat.discard_requests;
    if (requests && !requests->empty() && requests->front() == taken)
        requests->erase(requests->begin());
    else
        engine::debugLog("Requested discard ", taken.getShortName(),
                         " was no longer first in the hand's list");
}

int32_t AIController::requestCall(MahjongTileData offered, bool chi_open) {
    if (behaviour == Behaviour::tutorial || behaviour == Behaviour::random || ai.kokushi_seeker ||
        chiitoitsu_seeker)
        return 0;
    if (!call_working) {
        // The Strong and Expert tiers judge the hand as it stands, not the last discard's snapshot
        // (which still holds the tile then thrown).
        if (tier_ != Tier::normal && !working) updateHand();
        chi_open_ = chi_open;
        named_call = StrongCall{};
        call = offered;
        will_call = -1;
        call_work_done = false;
        startCallWorker();
        call_working = true;
    }
    if (call_work_done) return collectCall();
    if (call_thread_alive_) return -1;
    if (call_work_done) return collectCall();  // it finished between the two reads
    engine::debugLog("THREAD DIED TIME TO PANIC");
    if (call_thread.joinable()) call_thread.join();
    startCallWorker();
    return -1;
}

void AIController::startCallWorker() {
    call_thread_alive_ = true;
    auto body = [this] {
        const AliveGuard guard{call_thread_alive_};
        if (test_call_body)
            test_call_body(*this);
        else
            evalCall();
    };
    runDecision(run_inline, call_thread, body,
                run_inline ? std::string() : std::string(locationName(seat.this_hand)) + "call");
}

int32_t AIController::collectCall() {
    call_working = false;
    call_work_done = false;
    if (call_thread.joinable()) call_thread.join();
    return will_call;
}

// ---- the choices ---------------------------------------------------------------------

void AIController::startWork() {
    working = true;
    discard = getDiscard();
    // Done before not working: the main thread, seeing neither, would start a second worker.
    work_done = true;
    working = false;
}

namespace {
// The hand's own tile of kind `k`, a plain five before a red one.
MahjongTileData ownTileOf(const AIController& c, int32_t k) {
    MahjongTileData found = MahjongTileData::nullTile();
    for (const MahjongTileData& t : c.sim_hand.tiles)
        if (t.realKind() == k && (!found.isValid() || found.red_five)) found = t;
    return found;
}
}  // namespace

bool AIController::setTierByName(std::string_view name) {
    const std::optional<Tier> t = tierFromName(name);
    if (!t) return false;
    setTier(*t);
    return true;
}

void AIController::setTier(Tier tier) {
    tier_ = tier;
    if (tier == Tier::strong) {
        evaluator_discard = [](AIController& c) {
            return ownTileOf(c, strongDiscard(c.strongView()));
        };
        evaluator_call = [](AIController& c) {
            c.named_call = strongCallChoice(c.strongView(), c.call.realKind(), c.chi_open_);
            return c.named_call.call ? 1 : 0;
        };
    } else if (tier == Tier::expert) {
        evaluator_discard = [](AIController& c) {
            return ownTileOf(c, expertDiscard(c.strongView()));
        };
        evaluator_call = [](AIController& c) {
            c.named_call = expertCallChoice(c.strongView(), c.call.realKind(), c.chi_open_);
            return c.named_call.call ? 1 : 0;
        };
    } else {
        evaluator_discard = [](AIController& c) { return c.evaluatorDiscard(); };
        evaluator_call = [](AIController& c) { return c.evaluatorCall(); };
    }
}

TableView AIController::strongView() const {
    TableView v;
    v.hand = countTiles(sim_hand.tiles);
    for (const MeldData& m : sim_hand.melds) v.melds.push_back(m);
    for (int32_t k = 0; k < 34; ++k)
        v.seen[k] = static_cast<int8_t>(std::clamp(visible_tiles.visible_tiles[k], 0, 4));
    v.rivers = rivers;
    v.called = called_tiles;
    v.riichi_at = riichi_at;
    v.self = static_cast<int32_t>(sim_hand.direction);
    v.in_riichi = sim_hand.riichi;
    if (sim_hand.doras) v.doras = *sim_hand.doras;
    v.seat_wind = sim_hand.seat_wind;
    v.round_wind = sim_hand.table_wind;
    v.standing = standing;
    return v;
}

AIController::DrawnOffers AIController::chooseDrawnOffers(DrawnOffers offered) {
    if (tier_ == Tier::normal || behaviour != Behaviour::evaluator || working) return offered;
    updateHand();
    const TableView v = strongView();
    const bool expert = tier_ == Tier::expert;
    auto kan = [&](int32_t k) { return expert ? expertKan(v, k) : strongKan(v, k); };
    DrawnOffers take;
    take.riichi = offered.riichi && (expert ? expertRiichi(v) : strongRiichi(v));
    // The kan the table would make: a kind held four times, or held beside its pon.
    for (int32_t k = 0; k < 34; ++k) {
        if (offered.closed_kan && v.hand[k] == 4 && kan(k)) take.closed_kan = true;
        if (offered.added_kan && v.hand[k] >= 1 && v.hand[k] < 4 && kan(k))
            for (const MeldData& m : v.melds)
                if (m.meld_type == MeldType::triple && m.group[0].realKind() == k)
                    take.added_kan = true;
    }
    if (offered.riichi && !take.riichi)
        engine::debugLog(valueName(seat.direction), " stays quiet rather than declare riichi");
    return take;
}

void AIController::evalCall() {
    will_call = evaluator_call && evaluator_call(*this) == 1 ? 1 : 0;
    call_work_done = true;
}

MahjongTileData AIController::getDiscard() {
    took_request_ = false;
    if (behaviour == Behaviour::evaluator && evaluator_discard) {
        MahjongTileData d = evaluator_discard(*this);
        // A choice that would swap the tile just called gives way to the evaluator's, which
        // never tries one.
        if (d.isValid() && swap_forbidden_.contains(d)) d = evaluatorDiscard();
        if (d.isValid()) return d;
        engine::debugLog("Discard not found in hand! Uh-oh!");
        engine::debugLog(valueName(seat.direction), " failed to find ",
                         MahjongTileData::nullTile().getName());
    }
    return requestedOrRandomDiscard();
}

MahjongTileData AIController::requestedOrRandomDiscard() {
    if (!discard_requests_.empty() && sim_hand.tiles.contains(discard_requests_.front())) {
        const MahjongTileData requested = discard_requests_.front();
        engine::debugLog("Discarding requested tile: ", requested.getShortName());
        took_request_ = true;
        return requested;
    }
    if (!keep_requests_.empty()) {
        TileList rest = logic_tiles_;
        for (const MahjongTileData& kept : keep_requests_) rest.remove(kept);
        if (!rest.empty()) return pickBeforeLast(rest, choiceSeed());
        engine::debugLog("Every tile is kept; the discard comes from the whole hand");
    }
    if (!swap_forbidden_.empty()) {
        TileList allowed;
        for (const MahjongTileData& t : sim_hand.tiles)
            if (!swap_forbidden_.contains(t)) allowed.push_back(t);
        if (!allowed.empty()) return pickBeforeLast(allowed, choiceSeed());
    }
    return pickBeforeLast(sim_hand.tiles, choiceSeed());
}

uint64_t AIController::choiceSeed() const {
    // Random reseeds through splitmix, so a plain mix keeps neighbouring choices apart.
    return seed_ ^ (choice_count_ * 0x9e3779b97f4a7c15ULL);
}

}  // namespace riichi
