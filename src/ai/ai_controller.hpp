#pragma once
// AIController: the computer player of one seat. The table advances once per
// frame and never waits, so every decision runs on a worker thread of the
// controller's own and the seat polls for it: requestDiscard and requestCall
// answer "not yet" until the worker has finished.
//
// Threads: the main thread owns the seat, the table and every field below
// except the results. A worker reads only the controller's snapshot
// (sim_hand, its tile lists, the visible-tile counts, the seat's discard row and
// open flag, the personality) and writes only its result (and num_last_melds)
// and then its flag; the main thread reads the flag, then the result, then
// joins the finished job. No locks on the results. The main thread changes
// behaviour, ai and the evaluator seam only while no worker is outstanding
// (between decisions). The two workers (discard, call) are threads that live on
// between decisions: each decision is a job started on them, so a seat does not
// pay for a new thread a hundred times a round.
//
// Sections: seat seam, fields, the request protocol, the choices, evaluation,
// test seams.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ai/ai_personality.hpp"
#include "ai/expert_tier.hpp"
#include "ai/hand_interpretation.hpp"
#include "ai/strong_tier.hpp"
#include "ai/tier.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/worker_thread.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

/// What a controller reads of the seat hand it plays (filled by the hand, main thread).
/// The pointers and the function belong to the hand and must outlive the controller.
struct AISeat {
    TileLocation this_hand = TileLocation::east_hand;  // names the worker threads
    TileValue direction = TileValue::east;             // the seat's table side, for log lines
    std::vector<MahjongTileData>* discard_requests = nullptr;  // scripted discards, first first
    std::vector<MahjongTileData>* keep_requests = nullptr;     // tiles never to discard
    // Kinds the seat may not discard right after its call (no swap-calling); may be null.
    const std::vector<MahjongTileData>* swap_forbidden = nullptr;
    const LogicalHand* logic = nullptr;            // the hand's current logical hand
    std::function<LogicalHand()> to_logical_hand;  // a fresh logical form of the hand
    std::function<Standing()> standing;            // points and round; may be empty
};

class AIController {
  public:
    enum class Behaviour : int32_t { meld_seeking = 0, evaluator = 1, random = 2, tutorial = 3 };
    /// Playing strength of evaluator mode: normal is the evaluator, strong the Strong tier,
    /// expert the Expert tier.
    using Tier = AITier;

    /// `seed` drives the random discards: the same seed and the same requests give
    /// the same choices whatever the threads' timing.
    AIController(AISeat seat_in, bool use_random, uint64_t seed);
    ~AIController();  // joins any worker still running
    AIController(const AIController&) = delete;
    AIController& operator=(const AIController&) = delete;

    // ---- fields ----------------------------------------------------------------------
    AISeat seat;  // the seat hand this controller plays
    // The snapshot the workers read; its visible_tiles and dora lists point into this
    // controller, never at the table.
    LogicalHand sim_hand;
    VisibleTiles visible_tiles;  // counting-only copy of the table's counts
    // Also taken by updateHand, for the evaluation: the seat's own discard row and the
    // table hand's open flag (a call decision values hands opened on purpose, so the
    // flag of the hand as it stands is kept apart from sim_hand's).
    TileList discard_row;
    bool hand_open = false;
    // Also taken by updateHand, for the Strong tier: every seat's row by table side and
    // where in it that seat's riichi discard lies (-1: none).
    std::array<TileList, 4> rivers;
    std::array<TileList, 4> called_tiles;  // every seat's called tiles, by table side
    std::array<int32_t, 4> riichi_at{-1, -1, -1, -1};
    Standing standing;  // also taken by updateHand (the seat's standing, when it gives one)
    AIPersonality ai;
    std::atomic<bool> work_done{false};  // the discard worker left its result in `discard`
    std::atomic<bool> working{false};    // a discard worker has been started and not collected
    Behaviour behaviour = Behaviour::evaluator;
    engine::WorkerThread call_thread;         // lives on between decisions
    MahjongTileData call;                     // the tile offered for the current call decision
    std::atomic<bool> call_working{false};    // a call worker has been started and not collected
    std::atomic<bool> call_work_done{false};  // the call worker left its answer in `will_call`
    MahjongTileData discard;                  // the discard worker's result
    engine::WorkerThread thread;              // lives on between decisions
    int32_t thread_num = 0;                   // discard workers started, used in their names
    int32_t will_call = -1;                   // -1 undecided, 0 no, 1 yes
    bool chiitoitsu_seeker = false;
    int32_t num_last_melds = 0;  // melds of the best reading at the last evaluated discard
    // Headless drivers only: each decision runs to its end on the thread that asks,
    // inside the request, instead of on a worker. The protocol is unchanged (the
    // answer is still collected on the next request), so the frames and the choices
    // are those of the threaded seat; only the hand-off between threads is saved.
    // Change it only between decisions.
    bool run_inline = false;

    // ---- the request protocol (main thread) -------------------------------------------
    /// Takes the snapshot the next discard decision reads. Call only while no discard
    /// worker runs (`working` false); a call worker the table stopped asking about is
    /// collected first and its answer dropped.
    void updateHand();
    /// Once per frame while the seat owes a discard: the tile, or the null tile for not yet.
    /// Headless drivers (the simulator, tests): blocks until the decisions now running
    /// have finished, so a frame loop without a window need not spin. The game's loop
    /// never calls it; the table does once at a match's start, before it changes tiers.
    void waitForWorkers();
    MahjongTileData requestDiscard();
    /// Once per frame while a call offer is open: -1 not yet, 0 no, 1 yes. `chi_open`:
    /// the offer includes a chi (the discard came from the seat before).
    int32_t requestCall(MahjongTileData offered, bool chi_open = true);
    /// The call a Strong seat's yes means (the table makes it when it is open); kind
    /// none for a Normal seat, whose yes takes the first open call. Written by the call
    /// worker before its flag.
    StrongCall named_call;
    /// Offers on the seat's own draw, and which of them it takes.
    struct DrawnOffers {
        bool riichi = false;
        bool closed_kan = false;
        bool added_kan = false;
    };
    /// Main thread, between decisions: a Normal seat takes every offer, as the table
    /// always took them for it; a Strong seat weighs riichi against staying quiet and
    /// each kan against its hand and the threats, on a fresh snapshot.
    DrawnOffers chooseDrawnOffers(DrawnOffers offered);

    // ---- the choices (worker threads; tutorial discards on the main thread) --------------
    /// The discard worker's body: result, then flag.
    void startWork();
    /// The call worker's body: sets will_call, then call_work_done.
    void evalCall();
    /// The discard rule of the current behaviour on the snapshot; the null tile only when
    /// the snapshot has no tiles.
    MahjongTileData getDiscard();

    // ---- evaluation (evaluation.cpp; worker threads) -------------------------------------
    // Each decision reads through one ReadingCache of its own; the overloads without one
    // make a fresh cache.
    /// The value of holding `l_hand` after discarding `candidate` (the null tile: none).
    float evalHand(const LogicalHand& l_hand, const MahjongTileData& candidate) const;
    float evalHand(const LogicalHand& l_hand, const MahjongTileData& candidate,
                   ReadingCache& cache) const;
    /// The snapshot's tile whose discard leaves the best hand (the earliest on a tie), or
    /// the null tile when no discard values above 0. `possible_hand` is a copy of the
    /// snapshot.
    MahjongTileData evalAllHands(const LogicalHand& possible_hand) const;
    MahjongTileData evalAllHands(const LogicalHand& possible_hand, ReadingCache& cache) const;
    /// The best value, at least 0, of `possible_hand` (a copy of the snapshot with the
    /// offered tile appended, opened) after one discard; neither the appended tile nor
    /// the snapshot's last tile is tried. `return_float` only picks this overload.
    float evalAllHands(const LogicalHand& possible_hand, bool return_float) const;
    float evalAllHands(const LogicalHand& possible_hand, bool return_float,
                       ReadingCache& cache) const;
    /// Whether the snapshot's pairs outweigh its melds (nothing asks yet).
    bool shouldGoForChiitoitsu() const;
    /// The evaluator's discard: the best discard of the snapshot, setting num_last_melds
    /// when there is one. The default evaluator_discard.
    MahjongTileData evaluatorDiscard();
    /// 1 when calling `call` values above keeping the snapshot as it is, else 0. The
    /// default evaluator_call.
    int32_t evaluatorCall() const;

    // Evaluator seam: a new controller points these at evaluatorDiscard and evaluatorCall;
    // tests replace them. While evaluator_discard is empty, evaluator mode goes straight to
    // the requested, kept or random rule without the two "not found" log lines; an empty
    // evaluator_call answers 0.
    std::function<MahjongTileData(AIController&)> evaluator_discard;  // runs on the worker
    std::function<int32_t(AIController&)> evaluator_call;             // 0/1, on the call worker

    /// Points the evaluator seam at the tier's discard and call; main thread, between
    /// decisions. A new controller plays normal.
    void setTier(Tier tier);
    /// setTier by the tier's name ("normal", "strong", "expert"); false, and the tier
    /// unchanged, for any other name.
    bool setTierByName(std::string_view name);
    Tier tier() const { return tier_; }
    /// The Strong tier's view of the snapshot (the offered tile not included).
    TableView strongView() const;

    // ---- read by tests -------------------------------------------------------------------
    /// The full name of the last discard worker started ("east_handthread 0"); main thread.
    std::string thread_name;

    // ---- test seams ----------------------------------------------------------------------
    // For tests only: when set, a worker runs this in place of startWork / evalCall, so a
    // test can hold a worker back or make it end without signalling.
    std::function<void(AIController&)> test_discard_body;
    std::function<void(AIController&)> test_call_body;

  private:
    void startDiscardWorker();
    void startCallWorker();
    MahjongTileData collectDiscard();
    int32_t collectCall();
    /// Removes the requested discard the choice took from the hand's own list.
    void popRequest(const MahjongTileData& taken);
    /// Copies what the workers read out of `fresh` and the hand's lists.
    void takeSnapshot(const LogicalHand& fresh);
    /// The requested, kept and random rules (steps 3 to 5 of every behaviour).
    MahjongTileData requestedOrRandomDiscard();
    /// The seed of one random choice: the controller's seed mixed with the choice counter.
    uint64_t choiceSeed() const;

    uint64_t seed_;
    Tier tier_ = Tier::normal;
    bool chi_open_ =
        true;  // the offer being decided includes a chi; main thread, before the worker
    uint64_t choice_count_ = 0;  // advanced by the main thread for every discard decision
    // Snapshot of the hand's lists, taken by updateHand.
    std::vector<MahjongTileData> discard_requests_;
    std::vector<MahjongTileData> keep_requests_;
    TileList logic_tiles_;     // the hand's logical tiles, which the kept-tiles rule reads
    TileList swap_forbidden_;  // kinds this discard may not be (every rule honours it)
    TileList doras_;
    TileList ura_doras_;
    // Written by getDiscard before the result's flag: it took the first requested
    // discard, which requestDiscard then pops from the hand's own list.
    bool took_request_ = false;
    // Set by the main thread before a worker starts and cleared by the worker as it
    // ends, so a worker that has not yet run is never taken for a dead one.
    std::atomic<bool> thread_alive_{false};
    std::atomic<bool> call_thread_alive_{false};
};

using Behaviour = AIController::Behaviour;

}  // namespace riichi
