#pragma once
// The scoring facts, one table each: every yaku (its code and display names, han
// closed and open, the records' kanji name, the encyclopedia's category), every
// yakuman (names and multiplier), and the limit bands from mangan up. The rules
// engine loads its han arrays from here; records, the round's panels, the scorer
// and the encyclopedia read their names and categories from here.

#include <array>
#include <cstdint>

#include "rules/logical_hand.hpp"

namespace riichi {

/// What kind of yaku a row is, as the encyclopedia colours it.
enum class YakuCategory : int32_t {
    luck = 0,
    sequence = 1,
    triplesorquads = 2,
    terminalsorhonors = 3,
    suits = 4,
    openinground = 5,
    other = 6,
    yakuman = 7,
};

struct YakuRow {
    YakuType type;
    const char* code;   // the machine-read name ("aka_dora"), as logs and --json write it
    const char* label;  // the name players read in the yaku lists ("aka dora")
    int32_t closed_han;
    int32_t open_han;   // dora of every kind count by closed_han, per tile
    const char* kanji;  // the match record's name, without its han
    YakuCategory category;
};

struct YakumanRow {
    YakumanType type;
    const char* code;
    const char* kanji;
    int32_t multiplier;  // how many yakuman it is paid as
};

namespace yaku_table_detail {
using Y = YakuType;
using K = YakumanType;
using C = YakuCategory;
}  // namespace yaku_table_detail

// Honroutou and sanshokudoukou are 2 han either way, chankan 1 han, as every common
// rule set scores them. Kuitan and tanyao share their record name.
inline constexpr std::array<YakuRow, LogicalHand::kYakuCount> kYakuTable = [] {
    using namespace yaku_table_detail;
    return std::array<YakuRow, LogicalHand::kYakuCount>{{
        {Y::generic, "generic", "generic", 0, 0, "役", C::other},
        {Y::chiitoitsu, "chiitoitsu", "chiitoitsu", 2, 2, "七対子", C::other},
        {Y::kuitan, "kuitan", "kuitan", 1, 1, "断幺九", C::terminalsorhonors},
        {Y::tanyao, "tanyao", "tanyao", 1, 1, "断幺九", C::terminalsorhonors},
        {Y::riichi, "riichi", "riichi", 1, 1, "立直", C::luck},
        {Y::doubleriichi, "doubleriichi", "doubleriichi", 2, 2, "両立直", C::luck},
        {Y::ippatsu, "ippatsu", "ippatsu", 1, 1, "一発", C::luck},
        {Y::mentsumo, "mentsumo", "mentsumo", 1, 1, "門前清自摸和", C::luck},
        {Y::iipeikou, "iipeikou", "iipeikou", 1, 1, "一盃口", C::sequence},
        {Y::ittsu, "ittsu", "ittsu", 2, 1, "一気通貫", C::sequence},
        {Y::yakuhai, "yakuhai", "yakuhai", 1, 1, "役牌", C::terminalsorhonors},
        {Y::sanshokudoujun, "sanshokudoujun", "sanshokudoujun", 2, 1, "三色同順", C::sequence},
        {Y::sanshokudoukou, "sanshokudoukou", "sanshokudoukou", 2, 2, "三色同刻",
         C::triplesorquads},
        {Y::toitoi, "toitoi", "toitoi", 2, 2, "対々和", C::triplesorquads},
        {Y::sanankou, "sanankou", "sanankou", 2, 2, "三暗刻", C::triplesorquads},
        {Y::sankantsu, "sankantsu", "sankantsu", 2, 2, "三槓子", C::triplesorquads},
        {Y::chanta, "chanta", "chanta", 2, 1, "混全帯幺九", C::terminalsorhonors},
        {Y::junchan, "junchan", "junchan", 3, 2, "純全帯幺九", C::terminalsorhonors},
        {Y::ryanpeikou, "ryanpeikou", "ryanpeikou", 3, 3, "二盃口", C::sequence},
        {Y::shousangen, "shousangen", "shousangen", 4, 4, "小三元", C::terminalsorhonors},
        {Y::honroutou, "honroutou", "honroutou", 2, 2, "混老頭", C::terminalsorhonors},
        {Y::honitsu, "honitsu", "honitsu", 3, 2, "混一色", C::suits},
        {Y::chinitsu, "chinitsu", "chinitsu", 6, 5, "清一色", C::suits},
        {Y::rinshan, "rinshan", "rinshan", 1, 1, "嶺上開花", C::luck},
        {Y::haitei, "haitei", "haitei", 1, 1, "海底摸月", C::openinground},
        {Y::houtei, "houtei", "houtei", 1, 1, "河底撈魚", C::openinground},
        {Y::chankan, "chankan", "chankan", 1, 1, "槍槓", C::luck},
        {Y::pinfu, "pinfu", "pinfu", 1, 1, "平和", C::other},
        {Y::nagashimangan, "nagashimangan", "nagashimangan", 5, 5, "流し満貫", C::other},
        {Y::dora, "dora", "dora", 1, 1, "ドラ", C::other},
        {Y::uradora, "uradora", "uradora", 1, 1, "裏ドラ", C::other},
        {Y::aka_dora, "aka_dora", "aka dora", 1, 1, "赤ドラ", C::other},
    }};
}();

inline constexpr std::array<YakumanRow, LogicalHand::kYakumanCount> kYakumanTable = [] {
    using namespace yaku_table_detail;
    return std::array<YakumanRow, LogicalHand::kYakumanCount>{{
        {K::kokushi, "kokushi", "国士無双", 1},
        {K::daisangen, "daisangen", "大三元", 1},
        {K::suuankou, "suuankou", "四暗刻", 1},
        {K::shousuushii, "shousuushii", "小四喜", 1},
        {K::daisuushii, "daisuushii", "大四喜", 2},
        {K::tsuuiisou, "tsuuiisou", "字一色", 1},
        {K::ryuuiisou, "ryuuiisou", "緑一色", 1},
        {K::chinroutou, "chinroutou", "清老頭", 1},
        {K::chuurenpoutou, "chuurenpoutou", "九蓮宝燈", 1},
        {K::suukantsu, "suukantsu", "四槓子", 1},
        {K::tenhou, "tenhou", "天和", 1},
        {K::chiihou, "chiihou", "地和", 1},
    }};
}();

constexpr bool rowsInTypeOrder() {
    for (size_t i = 0; i < kYakuTable.size(); ++i)
        if (static_cast<size_t>(kYakuTable[i].type) != i) return false;
    for (size_t i = 0; i < kYakumanTable.size(); ++i)
        if (static_cast<size_t>(kYakumanTable[i].type) != i) return false;
    return true;
}
static_assert(rowsInTypeOrder(), "row i of a yaku table describes type i");

/// The row of a yaku; a value outside the enumeration reads as generic.
constexpr const YakuRow& yakuRow(YakuType y) {
    const auto i = static_cast<size_t>(y);
    return i < kYakuTable.size() ? kYakuTable[i] : kYakuTable[0];
}
/// The row of a yakuman; a value outside the enumeration reads as kokushi.
constexpr const YakumanRow& yakumanRow(YakumanType y) {
    const auto i = static_cast<size_t>(y);
    return i < kYakumanTable.size() ? kYakumanTable[i] : kYakumanTable[0];
}

/// What one yakuman pays in basic points (a multiple yakuman pays it that many times).
inline constexpr int32_t kYakumanBasicPoints = 8000;

/// One limit from mangan up: the han it starts at, its basic points, its names.
struct LimitBand {
    int32_t min_han;
    int32_t basic_points;
    const char* name;   // "mangan" .. "kazoe yakuman"
    const char* kanji;  // the match record's name ("満貫" .. "役満"; kazoe is written 役満)
};

inline constexpr std::array<LimitBand, 5> kLimitBands = {{
    {5, 2000, "mangan", "満貫"},
    {6, 3000, "haneman", "跳満"},
    {8, 4000, "baiman", "倍満"},
    {11, 6000, "sanbaiman", "三倍満"},
    {13, kYakumanBasicPoints, "kazoe yakuman", "役満"},
}};
inline constexpr const LimitBand& kMangan = kLimitBands.front();
inline constexpr const LimitBand& kKazoeYakuman = kLimitBands.back();

/// The band a count of han reaches; none below mangan's han.
constexpr const LimitBand* limitBandForHan(int32_t han) {
    const LimitBand* band = nullptr;
    for (const LimitBand& b : kLimitBands)
        if (han >= b.min_han) band = &b;
    return band;
}
/// The band of a scored hand without yakuman: by its han, or mangan for fewer han
/// whose points reach mangan's (3 han 70 fu, 4 han 40 fu); none below.
constexpr const LimitBand* limitBandOf(int32_t han, int32_t basic_points) {
    if (const LimitBand* b = limitBandForHan(han)) return b;
    return basic_points >= kMangan.basic_points ? &kMangan : nullptr;
}

}  // namespace riichi
