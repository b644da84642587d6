#pragma once
// One seat's hand on the table: its concealed tiles, its called melds, the flags
// that say what it may declare now and what it chose, and its discard. For every
// rules question it builds a fresh logical hand (toLogicalHand).
//
// Sections: tile handling, call detection (hand_calls.cpp), meld making and chi
// shapes (hand_melds.cpp), discards, flag groups.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ai/ai_controller.hpp"
#include "rules/logical_hand.hpp"
#include "table/round_presentation.hpp"
#include "tiles/table_tile.hpp"
#include "tiles/tile_data.hpp"

namespace engine {
class SceneObject;
}

namespace riichi {

class TileController;
class PlayerController;
class RoundPresentation;
class VisibleTiles;

enum class PlayerType : int32_t { human = 0, ai = 1, network = 2 };

class PlayerHand : public RoundFlags {
  public:
    enum class CallType : int32_t {
        pon = 0,
        chi = 1,
        closed_kan = 2,
        discard_kan = 3,
        added_kan = 4,
        riichi = 5,
        ron = 6,
        tsumo = 7,
        none = 8
    };

    /// `object` is the hand's own scene object (its tiles become its children).
    PlayerHand(engine::SceneObject& object, TileController& table, int32_t seat, uint64_t ai_seed);
    PlayerHand(const PlayerHand&) = delete;
    PlayerHand& operator=(const PlayerHand&) = delete;
    ~PlayerHand();

    // ---- fields ------------------------------------------------------------------
    TileLocation this_hand;
    int32_t this_discards;  // the absolute seat (0 the human): selects its pond and melds
    PlayerController* plc = nullptr;
    TileController* tc;
    RoundPresentation* ui = nullptr;  // the human seat's hand only
    VisibleTiles* visible_tiles;
    MahjongTile* stealable_discard = nullptr;
    MahjongTile* callable_drawn_tile = nullptr;
    TileValue direction;  // fixed table side: east + seat (seat 0 the human), not a wind
    bool pon_available = false, pon_taken = false;
    bool chi_available = false, chi_taken = false;
    bool closed_kan_available = false, closed_kan_taken = false;
    bool discard_kan_available = false, discard_kan_taken = false;
    bool added_kan_available = false, added_kan_taken = false;
    bool ron_available = false, ron_taken = false;
    bool tsumo_available = false, tsumo_taken = false;
    // Nine different terminals and honours on the seat's first draw: it may end the round.
    bool nine_terminals_available = false, nine_terminals_taken = false;
    // Kinds the seat may not discard right after its chi or pon (no swap-calling).
    std::vector<MahjongTileData> swap_forbidden;
    // The round flags (open, riichi, tenpai, the first-draw and last-tile chances,
    // is_dealer, ...) are RoundFlags'; a seat may win by nagashi until it calls.
    bool riichi_available = false, riichi_taken = false;
    bool auto_discard = false;
    bool furiten = false;  // the indicator's state (human seat)
    // Liability (pao): the seat whose discard, claimed, gave this hand its third dragon
    // set (or fourth wind set), and the yakuman it is liable for; kNoSeat while none.
    int32_t liable_seat = kNoSeat;
    YakumanType liable_for = YakumanType::daisangen;
    std::vector<MahjongTileData> discard_requests;  // scripted discards, first entry first
    std::vector<MahjongTileData> keep_requests;     // tiles a computer seat must keep
    bool waiting_on_call_response = false;
    bool wants_to_call = false;
    std::vector<MahjongTile*> tiles;           // concealed tiles in display order
    std::vector<std::unique_ptr<Meld>> melds;  // called melds and closed quads, in order made
    const TileList* doras;                     // the wall's lists
    const TileList* ura_doras;
    MahjongTile* last_tile_added = nullptr;  // the newest tile, shown apart; cleared by a discard
    MahjongTile* last_tile_drawn = nullptr;  // the newest tile added (drawn, dealt or called)
    TileValue table_wind = TileValue::east;  // the prevailing wind
    TileValue seat_wind = TileValue::east;   // the seat's own wind this round: east deals
    // The last rules question's hand. The round flags and the winds are the seat's
    // own: the logical hand only reads them, through toLogicalHand.
    LogicalHand logic;
    engine::Vec3 player_hand_offset{-1, 0, 0};
    float global_tile_scale = 2;
    bool is_dealing = false;
    bool tutorial_disable_riichi = false, tutorial_disable_tsumo = false;
    bool tutorial_disable_ron = false;
    MahjongTile* tutor_tile = nullptr;
    PlayerType legit_player_type = PlayerType::ai;
    std::unique_ptr<AIController> ai;
    int32_t chi_choice = 0;  // chosen chi shape, 1-based (lower, middle, upper); 0 none

    // Furiten beyond the pond: a ron passed since the seat's last discard, and a ron
    // passed while in riichi (for the rest of the round).
    bool passed_ron = false;
    bool riichi_furiten = false;
    // Every kind the seat has discarded this round (its pond, stolen tiles included).
    std::array<bool, 34> discarded_kinds{};

    // ---- tile handling -------------------------------------------------------------
    void addTile(MahjongTile& tile);
    void discardTile(MahjongTile& tile);
    MahjongTile* discard(PlayerType player_type);
    /// The discard declaring riichi: `declared` when the seat named it with its riichi
    /// and it keeps the hand ready, else the seat's choice now.
    MahjongTile* riichiDiscard(PlayerType player_type, MahjongTile* declared = nullptr);
    MahjongTile* discardSelectedTile();
    MahjongTile* getAIDiscard();
    bool isRemovable(const MahjongTile* tile) const;
    /// Whether the rule against swap-calling keeps this tile in the hand now.
    bool swapForbidden(const MahjongTileData& tile) const;
    /// Distinct terminal and honour kinds among the concealed tiles.
    int32_t distinctOrphanKinds() const;
    void sortHand();
    void displayHand();
    MahjongTile* mahjongTileDataToMahjongTile(const MahjongTileData& value) const;
    void flushTiles();
    void clearMelds();
    LogicalHand toLogicalHand() const;
    void updateLogic() { logic = toLogicalHand(); }
    engine::SceneObject& object() const { return *object_; }

    // ---- call detection (hand_calls.cpp) --------------------------------------------
    bool checkForDrawnCall(MahjongTile& tile);
    bool checkTsumo();
    /// After each dealt tile: keeps the tenpai flag in step; nothing is offered mid-deal.
    void followDeal();
    bool checkForDiscardCall(MahjongTile& discard);
    /// True when the discard wins for the seat now (complete, a yaku, not furiten);
    /// `complete_without_yaku`, when given, tells a complete hand with no yaku.
    bool checkRon(const MahjongTile& discard, bool* complete_without_yaku = nullptr);
    bool checkDiscardIntoRon(const MahjongTile& discard) { return checkRon(discard); }
    bool checkChi(MahjongTile& discard);
    int32_t numChiAvailable(const MahjongTile* discard) const;
    std::vector<MahjongTile*> givePonPair(const MahjongTile& tile) const;
    std::vector<MahjongTile*> giveDiscardKanTriple(const MahjongTile& tile) const;
    std::vector<MahjongTile*> giveClosedKanTriple(const MahjongTile& tile) const;
    Meld* giveAddedKanTriple(const MahjongTile& tile) const;
    void updateFuritenIndicator();
    /// The seat may not ron now: a wait in its pond, a ron passed since its last
    /// discard, or a ron passed in riichi.
    bool isFuriten() const;
    /// The kinds that complete the concealed hand with its melds (thirteen tiles).
    std::array<bool, 34> waitKinds() const;
    /// The seat passes on a winning tile offered to it (furiten until its next discard,
    /// or for the rest of the round in riichi).
    void passWinningTile();
    bool isWaitingOnCall() const;
    CallType callTypeTaken() const;
    void resetCallFlags();
    void resetWinFlags();

    // ---- meld making and chi (hand_melds.cpp) ---------------------------------------
    Meld* makeMeldForPon(MahjongTile& discard);
    Meld* makeMeldForChi(MahjongTile* discard);
    Meld* makeAndAddMeldForDiscardKan(MahjongTile& discard);
    Meld* makeAndAddMeldForClosedKan(MahjongTile& tile);
    void turnPonIntoKan(Meld& meld, MahjongTile& tile);
    std::vector<MahjongTile*> giveChiPair(const MahjongTile* discard, int32_t choice);
    std::vector<MahjongTile*> addChiPair(const MahjongTileData& first,
                                         const MahjongTileData& second) const;
    void increaseChiChoice();
    void decreaseChiChoice();
    MahjongTileData dealtClosedKan() const;

    // ---- dimming -------------------------------------------------------------------
    void dimHand(ButtonCall type, float alpha);
    void dimHand(const std::vector<MahjongTile*>& keep_bright, float alpha);
    void unDimHand();

    /// The hand's tiles and melds as a hand string (short names), for log lines.
    std::string handString() const;

  private:
    void removeTiles(const std::vector<MahjongTile*>& taken);
    bool human() const;

    engine::SceneObject* object_;
    bool first_layout_ = true;
};

}  // namespace riichi
