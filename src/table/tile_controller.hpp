#pragma once
// The table: it owns the seats, the deck, the wall, the points and the round
// counters, and advances one round as a turn state machine, one step per frame,
// never blocking (a step that cannot finish is tried again on the next frame).
//
// Split by concern: tile_controller.cpp (the frame and the state machine),
// table_setup.cpp (creation, deck, wall build, deal, reset), precedence.cpp
// (claims after a discard and choices after a draw), settlement.cpp (payments,
// next round, match end).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ai/ai_controller.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/random.hpp"
#include "engine/routine.hpp"
#include "rules/rule_set.hpp"
#include "table/lifetime_records.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/round_presentation.hpp"
#include "table/seat_action.hpp"
#include "table/seats.hpp"
#include "table/table_events.hpp"
#include "table/table_services.hpp"
#include "table/wall_controller.hpp"
#include "table/wall_shuffle.hpp"
#include "tiles/animation.hpp"
#include "tiles/table_tile.hpp"

namespace engine {
class Scene;
class SceneObject;
class FrameDriver;
}  // namespace engine

namespace riichi {

struct TableSnapshot;

/// One tile kind's template: its identity and the resource its look is loaded from.
struct TileTemplate {
    TileValue value = TileValue::bad_value;
    TileSuit suit = TileSuit::bad_suit;
    std::string resource;  // e.g. "greenprefabs/bam/bam1"
};

/// What a table is made with. Everything but the scene may be left null: the table
/// then uses quiet stand-ins of its own.
struct TableSetup {
    RoundPresentation* ui = nullptr;
    TableSounds* sounds = nullptr;
    TableSettings* pd = nullptr;
    RoundStats* stats = nullptr;
    uint64_t seed = 1;  // every random choice of the table and its seats derives from it
    std::array<PlayerType, 4> player_types{PlayerType::human, PlayerType::ai, PlayerType::ai,
                                           PlayerType::ai};
    bool shuffle_tiles = true;
    int32_t tileset = 1;
    bool first_scene = true;  // the application's first scene (build index 0)
};

/// Keys the table reads each frame (developer keys and the back key), fed by the
/// shell or a test and cleared after the frame.
struct TableKeys {
    bool escape = false;
    bool f = false, s = false, one = false, two = false;
};

/// What a match is played with, taken once as it starts (TileController::startMatch).
struct MatchSetup {
    Rules rules;
    int32_t winds = 1;  // match length in prevailing winds: 1 (east only), 2 (east and south)
    int32_t starting_points = 25000;
    // Each seat's tier (the human seat's drives its discard hint); unset: as they are.
    std::optional<std::array<AIController::Tier, 4>> tiers;
    // The table's random source starts again from it; unset: its stream goes on.
    std::optional<uint64_t> seed;
    bool shuffle = true;     // the deck is shuffled before the first wall
    bool build_wall = true;  // the first wall is built at once (the tutorial builds its own)
};

/// Every seat at the tier the opponent-strength setting names.
std::array<AIController::Tier, 4> opponentTiers(OpponentStrength strength);

/// Why a round ended before its wall ran out with nobody winning.
enum class AbortiveDraw : int32_t {
    none = 0,
    nine_terminals,
    four_winds,
    four_riichi,
    four_kans,
    three_rons
};
/// "nine terminals", "four winds", "four riichi", "four kans", "three rons"; "" for none.
const char* abortiveDrawName(AbortiveDraw kind);

/// The table's turn state machine: whose move it is and what it waits for.
enum class TurnState : int32_t {
    draw = 0,
    discard = 1,
    call = 2,
    draw_dead = 3,
    win = 4,
    drawn_call = 5,
    riichi_discard = 6,
    win_run_once = 7
};

struct TableAccess;  // the tests' way to arrange a state

/// The table's round and match state. The table (and its seats, in src/table) write
/// it; everyone else reads it through TileController::view() or the snapshot.
struct TableState {
    std::array<TileTemplate, 34> tile_templates;
    std::array<int32_t, 4> points{};
    int32_t bet_pool = 0;  // riichi deposits on the table
    // This round's wall commitment, made as the wall is broken (before the deal).
    WallShuffle wall_shuffle;
    std::unique_ptr<PlayerHand> debug_hand_store;
    PlayerHand* debug_hand = nullptr;
    bool tutorial_dont_deal_starting_hands = false;
    MovingObjects master_animation_list;
    bool should_build_wall = false;
    std::string tilestring, english_string;
    bool load_debug_hand = false;
    bool is_paused = false;
    bool unpause_allowed = true;
    bool hands_dealt = false;
    int32_t current_turn = 0;        // the seat to act (seats and winds: table/seats.hpp)
    int32_t this_player = 0;         // the seat the screen shows and takes input for
    int32_t winning_hand = kNoSeat;  // the winner's seat
    int32_t honba = 0;
    bool pay_honba = false;
    // The honba this round's win collects (the count before the round's result moves it).
    int32_t round_honba = 0;
    TileValue seat_round = TileValue::east;   // dealer wind: seat seat_round - 11 deals
    TileValue table_round = TileValue::east;  // prevailing wind
    float global_tile_scale = 2;
    TurnState state = TurnState::draw;
    bool looking_at_main_menu = true;
    bool is_animating = false;
    std::array<engine::SceneObject*, 4> riichi_stick_gos{};
    // The tutorial's scripted deck: tiles at these deck places trade places.
    bool secret_deck_swap = false;
    std::vector<int32_t> secret_deck_indexes_original, secret_deck_indexes_swapped;
    std::vector<int32_t> new_deck_indexes, new_deck_indexes_swapped;
    bool deck_is_displayed = false;
    engine::Vec3 position_offset_delta{1, 0, 1};
    engine::Vec3 euler_rotation_offset{0, 90, 270};
    int32_t deck_rows = 12;
    // Counts discards, not rounds: 0 between rounds, 1 after the deal, then one more per discard.
    int32_t game_round = 0;
    bool dealing_in_progress = false;
    // Set when a seat claims a discard or makes any kan: ends every first-draw chance.
    bool call_made = false;
    // The seat whose discard (or added quad) the current ron is on.
    int32_t ron_discarder = kNoSeat;
    // The match's rule set (setRules); classic unless the match asks for another.
    Rules rules;
    // This round's abortive draw, until the next round starts; none while it has none.
    AbortiveDraw abortive_draw = AbortiveDraw::none;
    // The application is asked to end (the shell reads it after the frame).
    bool quit_requested = false;
};

/// The table's deck arranged by a script (the tutorial's lessons): the tiles at
/// `original` trade places with those at `swapped` as the wall is built, then `added`
/// with `added_swapped`.
struct DeckSwap {
    std::vector<int32_t> original, swapped, added, added_swapped;
};

class TileController : private TableState {
    // Its seats and their controllers, the wall and the headless runner, all of the
    // table, write its state; tests arrange it through TableAccess.
    friend class PlayerHand;
    friend class PlayerController;
    friend class WallController;
    friend class MatchRunner;
    friend class HeadlessRoundPresentation;
    friend struct TableAccess;

    // First, as the settings fields below refer into it when no settings are lent.
    std::unique_ptr<TableSettings> own_settings_;

  public:
    using TurnState = riichi::TurnState;
    using PlayerType = riichi::PlayerType;

    /// Table creation: the tiles, the four seats and their controllers, the wall, the
    /// visible-tile record, all as children of a new "Table" object in `scene`.
    TileController(engine::Scene& scene, const TableSetup& setup);
    TileController(const TileController&) = delete;
    TileController& operator=(const TileController&) = delete;
    ~TileController();

    /// The table's state, read-only (the snapshot copies what the screens show).
    const TableState& view() const { return *this; }

    // ---- fields (the table's parts and inputs) -------------------------------------
    std::vector<MahjongTile*> mahjong_deck;  // wall-building order; emptied as the wall grows
    std::vector<MahjongTile*> all_tiles;     // all 136, in deck order after every reset
    std::array<PlayerHand*, 4> hands{};
    std::unique_ptr<VisibleTiles> visible_tiles;
    std::unique_ptr<WallController> wall;
    std::array<PlayerController*, 4> plcs{};
    RoundPresentation* ui;
    TableKeys keys;

  private:
    RoundStats* stats;
    int32_t tileset;
    bool shuffle_tiles;
    TableSettings* pd;
    // The settings the table reads are those of the one settings value itself, so a
    // change on the options screen reaches the table at once.
    int32_t& STARTING_POINTS;
    float& ANIMATION_TIME;
    bool& ENGLISH_TILES;
    bool& ZOOM;
    bool& FAST_WALL_BUILD;
    std::array<PlayerType, 4> player_types;
    TableSounds* sec;

  public:
    /// Told of every finished round (null: nobody).
    void setStats(RoundStats* round_stats) { stats = round_stats; }
    RoundStats* roundStats() const { return stats; }
    /// The settings value the table reads (the options change it; the table does not).
    TableSettings& settings() const { return *pd; }
    /// 1 green, 2 low-poly: the look the tiles are drawn with.
    int32_t tilesetIndex() const { return tileset; }
    PlayerType playerType(int32_t seat) const { return player_types[static_cast<size_t>(seat)]; }
    /// The seat is played by the human's input or the computer (the tutorial hands the
    /// learner's seat to the computer for a demonstration).
    void setPlayerType(int32_t seat, PlayerType type) {
        player_types[static_cast<size_t>(seat)] = type;
    }
    /// Whether each round's deck is shuffled (scripted lessons deal a fixed deck).
    void setShuffleTiles(bool shuffle) { shuffle_tiles = shuffle; }
    bool shufflesTiles() const { return shuffle_tiles; }
    /// The wall is built but no hands are dealt until the deal is started by hand.
    void holdDeal(bool hold) { tutorial_dont_deal_starting_hands = hold; }
    /// The deck's tiles at `from` trade places with those at `to`, pair by pair (a place
    /// out of the deck is skipped, with a log line).
    void swapDeckTiles(const std::vector<int32_t>& from, const std::vector<int32_t>& to);
    /// The coming wall is built from the deck with `swap` applied.
    void setDeckSwap(const DeckSwap& swap);
    /// The coming round is dealt from `deck` (all 136 tiles of the table, in wall order).
    void arrangeDeck(const std::vector<MahjongTile*>& deck);
    /// A round set up as a record or script says: the points, honba, deposits (in points)
    /// and the winds, the dealer's seat to play first.
    void setRoundStart(const std::array<int32_t, 4>& round_points, int32_t round_honba_count,
                       int32_t deposits, TileValue dealer_wind, TileValue prevailing_wind);
    /// The held round goes on (the tutorial holds it while it explains): `from_draw`
    /// has the seat to act draw again.
    void release(bool from_draw) {
        is_paused = false;
        if (from_draw) state = TurnState::draw;
    }

    /// A further ron on the round's winning discard: its seat and its hand as scored (the
    /// discard itself lies in the first winner's hand).
    struct ExtraWin {
        int32_t seat = kNoSeat;
        LogicalHand hand;
    };
    /// The round's other winners on the same discard, in turn order after winning_hand
    /// (only where several rons all win); empty otherwise, and between rounds.
    const std::vector<ExtraWin>& extraWins() const { return extra_wins_; }
    /// Whether the dealer is among the round's winners.
    bool dealerWon() const;

    // ---- the door in (seat_actions.cpp) ------------------------------------------------
    /// A seat's action, whoever plays the seat: checked against the seat's offers (and,
    /// for a discard, its turn) and carried out once; anything but `accepted` changes
    /// nothing. A discard is taken at the table's next step. A riichi may be taken back
    /// (cancel_riichi) until its declaring tile is thrown: its deposit returns and the
    /// draw's offers stand again.
    SubmitResult submit(int32_t seat, const SeatAction& action);

    // ---- frame -------------------------------------------------------------------
    /// Plugs the table, its seat controllers and its tile moves into the frame loop.
    void attach(engine::FrameDriver& driver);
    void update();
    void updateAnimations(float dt);

    // ---- controls ----------------------------------------------------------------
    void resetTurnState() { state = TurnState::draw; }
    void togglePause();
    void unpause();
    void allow_unpause() { unpause_allowed = true; }
    void forbid_unpause() { unpause_allowed = false; }
    void lookAtMainMenu() { looking_at_main_menu = true; }
    void lookAwayMainMenu() { looking_at_main_menu = false; }
    void resetData();
    /// Every seat's controller plays the OPPONENT_STRENGTH setting's tier, the three
    /// computer seats and the human seat's discard hint alike.
    void applyOpponentStrength();
    void resetScore();
    /// The player leaves the match: the round ended (unless the summary has ended it
    /// already), the scores reset, the table back at the menu with nothing running, and
    /// no win or call left on offer to the human.
    void leaveMatch(bool end_round);
    void updateDealer();
    /// The rule set of the coming match: the red fives are marked (or unmarked) and the
    /// wall and the seats follow it. Between matches only.
    void setRules(const Rules& r);
    void stopBuildingWall() { should_build_wall = false; }
    void stopAllRoutines();
    void setWinState() { state = TurnState::win; }
    /// Asks the application to end (the shell reads quit_requested after the frame).
    void quit() { quit_requested = true; }
    int32_t dealerSeat() const { return static_cast<int32_t>(seat_round) - 11; }
    /// The seat's own wind this round: east for the dealer, south for the seat after it.
    TileValue seatWind(int32_t seat) const {
        return static_cast<TileValue>(static_cast<int32_t>(TileValue::east) +
                                      (seat - dealerSeat() + 4) % 4);
    }

    // ---- observers (table_match.cpp) ------------------------------------------------
    /// `o` is told what happens at the table from now on, after those added before it
    /// (once, however often it is added).
    void addObserver(TableEvents& o);
    /// `o` is told nothing more.
    void removeObserver(TableEvents& o);
    /// `seat`'s win is carried out (its controller tells): the observers hear of it.
    void noteWin(int32_t seat, bool ron);
    /// What the last win paid, as the records count it: the hand's own value (without
    /// the deposits and honba it collects) and the winner's gain with the deposits.
    struct WinPayment {
        int64_t hand_value = 0;
        int64_t gain = 0;
    };
    const WinPayment& lastWinPayment() const { return last_win_payment_; }

    // ---- the match (table_match.cpp) ------------------------------------------------
    /// A new match: the rule set, the tiers, the seed and the length are taken, scores,
    /// winds and counters reset, the deck shuffled and the first wall begun. Waits for
    /// any decision still running from the match before.
    void startMatch(const MatchSetup& setup);
    /// The score button: pays the round that has ended (the winner if its hand lists a
    /// yaku or yakuman, else as a draw). A round is paid once: answers false when it was.
    bool settleRound();
    /// The next-round button: ends the round and builds the next wall; in the match's
    /// last round the deposits left go to the first-placed seat and no wall is built.
    /// Answers whether the match goes on.
    bool nextRound();
    /// The match being played (or the last one).
    const MatchSetup& match() const { return match_; }
    /// Each seat's points at the match's start.
    int32_t startingPoints() const { return match_.starting_points; }
    /// The round now played is the match's last: the next-round button opens the summary.
    bool summaryNext() const { return summary_next_; }
    /// The round that ended has been paid (settleRound); false again once it is cleared.
    bool roundSettled() const { return round_settled_; }

    // ---- round (tile_controller.cpp) -----------------------------------------------
    MahjongTile* drawTile();
    MahjongTile* drawDeadTile();
    void nextRoundDiscard(MahjongTile& discard);
    void updateTenhou();
    bool checkNagashiDiscards(int32_t seat) const;
    /// At the round's last draw: each seat's nagashi chance from its pond and its calls.
    void judgeNagashi();
    void sortCountMeldsHonors(int32_t seat);
    void dimRiichiTiles();
    int32_t playerHandToIndex(const PlayerHand* hand) const;
    void playerHandLog(const PlayerHand& hand);

    // ---- legality (legality.cpp) ----------------------------------------------------
    /// The live wall has no tile left: the discard now made is the round's last.
    bool liveWallExhausted() const;
    /// A chi, pon or open kan may be made on the discard now offered (never on the last).
    bool mayClaimDiscard() const;
    /// A closed or added kan may be declared on the draw just made (never on the last).
    bool mayDeclareKan() const;
    /// Why the seat may not declare riichi now for its points or the live wall ("riichi
    /// refused: 800 points left"); empty when both allow it. The hand's own conditions
    /// (closed, tenpai, not yet declared) are the seat hand's.
    std::string riichiRefusal(int32_t seat) const;

    /// The seat whose riichi-declaring discard is the tile now taken (a ron on it);
    /// kNoSeat once a tile has been drawn since.
    int32_t riichiDeclaringDiscarder() const { return riichi_discarder_; }

    // ---- claims (precedence.cpp) -------------------------------------------------
    bool givePrecedence();
    void resolveDrawnCall(PlayerHand& hand);
    void addPon(PlayerController& plc, PlayerHand& hand);
    void addChi(PlayerController& plc, PlayerHand& hand);
    void addDiscardKan(PlayerController& plc, PlayerHand& hand);
    void addClosedKan(PlayerController& plc, PlayerHand& hand);
    void addAddedKan(PlayerController& plc, PlayerHand& hand);
    void addRon(PlayerController& plc, PlayerHand& hand);
    /// After `seat` claimed `discarder`'s tile for a set: where that set is the seat's
    /// third of dragons or fourth of winds, `discarder` becomes liable (the pao rule).
    void noteLiability(int32_t seat, int32_t discarder);
    /// The seat liable for `winner`'s hand as it scored (its yakuman is the one the
    /// liability is for), else kNoSeat.
    int32_t liableSeat(int32_t winner) const;
    void addTsumo(PlayerController& plc, PlayerHand& hand);
    static int32_t giveNextTurn(int32_t t) { return t == 3 ? 0 : t + 1; }
    static int32_t givePriorTurn(int32_t p) { return p == 0 ? 3 : p - 1; }
    static bool turnIsPrior(int32_t p, int32_t t) { return p == giveNextTurn(t); }

    // ---- set-up, deck and deal (table_setup.cpp) -------------------------------------
    void shuffleDeck();
    void displayDeck();
    void hideDeck();
    void resetTiles();
    void resetLayers();
    void toggleBuildWall();
    void startDealStartingHands();
    std::string tileToMaterialString(const MahjongTile& tile) const;
    void updateEnglishTiles();
    void setPlayerTypeList(TileValue tv);

    // ---- settlement (settlement.cpp) -------------------------------------------------
    void scoreHands(int32_t winner, bool animate);
    int32_t whoDealtIntoRon() const;
    void payHonba(int32_t winner, bool win_by_ron, int32_t dealt_into_ron);
    void returnRiichiBets();
    void receiveTenpaiPayment(int32_t seat, int32_t amount);
    /// Points from one seat to another, each total kept within the 32-bit range.
    void movePoints(int32_t from, int32_t to, int64_t amount);
    void repayTenpaiError(int32_t amount);
    void endRound();
    /// Every seat gets its own seat wind and the prevailing wind; the screen shows the
    /// human's, and learns whether the coming round is the match's last.
    void updateWinds();
    /// The round now dealt is the match's last: north deals in the last prevailing wind
    /// of the chosen match length (never while the tutorial's rounds are endless).
    bool isLastRound() const;
    /// The winner the score button settles: winning_hand when its hand lists a yaku or
    /// yakuman, else 4.
    int32_t settledWinner() const;
    /// The match is over: deposits still on the table go to the first-placed seat.
    void finishMatch();
    /// The seat in first place: the most points, ties to the seat nearest the first
    /// dealer (seat 0).
    int32_t firstPlacedSeat() const;
    /// Where the last round extends (the rule set says so), whether the round just paid
    /// ends the match: in the last round once a seat has 30,000 and the dealer gave up
    /// the deal or finished first after a win or a tenpai draw; in the sudden-death wind
    /// at the first round's end with a seat at 30,000, at the latest when its last
    /// dealer gives up the deal. The screen is told (prepareEndMatchMenu) when it does.
    bool judgeMatchEnd(int32_t winner);

    // ---- training (training.cpp) -------------------------------------------------------
    /// The text form of the personality of the seat's computer controller ("" and a log
    /// line for a seat out of range).
    std::string getBestPersonalityString(int32_t best_player_index) const;
    /// The self-training step: "Best personality: " + the seat's side + its personality
    /// goes to the stats' round log, then every seat's controller (the human's too)
    /// gets a copy of that personality perturbed with the table's random source.
    void updateAIPersonalities(int32_t best_player_index);

    // ---- queries -----------------------------------------------------------------
    /// The table as the screens read it (table/table_snapshot.hpp).
    TableSnapshot snapshot() const;
    engine::Scene& scene() const { return *scene_; }
    engine::SceneObject& tableObject() const { return *table_object_; }
    const TileContext& tileContext() const { return tile_context_; }
    engine::Random& random() { return random_; }
    /// Where every one of the 136 tiles lies; empty when each is in exactly one place,
    /// else a sentence naming what is wrong (tests check it after every round).
    std::string checkTileAccounting() const;
    /// The table tile a scene object shows (what a ray cast hit), or null.
    MahjongTile* tileForObject(const engine::SceneObject* object) const;

    // ---- scripted hands (the tutorial grows and shrinks a seat's hand) -------------------
    /// A new tile of template `kind` (0 .. 33), owned by the table and appended to
    /// all_tiles; null for a kind out of range.
    MahjongTile* makeExtraTile(int32_t kind);
    /// Takes a tile out of play for the table's life: out of all_tiles and the deck, its
    /// object hidden. The caller has taken it out of its hand.
    void retireTile(MahjongTile& tile);

  private:
    void step();
    void exhaustiveDraw(bool live_wall);
    /// Ends the round at once with no payment: the dealer keeps the deal, a honba is
    /// added and the deposits stay on the table.
    void abortiveDraw(AbortiveDraw kind);
    /// After a discard nobody claimed: four winds on the first go-round, four riichi, or
    /// four kans by more than one seat.
    AbortiveDraw abortiveAfterDiscard() const;
    /// A riichi declared on the discard just ronned is not made: its deposit goes back.
    void refundRonnedRiichi(int32_t discarder);
    void endOfRound();
    engine::Routine dealStartingHands();
    void generateDeck();
    void generateHands();
    void attachHandstoPlayerControllers();
    void generateRiichiSticks();
    void loadTemplates();
    void buildWallStep();
    void dealTo(int32_t seat, int32_t count);
    void spawnRandomTile();
    void clearRonClaims();
    /// Several rons on the discard of seat `discarder`, all taken: three end the round,
    /// two or more leave the later seats in extra_wins_. False when nothing was done.
    bool settleSeveralRons(int32_t discarder);
    /// The match is over once this round is: the screen is told to offer the summary.
    void markLastRound();

    /// A seat's yes: the other calls on offer go with it.
    void answered(PlayerHand& hand, PlayerController& plc);
    SubmitResult passOffers(PlayerHand& hand, PlayerController& plc, bool keep_calls);
    SubmitResult cancelRiichi(int32_t seat);

    engine::Scene* scene_;
    engine::SceneObject* table_object_;
    engine::Random random_;
    TileContext tile_context_;
    std::vector<std::unique_ptr<MahjongTile>> tile_store_;
    std::vector<std::unique_ptr<MahjongTile>> spawned_tiles_;  // developer key "f"
    std::array<std::unique_ptr<PlayerHand>, 4> hand_store_;
    std::array<std::unique_ptr<PlayerController>, 4> plc_store_;
    std::unique_ptr<RoundPresentation> own_ui_;
    std::unique_ptr<TableSounds> own_sounds_;
    engine::RoutineId deal_routine_ = 0;
    // An added quad is on offer to be robbed: with no claim its seat draws its replacement.
    bool pending_added_kan_ = false;
    // The seat whose discard on the table declared its riichi (kNoSeat once a tile is drawn).
    int32_t riichi_discarder_ = kNoSeat;
    std::vector<ExtraWin> extra_wins_;
    bool first_scene_;
    TableObservers observers_;
    // The player's lifetime records, the first observer of every table.
    std::unique_ptr<LifetimeRecords> records_;
    WinPayment last_win_payment_;
    // The observers while there are any, else null: an event with none costs one test.
    TableEvents* events = nullptr;
    MatchSetup match_;
    bool summary_next_ = false;
    bool round_settled_ = false;
    // A declared riichi, until its tile is thrown: what the draw offered beside it (a
    // cancel offers it again) and the declaring tile, if the seat named it.
    struct DrawnOffers {
        bool riichi = false, closed_kan = false, added_kan = false, nine_terminals = false;
    };
    std::array<DrawnOffers, 4> riichi_offers_{};
    std::array<MahjongTile*, 4> riichi_tile_{};
};

}  // namespace riichi
