#pragma once
// The Strong tier's readings of a hand, shared with the Expert tier, which builds on
// them: yaku in reach, dora, value, the danger readings and the scored discards.

#include <cstdint>

#include "ai/strong_tier.hpp"
#include "engine/fixed_list.hpp"

namespace riichi::strong_detail {

constexpr int32_t kWindBase = 27;  // integer form of east
constexpr int32_t kFirstDragon = 31;

// What the hand holds towards a yaku, read from its tiles and melds alone.
struct YakuReading {
    int32_t han = 0;  // yaku han it holds in shape: value triplets, all simples, one suit
    float path = 0;   // 0 no yaku in reach .. 1 a yaku held
};

struct Scored {
    DiscardOption option;
    float efficiency = 0;  // effective tiles weighed by value
    float risk = 0;        // danger summed over the threats, each weighed by its threat
};

int32_t windKind(int32_t wind);
int32_t honourHan(const TableView& v, int32_t k);
bool isSimple(int32_t k);
bool handOpen(const MeldList& melds);
int32_t meldKind(const MeldData& m);
int32_t unseenCopies(const TableView& v, int32_t k);
YakuReading readYaku(const TableView& v, const TileCounts& hand, const MeldList& melds);
int32_t doraCount(const TableView& v, const TileCounts& hand, const MeldList& melds);
float expectedHan(const TableView& v, const TileCounts& hand, const MeldList& melds,
                  bool with_riichi);
float valueFactor(const TableView& v, const TileCounts& hand, const MeldList& melds);
bool inRiver(const TileList& river, int32_t k, int32_t from);
int32_t flushSuit(const TileList& called);
float maxThreat(const TableView& v);

/// Each call the seat may make on `offered`: the pon, then the chi whose lowest tile lies
/// two, one or no steps below it (only when `chi_open`). `f` is given the concealed tiles
/// and the melds after the call, the seen counts with the claimed tile, the meld's type and
/// its lowest tile: f(hand, melds, seen, type, low).
template <typename F>
void forEachCall(const TableView& v, int32_t offered, bool chi_open, F&& f) {
    const auto one = [&](int32_t a, int32_t b, MeldType type, int32_t low) {
        TileCounts hand = v.hand;
        if (hand[a] == 0) return;
        --hand[a];
        if (hand[b] == 0) return;
        --hand[b];
        MeldList melds = v.melds;
        melds.push_back(MeldData(MahjongTileData::fromInt(offered), MahjongTileData::fromInt(a),
                                 MahjongTileData::fromInt(b), type, true));
        TileCounts seen = v.seen;
        ++seen[offered];
        f(hand, melds, seen, type, low);
    };
    if (v.hand[offered] >= 2) one(offered, offered, MeldType::triple, offered);
    if (chi_open && offered < 27) {
        const int32_t r = offered % 9;
        if (r >= 2) one(offered - 2, offered - 1, MeldType::straight, offered - 2);
        if (r >= 1 && r <= 7) one(offered - 1, offered + 1, MeldType::straight, offered - 1);
        if (r <= 6) one(offered + 1, offered + 2, MeldType::straight, offered);
    }
}
float lookAhead(const TableView& v, const TileCounts& after_discard, const TileCounts& seen,
                uint64_t kinds);
int32_t winsWithYaku(const TableView& v, const TileCounts& ready, const MeldList& melds,
                     uint64_t kinds);
engine::FixedList<Scored, 14> scoreOptions(const TableView& v);
bool moreEfficient(const Scored& a, const Scored& b);

}  // namespace riichi::strong_detail
