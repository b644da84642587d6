#pragma once
// One seat's picture of the table, rebuilt from mjai events alone: its concealed
// tiles and drawn tile, its melds, every river with its riichi tile, the visible
// counts, the dora, winds, points, counters, the live tiles left, furiten and the
// first-turn and ippatsu chances. It is kept the way the table keeps the same things
// for a computer seat, so a tier reading it decides as it would at our own table.
//
// Sections: fields, events, the logical hand, the questions a reply asks.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ai/visible_tiles.hpp"
#include "engine/json.hpp"
#include "rules/logical_hand.hpp"
#include "rules/rule_set.hpp"
#include "tiles/table_tile.hpp"
#include "tiles/tile_data.hpp"

namespace riichi::mjai {

using engine::Json;

/// Live tiles after the deal: 136 less the 14 of the dead wall and the 52 dealt.
inline constexpr int32_t kLiveTilesAtDeal = 70;

class SeatState {
  public:
    explicit SeatState(int32_t self, Rules rules = {});
    SeatState(const SeatState&) = delete;
    SeatState& operator=(const SeatState&) = delete;

    // ---- fields (seats are mjai player ids, 0 the first dealer; sides follow them) ---
    const int32_t self;
    Rules rules;
    bool in_round = false;
    TileValue bakaze = TileValue::east;
    int32_t kyoku = 1;  // 1-based within the prevailing wind
    int32_t honba = 0;
    int32_t kyotaku = 0;  // riichi deposits on the table
    int32_t oya = 0;
    std::array<int32_t, 4> scores{25000, 25000, 25000, 25000};
    TileList hand;  // concealed tiles, sorted, the drawn tile last until the next discard
    MahjongTileData drawn = MahjongTileData::nullTile();       // null when not just drawn
    MahjongTileData last_added = MahjongTileData::nullTile();  // drawn, dealt or called
    std::vector<MeldData> melds;                               // own, in the order made
    std::array<std::vector<MeldData>, 4> seat_melds;           // everyone's, own included
    VisibleTiles visible;             // rivers, called tiles, counts and riichi positions, by seat
    TileList doras;                   // dora tiles (not indicators)
    int32_t live = kLiveTilesAtDeal;  // live tiles still to be drawn
    int32_t kans = 0;                 // kans made this round by any seat
    bool replacement_next = false;    // a kan was made: the next draw is its replacement
    bool rinshan = false;             // own last draw was a replacement
    bool riichi = false, double_riichi = false, ippatsu = false;
    bool tenhou_possible = true;  // own first draw still to come or just made, no call yet
    bool call_made = false;       // any call or kan this round
    bool open = false, has_closed_kan = false;
    std::array<bool, 4> in_riichi{};
    int32_t reach_pending = -1;  // the seat whose riichi awaits its declaring discard
    // Furiten beyond the river: a win passed since the own last discard, and a win
    // passed in riichi (for the rest of the round).
    bool passed_ron = false, riichi_furiten = false;
    std::array<bool, 34> discarded_kinds{};
    std::vector<MahjongTileData> swap_forbidden;  // kinds the discard after a call may not be
    // The last discard or added tile another seat may be answered on, and by whom.
    MahjongTileData offered = MahjongTileData::nullTile();
    int32_t offered_by = -1;
    bool offered_kakan = false;

    // ---- events ----------------------------------------------------------------------
    /// Applies one event. Answers "" or what makes it impossible (the state is then as
    /// it was before the event, or as far as the event could be followed).
    std::string apply(const Json& event);

    // ---- the logical hand --------------------------------------------------------------
    /// The hand as the table's seat hands it to the rules and the tiers.
    LogicalHand toLogicalHand() const;
    TileValue seatWind() const;

    // ---- questions a reply asks --------------------------------------------------------
    /// The hand with `tile` (the last discard or added tile) is a win with a yaku.
    bool winsOn(const MahjongTileData& tile, bool chankan) const;
    /// The same, and whether the tile completes the hand at all (a tile that completes it
    /// and is let go, yaku or not, is a winning tile passed: furiten).
    bool winsOn(const MahjongTileData& tile, bool chankan, bool& complete) const;
    /// The own fourteen tiles are a win with a yaku (tsumo).
    bool winsByTsumo() const;
    /// A win on `tile` would be furiten: a wait in the river, or a win passed.
    bool furitenFor() const;
    /// Riichi may be declared now: closed, ready, not yet declared, points and draws left.
    bool riichiAllowed() const;
    /// Discards that keep the fourteen tiles ready (the riichi discard's choices).
    TileList readyDiscards() const;
    /// The kind held four times first in hand order, or the null tile.
    MahjongTileData closedKanKind() const;
    int32_t distinctOrphanKinds() const;
    /// Nine terminals may be declared: the first uninterrupted draw, nine orphans.
    bool nineTerminalsAllowed() const;
    /// No further draw: a call on this discard could never be followed by one.
    bool lastDiscard() const { return live <= 0; }

  private:
    std::string startKyoku(const Json& e);
    std::string tsumo(int32_t actor, const Json& e);
    std::string dahai(int32_t actor, const Json& e);
    std::string claim(int32_t actor, const Json& e, MeldType type);
    std::string ankan(int32_t actor, const Json& e);
    std::string kakan(int32_t actor, const Json& e);
    std::string scoresFrom(const Json& e);
    bool takeFromHand(const TileList& tiles);
    void sortHand();
    MahjongTile& keep(const MahjongTileData& tile);
    void endOfChances();

    std::deque<MahjongTile> store_;
    bool pending_win_ = false;        // another seat's tile completed the hand
    bool tsumo_win_offered_ = false;  // the own draw could have been won on  // the river and meld
                                      // tiles the visible record points at
};

/// The member `key` of `e` as a seat 0 .. 3; -1 when absent or not a seat.
int32_t seatOf(const Json& e, const char* key);
/// The member `key` of `e` as a tile; false when absent or not a tile name.
bool tileOf(const Json& e, const char* key, MahjongTileData& out);
/// The member `key` of `e` as a list of tile names; false when any is not one.
bool tilesOf(const Json& e, const char* key, TileList& out);
/// A JSON array of tile names as a list; false when any is not one.
bool tileListOf(const Json& v, TileList& out);
/// Where `tile` lies in `list`: the same tile, red mark included, else the same kind; -1.
int findTile(const TileList& list, const MahjongTileData& tile);

}  // namespace riichi::mjai
