// The evaluator: the value of a candidate hand, the best discard, the best hand after
// a call, and the call and seven-pairs choices. Every value is summed in 32-bit
// floats in a fixed order, so a decision replays bit for bit.
#include <cmath>

#include "ai/ai_controller.hpp"
#include "ai/hand_interpretation.hpp"

namespace riichi {

namespace {

/// No concealed or called tile is a terminal or an honour (checkTanyao without
/// storing the answer, so the hand can stay const).
bool allSimples(const LogicalHand& hand) {
    for (const MahjongTileData& t : hand.tiles)
        if (t.isTerminalOrHonor()) return false;
    for (const MeldData& m : hand.melds)
        for (const MahjongTileData& t : m.group)
            if (t.isTerminalOrHonor()) return false;
    return true;
}

}  // namespace

float AIController::evalHand(const LogicalHand& l_hand, const MahjongTileData& candidate) const {
    ReadingCache cache;
    return evalHand(l_hand, candidate, cache);
}

float AIController::evalHand(const LogicalHand& l_hand, const MahjongTileData& candidate,
                             ReadingCache& cache) const {
    if (ai.kokushi_seeker) return static_cast<float>(l_hand.numKokushiTiles());
    if (chiitoitsu_seeker) return static_cast<float>(l_hand.getNumUniquePair());

    const ReadingSummary& summary = cache.summarize(l_hand, &ai);
    // The readings' own terms, in the order they are summed.
    const ReadingSummary::Entry* readings = summary.readings.data();
    size_t count = summary.readings.size();
    int32_t num_melds = summary.num_melds;
    int32_t num_pair = summary.num_pair;
    ReadingSummary::Entry whole{};
    if (count == 0) {
        // No reading: the whole hand, read without melds.
        HandInterpretation r(l_hand.cloneHand());
        r.generatePartialMelds();
        whole = {r.scoreHand(&ai), r.getNumDora()};
        readings = &whole;
        count = 1;
        num_melds = 0;
        num_pair = r.num_pair;
    }

    // The discard's terms are the same for every reading, but they are added (and the
    // open-hand factors applied) once per reading, each time to the running total.
    const bool valid = candidate.isValid();
    const bool simples = allSimples(l_hand);
    const bool not_value_honour = valid && !candidate.isMyHonor(l_hand.seat_wind);
    const bool wind = valid && candidate.suit == TileSuit::wind;
    const bool let_go = simples && candidate.isHonor();
    const bool sacred = discard_row.contains(candidate);
    const bool closed_honour = !hand_open && candidate.isHonor();
    const bool open = l_hand.open;
    const bool no_yaku = open && !(l_hand.yakuhaiPossible() || simples);
    const float melds_term = ai.love_of_melds * static_cast<float>(num_melds);
    const float pairs_term = ai.love_of_pairs * static_cast<float>(num_pair);
    // Red fives are dora wherever they lie, whatever the reading.
    const int32_t red_fives = l_hand.countRedFives();

    float v = 0;
    for (size_t i = 0; i < count; ++i) {
        v += ai.partial_meld_love * readings[i].score;
        v += melds_term;
        v += pairs_term;
        v += ai.dora_love * static_cast<float>(readings[i].dora);
        if (red_fives > 0) v += ai.dora_love * static_cast<float>(red_fives);
        if (not_value_honour) v += ai.honor_love;
        if (wind) v += ai.wind_hate;
        if (let_go) v += ai.willingness_to_let_go;
        if (sacred) v += ai.sacred_discard_hate;
        if (closed_honour) v += ai.honor_hate;
        if (open) {
            v = (v + ai.flat_open_aversion) * ai.aversion_to_open;
            if (no_yaku) v = v * ai.aversion_to_open_no_yaku;
        }
        if (l_hand.tenpai) v += 1000;
    }
    if (std::isnan(v) || std::isinf(v)) return 0;
    return v;
}

MahjongTileData AIController::evalAllHands(const LogicalHand& possible_hand) const {
    ReadingCache cache;
    return evalAllHands(possible_hand, cache);
}

MahjongTileData AIController::evalAllHands(const LogicalHand& possible_hand,
                                           ReadingCache& cache) const {
    LogicalHand work = possible_hand;
    float best = 0;
    int best_at = -1;
    for (int i = 0; i < sim_hand.tiles.count() && i < work.tiles.count(); ++i) {
        const auto at = static_cast<size_t>(i);
        const MahjongTileData t = work.tiles[at];
        if (swap_forbidden_.contains(t)) continue;
        work.tiles.erase_at(at);
        const float v = evalHand(work.cloneHand(), t, cache);
        work.tiles.insert_at(at, t);
        if (v > best) {  // strictly: the earliest position keeps a tie
            best = v;
            best_at = i;
        }
    }
    return best_at < 0 ? MahjongTileData::nullTile() : sim_hand.tiles[static_cast<size_t>(best_at)];
}

float AIController::evalAllHands(const LogicalHand& possible_hand, bool return_float) const {
    ReadingCache cache;
    return evalAllHands(possible_hand, return_float, cache);
}

float AIController::evalAllHands(const LogicalHand& possible_hand, bool /*return_float*/,
                                 ReadingCache& cache) const {
    LogicalHand work = possible_hand;
    float best = 0;
    // Two short of the called hand: the offered tile and the snapshot's last tile stay.
    for (int i = 0; i < sim_hand.tiles.count() - 1 && i < work.tiles.count(); ++i) {
        const auto at = static_cast<size_t>(i);
        const MahjongTileData t = work.tiles[at];
        work.tiles.erase_at(at);
        const float v = evalHand(work.cloneHand(), t, cache);
        work.tiles.insert_at(at, t);
        if (v > best) best = v;
    }
    return best;
}

MahjongTileData AIController::evaluatorDiscard() {
    ReadingCache cache;
    const LogicalHand possible = sim_hand.cloneHand();
    const MahjongTileData d = evalAllHands(possible, cache);
    // The whole snapshot's sub-hands are the candidates just read, so this is cheap.
    if (d.isValid()) num_last_melds = AIPossibleMelds::getNumMelds(possible, cache);
    return d;
}

int32_t AIController::evaluatorCall() const {
    ReadingCache cache;
    // The snapshot itself, not a copy: its seat wind and tenpai flag count.
    const float current = evalHand(sim_hand, MahjongTileData::nullTile(), cache);
    LogicalHand possible = sim_hand.cloneHand();
    possible.tiles.push_back(call);
    possible.open = true;
    const float after = evalAllHands(possible, false, cache);
    return after + ai.dora_call_love > current ? 1 : 0;
}

bool AIController::shouldGoForChiitoitsu() const {
    const int32_t pairs = sim_hand.getNumUniquePair();
    if (pairs < ai.chiitoitsu_threshold) return false;
    const AIPossibleMelds readings(sim_hand.cloneHand(), &ai);
    const HandInterpretation* best = readings.getBestHand();
    const float melds = 0.25f * static_cast<float>(best ? best->num_melds : 0);
    const float share = static_cast<float>(pairs) / 7.0f;
    return share * share * ai.chiitoitsu_weight > melds * ai.melds_weight;
}

}  // namespace riichi
