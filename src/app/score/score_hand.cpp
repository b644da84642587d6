// A checked request becomes a LogicalHand, the engine picks the best reading,
// and the counted hand is copied out as plain lines.
#include "app/score/score_hand.hpp"

#include "rules/yaku_table.hpp"

namespace riichi::score {
namespace {

TileList doraFromIndicators(const TileList& indicators) {
    TileList doras;
    for (MahjongTileData t : indicators) {
        t.setDora();
        doras.push_back(t);
    }
    return doras;
}

PaymentShape shapeOf(const ScoreRequest& r) {
    if (r.ron) return PaymentShape::ron;
    return r.isDealer() ? PaymentShape::dealer_tsumo : PaymentShape::non_dealer_tsumo;
}

}  // namespace

ScoreResult scoreRequest(const ScoreRequest& r) {
    // The hand points at these for as long as it lives.
    const TileList doras = doraFromIndicators(r.dora_indicators);
    const TileList ura_doras = doraFromIndicators(r.ura_indicators);

    LogicalHand h;
    h.tiles = r.concealed;
    for (const CalledMeld& m : r.melds) {
        MeldData meld(m.tiles, m.type, m.open);
        meld.sortMeldData();
        h.melds.push_back(meld);
        if (m.type == MeldType::quad && !m.open) h.has_closed_kan = true;
    }
    h.open = r.hasOpenMeld();
    h.win_by_ron = r.ron;
    h.winning_tile = r.winningTile();
    if (!r.ron) h.last_tile_drawn = r.winningTile();
    h.riichi = r.riichi;
    h.double_riichi = r.double_riichi;
    h.ippatsu_possible = r.ippatsu;
    h.haitei_possible = r.haitei;
    h.houtei_possible = r.houtei;
    h.rinshan_possible = r.rinshan;
    h.chankan_possible = r.chankan;
    h.tenhou_possible = r.first_draw;
    h.seat_wind = static_cast<int32_t>(r.seat_wind);
    h.table_wind = static_cast<int32_t>(r.round_wind);
    h.is_dealer = r.isDealer();
    h.doras = &doras;
    h.ura_doras = &ura_doras;
    h.rules = Rules::of(r.rules);

    ScoreResult out;
    out.shape = shapeOf(r);
    out.complete = h.scoreBestReading();
    if (!out.complete || h.basic_points <= 0) return out;

    if (!h.yakuman.empty()) {
        for (YakumanType y : h.yakuman)
            out.yakuman.push_back(
                {LogicalHand::yakumanName(y), h.yakuman_multipliers[static_cast<size_t>(y)]});
    } else {
        for (YakuType y : h.yaku)
            out.yaku.push_back({LogicalHand::yakuName(y), h.hanOf(y), LogicalHand::yakuLabel(y)});
        out.han = h.giveHan();
        if (out.han >= kKazoeYakuman.min_han) out.yaku.push_back({"kazoe", 0, ""});
        FuItems items;
        out.fu = h.giveFu(h.win_by_ron, &items);
        for (const FuItem& item : items) out.fu_items.push_back({item.reason, item.fu});
    }
    out.basic_points = h.basic_points;
    out.band = h.bandName();
    out.payments = paymentsFor(h.basic_points, h.is_dealer, h.win_by_ron);
    out.total = out.payments.total;
    if (out.total > 0)
        out.received = out.total + kHonbaPoints * r.honba + kDepositPoints * r.deposits;
    return out;
}

}  // namespace riichi::score
