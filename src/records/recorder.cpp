// The match recorder: the table's events written down as a match record.
#include "records/recorder.hpp"

#include <algorithm>
#include <ctime>

#include "records/yaku_names.hpp"
#include "rules/yaku_table.hpp"
#include "table/tile_controller.hpp"

namespace riichi::records {

namespace {
int32_t code(const MahjongTile& t) {
    return tileCode(t.toData());
}

// The meld's tiles other than `except` (one copy of it taken out), in table order.
std::vector<int32_t> others(const Meld& m, const MahjongTile* except) {
    std::vector<int32_t> out;
    bool skipped = except == nullptr;
    for (const MahjongTile* t : m.group) {
        if (!skipped && t == except) {
            skipped = true;
            continue;
        }
        out.push_back(code(*t));
    }
    // A tile object not in the group (it should be): drop one of its kind instead.
    if (!skipped && !out.empty()) {
        const auto it = std::find(out.begin(), out.end(), code(*except));
        if (it != out.end()) out.erase(it);
    }
    return out;
}

int32_t relative(int32_t seat, int32_t from) {
    return ((seat - from) % 4 + 4) % 4;
}

int32_t kyokuOf(const TileController& t) {
    const int32_t wind =
        static_cast<int32_t>(t.view().table_round) - static_cast<int32_t>(TileValue::east);
    return 4 * wind + t.dealerSeat();
}
}  // namespace

namespace {
// The format's names of the draws; an exhaustive draw for none.
std::string abortiveName(AbortiveDraw kind) {
    switch (kind) {
        case AbortiveDraw::nine_terminals:
            return "九種九牌";
        case AbortiveDraw::four_winds:
            return "四風連打";
        case AbortiveDraw::four_riichi:
            return "四家立直";
        case AbortiveDraw::four_kans:
            return "四槓散了";
        case AbortiveDraw::three_rons:
            return "三家和了";
        case AbortiveDraw::none:
            break;
    }
    return "流局";
}
}  // namespace

RuleBlock ruleBlock(RulePreset preset, int32_t winds, int32_t starting_points) {
    RuleBlock r;
    const bool red_fives = Rules::of(preset).red_fives;
    r.preset = presetName(preset);
    r.name = std::string(presetLabel(preset)) + (winds == 2 ? ", east and south" : ", east only");
    // The short code readers of the format parse: the length, open tanyao, red fives.
    r.disp = std::string(winds == 2 ? "南" : "東") + "喰" + (red_fives ? "赤" : "");
    r.aka = red_fives;
    r.winds = winds == 2 ? 2 : 1;
    r.starting_points = starting_points;
    return r;
}

std::array<int32_t, 4> formatDeltas(const TileController& table, bool ron, int32_t payer,
                                    const std::array<int32_t, 4>& before) {
    std::array<int32_t, 4> d{};
    for (size_t i = 0; i < 4; ++i)
        d[i] = static_cast<int32_t>(int64_t{table.view().points[i]} - before[i]);
    if (ron && isSeat(payer) && table.riichiDeclaringDiscarder() == payer &&
        table.hands[static_cast<size_t>(payer)]->riichi)
        d[static_cast<size_t>(payer)] -= 1000;
    return d;
}

std::string pointsText(int32_t fu, int32_t han, int32_t basic_points, bool yakuman, bool dealer,
                       bool ron) {
    const Payments p = paymentsFor(basic_points, dealer, ron);
    std::string s;
    if (yakuman)
        s = kKazoeYakuman.kanji;  // a yakuman is written as a counted one is
    else if (const LimitBand* band = limitBandOf(han, basic_points))
        s = band->kanji;
    else
        s = std::to_string(fu) + "符" + std::to_string(han) + "飜";
    if (ron) return s + std::to_string(p.ron) + "点";
    if (dealer) return s + std::to_string(p.each) + "点∀";
    return s + std::to_string(p.non_dealer) + "-" + std::to_string(p.dealer) + "点";
}

void MatchRecorder::discard() {
    record_ = MatchRecord{};
    in_round_ = in_match_ = false;
}

void MatchRecorder::matchStarted(const TileController& table) {
    record_ = header;
    record_.rounds.clear();
    record_.final_scores.reset();
    record_.rule.starting_points = table.startingPoints();
    in_match_ = true;
    in_round_ = false;
}

void MatchRecorder::roundDealt(const TileController& table) {
    if (!in_match_) return;
    round_ = RoundLog{};
    round_.kyoku = kyokuOf(table);
    round_.honba = table.view().honba;
    round_.deposits = table.view().bet_pool / 1000;
    round_.scores = table.view().points;
    for (const MahjongTileData& d : table.wall->dora_indicators) round_.dora.push_back(tileCode(d));
    for (size_t s = 0; s < 4; ++s) {
        for (const MahjongTile* t : table.hands[s]->tiles) round_.seats[s].hand.push_back(code(*t));
        std::sort(round_.seats[s].hand.begin(), round_.seats[s].hand.end());
        pons_[s].clear();
    }
    if (!table.view().wall_shuffle.sha256.empty()) round_.shuffle = table.view().wall_shuffle;
    drawn_.fill(nullptr);
    in_round_ = true;
}

void MatchRecorder::tileDrawn(const TileController&, int32_t seat, const MahjongTile& tile, bool) {
    if (!in_round_ || !isSeat(seat)) return;
    round_.seats[static_cast<size_t>(seat)].draws.push_back(DrawEntry{code(tile), std::nullopt});
    drawn_[static_cast<size_t>(seat)] = &tile;
}

void MatchRecorder::tileDiscarded(const TileController&, int32_t seat, const MahjongTile& tile,
                                  bool riichi) {
    if (!in_round_ || !isSeat(seat)) return;
    const size_t s = static_cast<size_t>(seat);
    DiscardEntry d;
    d.tile = code(tile);
    d.tsumogiri = drawn_[s] == &tile;
    d.riichi = riichi;
    round_.seats[s].discards.push_back(d);
    drawn_[s] = nullptr;
}

void MatchRecorder::meldMade(const TileController&, int32_t seat, PlayerHand::CallType kind,
                             const Meld& meld, int32_t from, const MahjongTile* tile) {
    if (!in_round_ || !isSeat(seat) || !tile) return;
    const size_t s = static_cast<size_t>(seat);
    SeatLog& log = round_.seats[s];
    CallEntry c;
    c.called = code(*tile);
    c.from = relative(seat, from);
    switch (kind) {
        case PlayerHand::CallType::chi:
            c.kind = CallEntry::Kind::chi;
            c.own = others(meld, tile);
            std::sort(c.own.begin(), c.own.end());
            log.draws.push_back(DrawEntry{0, c});
            break;
        case PlayerHand::CallType::pon:
            c.kind = CallEntry::Kind::pon;
            c.own = others(meld, tile);
            log.draws.push_back(DrawEntry{0, c});
            pons_[s][kindOfCode(c.called)] = c;
            break;
        case PlayerHand::CallType::discard_kan:
            c.kind = CallEntry::Kind::open_kan;
            c.own = others(meld, tile);
            log.draws.push_back(DrawEntry{0, c});
            // The open kan's turn has no discard of its own: the format writes 0 for it.
            log.discards.push_back(DiscardEntry{});
            break;
        case PlayerHand::CallType::closed_kan: {
            c.kind = CallEntry::Kind::closed_kan;
            c.from = 0;
            std::vector<int32_t> all = others(meld, nullptr);
            if (all.empty()) return;
            c.called = all.back();
            all.pop_back();
            c.own = all;
            DiscardEntry d;
            d.kan = c;
            log.discards.push_back(d);
            break;
        }
        case PlayerHand::CallType::added_kan: {
            const auto it = pons_[s].find(kindOfCode(c.called));
            CallEntry k;
            k.kind = CallEntry::Kind::added_kan;
            k.called = c.called;
            if (it != pons_[s].end()) {
                // The pon's tiles as written, with the added tile where its marker stood.
                const CallEntry& pon = it->second;
                k.from = pon.from;
                k.own = pon.own;
                const size_t slot = pon.from <= 1 ? 0 : pon.from == 2 ? 1 : 2;
                k.own.insert(
                    k.own.begin() + static_cast<std::ptrdiff_t>(std::min(slot, k.own.size())),
                    pon.called);
            } else {
                k.from = 1;
                k.own = others(meld, tile);
            }
            DiscardEntry d;
            d.kan = k;
            log.discards.push_back(d);
            break;
        }
        default:
            return;
    }
    drawn_[s] = nullptr;
}

void MatchRecorder::roundScored(const TileController& table, int32_t winner, bool ron,
                                int32_t payer, const std::array<int32_t, 4>& before) {
    if (!in_round_) return;
    RoundResult& r = round_.result;
    r.deltas = formatDeltas(table, ron, payer, before);
    const PlayerHand* w = isSeat(winner) ? table.hands[static_cast<size_t>(winner)] : nullptr;
    if (w && w->logic.yaku.contains(YakuType::nagashimangan)) {
        r.kind = RoundResult::Kind::draw;
        r.name = "流し満貫";
    } else if (w) {
        r.kind = RoundResult::Kind::win;
        r.name = "和了";
        WinResult win;
        win.winner = winner;
        win.from = ron && isSeat(payer) ? payer : winner;
        win.pao = isSeat(table.liableSeat(winner)) ? table.liableSeat(winner) : winner;
        win.deltas = r.deltas;
        const LogicalHand& l = w->logic;
        const bool yakuman = !l.yakuman.empty();
        win.points_text = pointsText(yakuman ? 0 : l.giveFu(ron), yakuman ? 0 : l.giveHan(),
                                     l.basic_points, yakuman, w->is_dealer, ron);
        win.yaku = yakuStrings(l);
        r.wins.push_back(std::move(win));
        bool riichi_won = w->riichi;
        // Each further ron on the tile: its own win, its hand's value from the discarder;
        // the first win keeps the rest of the round's deltas (honba, deposits).
        for (const TileController::ExtraWin& e : table.extraWins()) {
            if (!ron || !isSeat(payer)) break;
            const PlayerHand& h = *table.hands[static_cast<size_t>(e.seat)];
            const int32_t value = paymentsFor(e.hand.basic_points, h.is_dealer, true).ron;
            WinResult more;
            more.winner = more.pao = e.seat;
            more.from = payer;
            more.deltas[static_cast<size_t>(e.seat)] = value;
            more.deltas[static_cast<size_t>(payer)] = -value;
            for (size_t i = 0; i < 4; ++i) r.wins.front().deltas[i] -= more.deltas[i];
            const bool ym = !e.hand.yakuman.empty();
            more.points_text = pointsText(ym ? 0 : e.hand.giveFu(true), ym ? 0 : e.hand.giveHan(),
                                          e.hand.basic_points, ym, h.is_dealer, true);
            more.yaku = yakuStrings(e.hand);
            r.wins.push_back(std::move(more));
            riichi_won = riichi_won || h.riichi;
        }
        // Ura-dora are shown, as the format does, only when a riichi hand won.
        if (riichi_won)
            for (const MahjongTileData& u : table.wall->ura_dora_indicators)
                round_.ura.push_back(tileCode(u));
    } else {
        r.kind = RoundResult::Kind::draw;
        r.name = abortiveName(table.view().abortive_draw);
        if (table.view().abortive_draw == AbortiveDraw::none) {
            int32_t tenpai = 0;
            for (const PlayerHand* h : table.hands) tenpai += h->tenpai ? 1 : 0;
            if (tenpai == 0) r.name = "全員不聴";
            if (tenpai == 4) r.name = "全員聴牌";
        }
    }
    // Kans may have revealed indicators since the deal.
    round_.dora.clear();
    for (const MahjongTileData& d : table.wall->dora_indicators) round_.dora.push_back(tileCode(d));
    record_.rounds.push_back(std::move(round_));
    round_ = RoundLog{};
    in_round_ = false;
}

void MatchRecorder::matchFinished(const TileController& table) {
    if (!in_match_) return;
    in_match_ = false;
    record_.final_scores = table.view().points;
    record_.ended_at = static_cast<int64_t>(std::time(nullptr));
    if (on_match_finished && !record_.rounds.empty()) on_match_finished(record_);
}

}  // namespace riichi::records
