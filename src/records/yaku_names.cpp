#include "records/yaku_names.hpp"

#include "rules/yaku_table.hpp"

namespace riichi::records {

const char* yakuLogName(YakuType y) {
    return yakuRow(y).kanji;
}

const char* yakumanLogName(YakumanType y) {
    const auto i = static_cast<size_t>(y);
    return i < kYakumanTable.size() ? kYakumanTable[i].kanji : "役満";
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
