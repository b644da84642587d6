#include "ai/ai_personality.hpp"

#include <cstdio>

namespace riichi {

namespace {
// A uniform float in [lo, hi], both ends included.
float between(engine::Random& random, float lo, float hi) {
    return lo + (hi - lo) * random.unitInclusive();
}

// The shortest general form with up to seven significant digits (15.29342, 1, 0.01).
std::string general(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}
}  // namespace

AIPersonality AIPersonality::make(engine::Random& random) {
    AIPersonality p;
    p.randomize(random);
    return p;
}

AIPersonality AIPersonality::copyOf(const AIPersonality& in, engine::Random& random) {
    AIPersonality p;
    p.love_of_pairs = in.love_of_pairs;
    p.love_of_melds = in.love_of_melds;
    p.honor_love = in.honor_love;
    p.honor_hate = in.honor_hate;
    p.wind_hate = in.wind_hate;
    p.flat_open_aversion = in.flat_open_aversion;
    p.aversion_to_open = in.aversion_to_open;
    p.aversion_to_open_no_yaku = in.aversion_to_open_no_yaku;
    p.sacred_discard_hate = in.sacred_discard_hate;
    p.willingness_to_let_go = in.willingness_to_let_go;
    p.partial_meld_love = in.partial_meld_love;
    p.other_interpretation_value = in.other_interpretation_value;
    p.dora_call_love = in.dora_call_love;
    p.dora_love = in.dora_love;
    p.reliance_on_the_odds = in.reliance_on_the_odds;
    p.chiitoitsu_weight = in.chiitoitsu_weight;
    p.melds_weight = in.melds_weight;
    p.chiitoitsu_threshold = in.chiitoitsu_threshold;
    p.randomize(random);
    return p;
}

bool AIPersonality::randBool(float success_odds, engine::Random& random) {
    return random.unitInclusive() < success_odds;
}

void AIPersonality::randomize(engine::Random& random) {
    const float I = mutation_intensity;
    const float R = mutation_rate;
    struct Step {
        float* value;
        float lo, hi;  // multiples of I
    };
    const Step steps[] = {
        {&love_of_pairs, -5, 5},
        {&love_of_melds, -10, 10},
        {&honor_love, -2, 2},
        {&honor_hate, -2, 2},
        {&wind_hate, -3, 3},
        {&sacred_discard_hate, -3, 3},
        {&willingness_to_let_go, -5, 5},
        {&partial_meld_love, -3, 3},
        {&dora_love, -3, 3},
        {&dora_call_love, -4, 4},
        {&flat_open_aversion, -3, 2},
        {&reliance_on_the_odds, -1, 1},
        {&aversion_to_open, -0.2f, 0.2f},
        {&aversion_to_open_no_yaku, -0.3f, 0.2f},
        {&other_interpretation_value, -0.1f, 0.1f},
        {&chiitoitsu_weight, -0.5f, 0.5f},
        {&melds_weight, -1, 1},
    };
    for (const Step& s : steps)
        if (randBool(R, random)) *s.value += between(random, s.lo * I, s.hi * I);
    if (randBool(0.8f * R, random)) chiitoitsu_threshold += randBool(0.5f, random) ? 1 : -1;
}

std::string AIPersonality::getString() const {
    std::string out;
    auto line = [&](const char* name, const std::string& v) {
        out += name;
        out += v;
        out += '\n';
    };
    line("love_of_pairs: ", general(love_of_pairs));
    line("love_of_melds: ", general(love_of_melds));
    line("honor_love: ", general(honor_love));
    line("honor_hate: ", general(honor_hate));
    line("wind_hate: ", general(wind_hate));
    line("flat_open_aversion: ", general(flat_open_aversion));
    line("aversion_to_open: ", general(aversion_to_open));
    line("aversion_to_open_no_yaku: ", general(aversion_to_open_no_yaku));
    line("sacred_discard_hate: ", general(sacred_discard_hate));
    line("willingness_to_let_go: ", general(willingness_to_let_go));
    line("partial_meld_love: ", general(partial_meld_love));
    line("other_interpretation_value: ", general(other_interpretation_value));
    line("dora_call_love: ", general(dora_call_love));
    line("dora_love: ", general(dora_love));
    line("reliance_on_the_odds: ", general(reliance_on_the_odds));
    line("chiitoitsu_weight: ", general(chiitoitsu_weight));
    line("melds_weight: ", general(melds_weight));
    line("chiitoitsu_threshold: ", std::to_string(chiitoitsu_threshold));
    out += '\n';
    return out;
}

}  // namespace riichi
