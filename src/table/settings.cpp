#include "table/settings.hpp"

#include <cmath>
#include <limits>

namespace riichi {

namespace {

namespace lim = setting_limits;

bool within(float v, float lo, float hi) {
    return std::isfinite(v) && v >= lo && v <= hi;
}

// One check per member, in declaration order; `reset` puts the default back.
struct Rule {
    const char* name;
    bool (*ok)(const Settings&);
    void (*reset)(Settings&);
};

#define RIICHI_RULE(member, test)                                                                  \
    Rule {                                                                                         \
#member,                                                                                   \
            [](const Settings& s) { return test(s.member); },                                      \
                                                           [](Settings &                           \
                                                              s) { s.member = Settings{}.member; } \
    }

constexpr auto points_ok = [](int32_t v) {
    return v >= lim::kMinStartingPoints && v <= lim::kMaxStartingPoints;
};
constexpr auto animation_ok = [](float v) {
    return within(v, lim::kMinAnimationTime, lim::kMaxAnimationTime);
};
constexpr auto volume_ok = [](float v) { return within(v, lim::kMinVolume, lim::kMaxVolume); };
constexpr auto count_ok = [](int32_t v) { return v >= 0; };
constexpr auto strength_ok = [](OpponentStrength v) {
    return v == OpponentStrength::normal || v == OpponentStrength::strong ||
           v == OpponentStrength::expert;
};
constexpr auto preset_ok = [](RulePreset v) {
    return v == RulePreset::classic || v == RulePreset::standard;
};
constexpr auto graphics_ok = [](GraphicsQuality v) {
    return v == GraphicsQuality::unset || v == GraphicsQuality::high || v == GraphicsQuality::low;
};

// Flags are always 0 or 1 once in a bool; the readers check the stored bytes.
const Rule kRules[] = {
    RIICHI_RULE(STARTING_POINTS, points_ok),     RIICHI_RULE(ANIMATION_TIME, animation_ok),
    RIICHI_RULE(MASTER_AUDIO, volume_ok),        RIICHI_RULE(SFX_AUDIO, volume_ok),
    RIICHI_RULE(AMBIENT_AUDIO, volume_ok),       RIICHI_RULE(SPFX_AUDIO, volume_ok),
    RIICHI_RULE(AD_GRACE_COUNTER, count_ok),     RIICHI_RULE(ROUNDS_SINCE_LAST_AD, count_ok),
    RIICHI_RULE(OPPONENT_STRENGTH, strength_ok), RIICHI_RULE(RULE_PRESET, preset_ok),
    RIICHI_RULE(GRAPHICS, graphics_ok),
};

#undef RIICHI_RULE

}  // namespace

std::vector<std::string> replaceValuesOutOfRange(Settings& s) {
    std::vector<std::string> replaced;
    for (const Rule& r : kRules) {
        if (r.ok(s)) continue;
        r.reset(s);
        replaced.emplace_back(r.name);
    }
    for (size_t i = 0; i < s.RECORDS.size(); ++i) {
        if (count_ok(s.RECORDS[i])) continue;
        s.RECORDS[i] = 0;
        replaced.push_back("RECORDS[" + std::to_string(i) + "]");
    }
    return replaced;
}

bool inRange(const Settings& s) {
    Settings copy = s;
    return replaceValuesOutOfRange(copy).empty();
}

int32_t addPoints(int32_t total, int64_t delta) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    const int64_t sum = int64_t{total} + delta;
    return static_cast<int32_t>(sum < lo ? lo : sum > hi ? hi : sum);
}

}  // namespace riichi
