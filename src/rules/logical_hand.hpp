#pragma once
// LogicalHand: the rules-side picture of one seat's hand and every rules
// question asked of it. One class, split by concern:
//   logical_hand.cpp   construction, order, text forms, called melds, hand measures
//   decomposition.cpp  checkValid: the first-fit search for "is it complete"
//   shape.cpp          tile counts, the per-suit shape table, reading enumeration
//   tenpai.cpp         waits and removals
//   yaku.cpp           yaku and dora
//   yakuman.cpp        yakuman
//   scoring.cpp        han, fu, points, and the best reading of a win
// Every list is fixed-capacity, so no question allocates.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fixed_list.hpp"
#include "rules/rule_set.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/tile_data.hpp"

namespace riichi {

class VisibleTiles;  // the table's record of visible tiles; rules only carry the link

using MeldList = engine::FixedList<MeldData, 16>;
// One entry per discard and wait, copies included: at most 14 discards x 13 waits.
inline constexpr size_t kWaitCapacity = 192;
using WaitList = engine::FixedList<WaitTile, kWaitCapacity>;
using RemovalList = engine::FixedList<MahjongTileData, kWaitCapacity>;

/// One line of a fu count, for the score panel and the hand scorer.
struct FuItem {
    const char* reason;
    int32_t fu;
};
using FuItems = engine::FixedList<FuItem, 16>;

/// The seat's circumstances this round that scoring reads: what it declared, what it
/// called, and the first-draw and last-tile chances. The table's seat hand and the
/// logical hand share this one struct, so a hand built for a rules question takes
/// every flag at once and none can be left behind.
struct RoundFlags {
    bool open = false;  // a called meld (closed quads do not open a hand)
    bool riichi = false;
    bool double_riichi = false;
    bool ippatsu_possible = false;
    bool tenpai = false;
    bool potential_pinfu = false;
    bool tenhou_possible = false;  // no call and no discard yet this round
    bool rinshan_possible = false;
    bool has_closed_kan = false;
    bool haitei_possible = false;
    bool houtei_possible = false;
    bool chankan_possible = false;
    bool nagashi_possible = false;
    bool tiles_called_from = false;  // one of the seat's discards was called
    bool is_dealer = false;

    RoundFlags& roundFlags() { return *this; }
    const RoundFlags& roundFlags() const { return *this; }
};

class LogicalHand : public RoundFlags {
  public:
    enum class YakuType : int32_t {
        generic = 0,
        chiitoitsu,
        kuitan,
        tanyao,
        riichi,
        doubleriichi,
        ippatsu,
        mentsumo,
        iipeikou,
        ittsu,
        yakuhai,
        sanshokudoujun,
        sanshokudoukou,
        toitoi,
        sanankou,
        sankantsu,
        chanta,
        junchan,
        ryanpeikou,
        shousangen,
        honroutou,
        honitsu,
        chinitsu,
        rinshan,
        haitei,
        houtei,
        chankan,
        pinfu,
        nagashimangan,
        dora,
        uradora,
        aka_dora  // red fives, one han each
    };
    enum class YakumanType : int32_t {
        kokushi = 0,
        daisangen,
        suuankou,
        shousuushii,
        daisuushii,
        tsuuiisou,
        ryuuiisou,
        chinroutou,
        chuurenpoutou,
        suukantsu,
        tenhou,
        chiihou
    };
    static constexpr int kYakuCount = 32;
    static constexpr int kYakumanCount = 12;
    using YakuList = engine::FixedList<YakuType, 40>;
    using YakumanList = engine::FixedList<YakumanType, 16>;

    // ---- fields ----------------------------------------------------------------
    TileList tiles;        // concealed tiles; empty after a standard decomposition
    MeldList melds;        // called melds and quads in the order made, then the melds found
    WaitList waits;        // tiles that complete the hand, with their wait kind
    RemovalList removals;  // parallel to waits: the discard that gives waits[i]
    MahjongTileData last_added_tile;
    MahjongTileData last_tile_drawn;  // the seat's last drawn tile; null when none
    // The tile the hand wins on (the drawn tile, or the discard appended to `tiles`
    // for a ron). Null when the builder did not say; the best reading then takes
    // last_tile_drawn, or the last concealed tile of a ron.
    MahjongTileData winning_tile;
    DiscardDir direction = DiscardDir::east;      // the seat's fixed table side, not its wind
    const VisibleTiles* visible_tiles = nullptr;  // shared with the table, never owned
    YakuList yaku;
    YakumanList yakuman;
    // The wall's dora lists (dora tiles, not indicators), shared so a newly
    // revealed dora shows in every hand at once; never owned or changed here.
    const TileList* doras = &noDoras();
    const TileList* ura_doras = &noDoras();
    int32_t dora_count = 0;
    int32_t ura_dora_count = 0;
    // Red fives among the hand's tiles and melds, counted as scoring starts (the
    // readings are rebuilt from kinds, which carry no red mark).
    int32_t aka_dora_count = 0;
    Rules rules;  // the match's rule set
    // The round flags (open, riichi, ... is_dealer) are RoundFlags'.
    bool win_by_ron = false;
    int32_t honours = 0;
    int32_t terminals = 0;
    bool discard_into_ron = false;
    int32_t table_wind = static_cast<int32_t>(TileValue::east);  // prevailing wind, a TileValue
    // The seat's own wind this round (east: the dealer), a TileValue east .. north.
    int32_t seat_wind = static_cast<int32_t>(TileValue::east);
    bool tanyao_possible = false;
    int32_t triple_index = 0;
    std::array<int32_t, kYakumanCount> yakuman_multipliers;
    std::array<int32_t, kYakuCount> closed_han_values;
    std::array<int32_t, kYakuCount> open_han_values;
    int32_t basic_points = 0;
    bool open_wait = false;
    bool closed_wait = false;
    bool edge_wait = false;
    bool pair_wait = false;
    bool two_pair_wait = false;

    // ---- construction, order, text forms (logical_hand.cpp) ----------------------
    LogicalHand();
    explicit LogicalHand(std::string_view tiles_string);
    LogicalHand cloneHand() const;

    void sortHand();
    static void sortHand(TileList& list);
    TileList regurgitateMelds(bool trim_kans) const;
    std::string getHandStringRegurg() const;
    std::string getHandString(bool direction_prefix) const;
    static void printTileList(const TileList& list);

    void movePonToMelds(MeldData meld);
    void moveChiToMelds(MeldData meld);
    MeldData* findPonWithTile(const MahjongTileData& tile);
    void checkOpenHand();
    void addCalledTiles(LogicalHand& temp) const;
    void clearMelds();

    int32_t numKokushiTiles() const;
    int32_t getNumUniquePair() const;
    bool checkTanyao();
    bool yakuhaiPossible() const;

    // ---- decomposition (decomposition.cpp) -----------------------------------------
    bool checkValid();
    bool checkChiitoitsu() const;
    bool checkRyanpeikou(const TileList& list) const;
    bool checkKokushi() const;
    void clearClosedMelds();
    bool removePairAtIndex(int32_t index);
    void replacePair();
    bool tryTriplesTest(int32_t assumed_triples, int32_t triple_index_to_remove,
                        bool repeat_triples_test);
    bool removeTriple(int32_t triples_only_index, bool repeat_triples_test);
    bool removeStraight();
    void replaceTriplesTest();
    int32_t countPonsOrKans() const;
    int32_t countChis() const;
    static int32_t countTriples(const TileList& list);
    static int32_t countStraights(TileList tile_list);
    static bool removeStraight(TileList& tile_list);

    // ---- tenpai and waits (tenpai.cpp) -----------------------------------------------
    bool checkFourteenTenpai();
    /// The leftover of a tenpai thirteen-tile list (one or two tiles beside the
    /// melds, twelve or thirteen orphans), or nothing when it is not tenpai.
    std::optional<TileList> checkThirteenTenpai(const TileList& list) const;
    /// The kinds that would complete `list` (the concealed part) with this hand's melds,
    /// whatever the yaku: what furiten looks at. Kinds with all four copies held are left out.
    std::array<bool, 34> completingKinds(const TileList& list) const;
    std::optional<WaitList> findWaitTiles(const TileList& incomplete_melds,
                                          const MahjongTileData& removed_tile);
    void setWinningWaitFlag(const MahjongTileData& tile);
    bool checkPotentialPinfu(const TileList& incomplete_melds) const;

    // ---- yaku (yaku.cpp) ------------------------------------------------------------
    void countYaku();
    void removeImpliedYaku();
    bool checkNagashiMangan() const;
    bool checkIttsu() const;
    bool checkIipeikou() const;
    int32_t checkYakuhai() const;
    bool checkSanshokuDoujun() const;
    bool checkSanshokuDoukou() const;
    bool checkSanankou() const;
    bool checkSankantsu() const;
    bool checkChanta() const;
    bool checkJunchan() const;
    bool checkShousangen() const;
    bool checkHonroutou() const;
    bool checkChinitsu() const;
    bool checkHonitsu() const;
    bool checkDora();
    bool checkUraDora();
    void updateMeldNumbers(int32_t& pairs, int32_t& straights, int32_t& triples,
                           int32_t& quads) const;
    int32_t countTerminals() const;
    int32_t countHonours() const;
    void sortMeldsByHonour();
    bool hasYaku(YakuType y) const { return yaku.contains(y); }

    // ---- yakuman (yakuman.cpp) ----------------------------------------------------
    void countYakuman();
    bool checkDaisangen() const;
    bool checkRyuuiisou() const;
    bool checkChinroutou() const;
    bool checkChuurenpoutou() const;
    bool checkSuuankou() const;
    bool checkShousuushii() const;
    bool checkDaisuushii() const;
    bool checkSuukantsu() const;
    bool checkTsuuiisou() const;

    // ---- han, fu, points (scoring.cpp) --------------------------------------------
    int32_t giveHan() const;
    /// Fu, rounded; `items` (optional) receives each fu source and the rounding.
    int32_t giveFu(bool win_by_ron_in, FuItems* items = nullptr) const;
    void calculatePoints(bool win_by_ron_in);
    bool pairIsYakuhai() const;
    /// Han of one yaku entry as giveHan counts it (dora and ura-dora by their counts).
    int32_t hanOf(YakuType y) const;
    /// The limit name of the scored hand ("mangan" .. "kazoe yakuman", "yakuman",
    /// "double yakuman"); empty below mangan and for a hand that scored nothing.
    std::string bandName() const;

    /// Scores a win: finds every reading of the complete hand (meld splits and
    /// the meld the winning tile completes), scores each (yakuman, yaku, han,
    /// fu, points) and leaves the hand decomposed and counted in the best one.
    /// Answers whether the hand is complete at all.
    bool scoreBestReading();

    static const TileList& noDoras();
    /// The yaku's code name ("riichi", "aka_dora"), as machine-read output lists it.
    static const char* yakuName(YakuType y);
    /// The name players read in the yaku lists: the code name, but "aka dora".
    static const char* yakuLabel(YakuType y);
    /// Red fives among the concealed tiles and the melds as they stand.
    int32_t countRedFives() const;
    static const char* yakumanName(YakumanType y);

  private:
    friend struct ReadingScorer;
    struct HandFacts;  // per-meld facts of a decomposed hand (shape.hpp)
    /// checkChiitoitsu for a hand without melds whose concealed tiles (all real)
    /// have these counts per kind.
    bool checkChiitoitsu(const std::array<uint8_t, 34>& concealed) const;
    void countYakuman(HandFacts& facts);
    void countYaku(HandFacts& facts);
    void sortMeldsByHonour(HandFacts& facts);
    int32_t giveFu(bool win_by_ron_in, FuItems* items, const HandFacts& facts) const;
    void calculatePoints(bool win_by_ron_in, const HandFacts& facts);
    /// A fresh hand with this hand's melds and every circumstance scoring reads
    /// (winds, round flags, dora), but no tiles, waits or results.
    LogicalHand scoringCopy() const;
    void resetWaitFlags();
    /// scoreBestReading after its checks, on the concealed tiles' counts per
    /// kind. With `best_wait`, only the best reading's wait kind is asked: it
    /// lands there and the hand is left as the last scoring made it.
    bool scoreReadings(const std::array<uint8_t, 34>& concealed, WaitTile::WaitType* best_wait);
    /// Yakuman, then yaku when there is no yakuman, then implied yaku, then points.
    void countAndScore();
    /// The same on facts already gathered for the current melds.
    void countAndScore(HandFacts& facts);
};

/// What the other seats pay for a win, each payment rounded up to the next 100
/// (honba and deposits not included).
struct Payments {
    int32_t ron = 0;         // a ron: the discarder pays this
    int32_t dealer = 0;      // a non-dealer's tsumo: the dealer pays this
    int32_t non_dealer = 0;  // a non-dealer's tsumo: each other non-dealer pays this
    int32_t each = 0;        // a dealer's tsumo: each other seat pays this
    int32_t total = 0;       // what the winner receives in all
};
Payments paymentsFor(int32_t basic_points, bool winner_is_dealer, bool win_by_ron);
/// Rounds a payment up to the next multiple of 100.
constexpr int32_t roundUpToHundred(int32_t points) {
    return (points + 99) / 100 * 100;
}

namespace rules_detail {
/// When set, the tenpai search ranks the readings of a wait by scoring each in full
/// instead of counting only what sets them apart: the rules tests compare the two.
inline bool full_wait_ranking = false;
}  // namespace rules_detail

using YakuType = LogicalHand::YakuType;
using YakumanType = LogicalHand::YakumanType;

}  // namespace riichi
