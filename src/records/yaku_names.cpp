#include "records/yaku_names.hpp"

namespace riichi::records {

const char* yakuLogName(YakuType y) {
    switch (y) {
        case YakuType::generic:
            return "役";
        case YakuType::chiitoitsu:
            return "七対子";
        case YakuType::kuitan:
        case YakuType::tanyao:
            return "断幺九";
        case YakuType::riichi:
            return "立直";
        case YakuType::doubleriichi:
            return "両立直";
        case YakuType::ippatsu:
            return "一発";
        case YakuType::mentsumo:
            return "門前清自摸和";
        case YakuType::iipeikou:
            return "一盃口";
        case YakuType::ittsu:
            return "一気通貫";
        case YakuType::yakuhai:
            return "役牌";
        case YakuType::sanshokudoujun:
            return "三色同順";
        case YakuType::sanshokudoukou:
            return "三色同刻";
        case YakuType::toitoi:
            return "対々和";
        case YakuType::sanankou:
            return "三暗刻";
        case YakuType::sankantsu:
            return "三槓子";
        case YakuType::chanta:
            return "混全帯幺九";
        case YakuType::junchan:
            return "純全帯幺九";
        case YakuType::ryanpeikou:
            return "二盃口";
        case YakuType::shousangen:
            return "小三元";
        case YakuType::honroutou:
            return "混老頭";
        case YakuType::honitsu:
            return "混一色";
        case YakuType::chinitsu:
            return "清一色";
        case YakuType::rinshan:
            return "嶺上開花";
        case YakuType::haitei:
            return "海底摸月";
        case YakuType::houtei:
            return "河底撈魚";
        case YakuType::chankan:
            return "槍槓";
        case YakuType::pinfu:
            return "平和";
        case YakuType::nagashimangan:
            return "流し満貫";
        case YakuType::dora:
            return "ドラ";
        case YakuType::uradora:
            return "裏ドラ";
        case YakuType::aka_dora:
            return "赤ドラ";
    }
    return "役";
}

const char* yakumanLogName(YakumanType y) {
    switch (y) {
        case YakumanType::kokushi:
            return "国士無双";
        case YakumanType::daisangen:
            return "大三元";
        case YakumanType::suuankou:
            return "四暗刻";
        case YakumanType::shousuushii:
            return "小四喜";
        case YakumanType::daisuushii:
            return "大四喜";
        case YakumanType::tsuuiisou:
            return "字一色";
        case YakumanType::ryuuiisou:
            return "緑一色";
        case YakumanType::chinroutou:
            return "清老頭";
        case YakumanType::chuurenpoutou:
            return "九蓮宝燈";
        case YakumanType::suukantsu:
            return "四槓子";
        case YakumanType::tenhou:
            return "天和";
        case YakumanType::chiihou:
            return "地和";
    }
    return "役満";
}

namespace {
// The value honours among the hand's triples and quads, named as the format does; one
// name per yakuhai the scorer counts (a double wind counts twice).
std::vector<std::string> yakuhaiNames(const LogicalHand& h) {
    static const char* const kWinds[4] = {"東", "南", "西", "北"};
    static const char* const kDragons[3] = {"白", "發", "中"};
    std::vector<std::string> out;
    for (const MeldData& m : h.melds) {
        if ((m.meld_type != MeldType::triple && m.meld_type != MeldType::quad) || m.group.empty())
            continue;
        const MahjongTileData t = m.group[0];
        if (t.suit == TileSuit::dragon) {
            out.push_back(std::string("役牌 ") +
                          kDragons[t.value() - static_cast<int32_t>(TileValue::white)]);
        } else if (t.suit == TileSuit::wind) {
            const char* name = kWinds[t.value() - static_cast<int32_t>(TileValue::east)];
            if (t.value() == h.table_wind) out.push_back(std::string("場風 ") + name);
            if (t.value() == h.seat_wind) out.push_back(std::string("自風 ") + name);
        }
    }
    return out;
}
}  // namespace

std::vector<std::string> yakuStrings(const LogicalHand& h) {
    std::vector<std::string> out;
    if (!h.yakuman.empty()) {
        for (YakumanType y : h.yakuman) out.push_back(std::string(yakumanLogName(y)) + "(役満)");
        return out;
    }
    std::vector<std::string> yakuhai = yakuhaiNames(h);
    size_t yakuhai_seen = 0;
    size_t yakuhai_listed = 0;
    for (YakuType y : h.yaku)
        if (y == YakuType::yakuhai) ++yakuhai_listed;
    for (YakuType y : h.yaku) {
        const int32_t han = h.hanOf(y);
        if (han <= 0) continue;
        std::string name = yakuLogName(y);
        if (y == YakuType::yakuhai && yakuhai.size() == yakuhai_listed)
            name = yakuhai[yakuhai_seen++];
        out.push_back(name + "(" + std::to_string(han) + "飜)");
    }
    return out;
}

}  // namespace riichi::records
