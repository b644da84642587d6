#pragma once
// The player's settings and lifetime records as one value: what playerInfo.dat keeps
// and the newer settings of the second file beside it. Its initial values are the
// first-launch values, the only defaults there are; every member has a valid range,
// and a value read from outside is checked against it before anything uses it.
//
// One value lives for the whole run (the settings file's, menus/persistent_data.hpp);
// the table, the screens and the mixer read it and the screens change it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_set.hpp"

namespace riichi {

/// How the table is drawn: high with shadows, low without them and with a plain
/// table. Unset until the game has chosen one for the device by its first frames.
enum class GraphicsQuality : int32_t { unset = 0, high = 1, low = 2 };

/// How hard the computer seats play (the values are the seats' AITier).
enum class OpponentStrength : int32_t { normal = 0, strong = 1, expert = 2 };

/// "normal", "strong", "expert": as the settings file and the match records write it.
constexpr const char* strengthName(OpponentStrength s) {
    return s == OpponentStrength::expert   ? "expert"
           : s == OpponentStrength::strong ? "strong"
                                           : "normal";
}
/// The name players read: "Normal", "Strong", "Expert".
constexpr const char* strengthLabel(OpponentStrength s) {
    return s == OpponentStrength::expert   ? "Expert"
           : s == OpponentStrength::strong ? "Strong"
                                           : "Normal";
}
/// The strength a name stands for; nothing for any other text.
constexpr std::optional<OpponentStrength> strengthFromName(std::string_view name) {
    for (const OpponentStrength s :
         {OpponentStrength::normal, OpponentStrength::strong, OpponentStrength::expert})
        if (name == strengthName(s)) return s;
    return std::nullopt;
}
/// "Standard, Strong", "Classic": a match's rules and its computer seats' strength as the
/// screens name them, each left out when unknown.
inline std::string matchRulesText(std::optional<RulePreset> preset,
                                  std::optional<OpponentStrength> opponents) {
    std::string out = preset ? presetLabel(*preset) : "";
    if (opponents) out += (out.empty() ? "" : ", ") + std::string(strengthLabel(*opponents));
    return out;
}

struct Settings {
    // ---- kept in playerInfo.dat ---------------------------------------------------------
    int32_t STARTING_POINTS = 25000;  // each seat's points at the start of a match
    float ANIMATION_TIME = 1;         // tile moves take ANIMATION_TIME x 0.05 s; 0 is instant
    bool ENGLISH_TILES = true;        // man and wind faces with English marks
    bool ZOOM = true;                 // the hand close-up is on when the table starts
    bool ENABLE_TUTOR = false;        // the human's discard is suggested
    bool FAST_WALL_BUILD = false;     // the wall is built at once
    float MASTER_AUDIO = 0;           // the volume sliders' values, dB (-80 .. 0)
    float SFX_AUDIO = 0;
    float AMBIENT_AUDIO = 0;
    float SPFX_AUDIO = 0;
    std::array<int32_t, 6> RECORDS{};  // lifetime records, by RecordIndex
    int32_t AD_GRACE_COUNTER = 5;      // stored and loaded, changed by nothing
    int32_t ROUNDS_SINCE_LAST_AD = 0;  // stored and loaded, changed by nothing
    bool DEFAULT_ORHO = false;  // start the table camera orthographic; stored as DEFAULT_ORTHO

    // ---- kept in the second file --------------------------------------------------------
    OpponentStrength OPPONENT_STRENGTH = OpponentStrength::normal;
    RulePreset RULE_PRESET = RulePreset::classic;
    bool AUTO_WIN = false;      // the human's wins are taken for it
    bool NO_CALLS = false;      // calls are not offered to the human
    bool AUTO_DISCARD = false;  // the human's drawn tile is discarded for it when it cannot win
    // Discard drills: right answers in a row, and answers given and right in all.
    int32_t DRILL_STREAK = 0;
    int32_t DRILL_ANSWERS = 0;
    int32_t DRILL_RIGHT = 0;
    GraphicsQuality GRAPHICS = GraphicsQuality::unset;

    friend bool operator==(const Settings&, const Settings&) = default;
};

/// The valid ranges. Points stay far enough below the 32-bit limit that four seats'
/// totals, payments and records cannot overflow.
namespace setting_limits {
inline constexpr int32_t kMinStartingPoints = 0;
inline constexpr int32_t kMaxStartingPoints = 10'000'000;
inline constexpr float kMinAnimationTime = 0;
inline constexpr float kMaxAnimationTime = 10;
inline constexpr float kMinVolume = -80;  // dB
inline constexpr float kMaxVolume = 0;
}  // namespace setting_limits

/// Puts every member outside its range back to its default and answers the names of
/// those it changed ("RECORDS[2]" for one record).
std::vector<std::string> replaceValuesOutOfRange(Settings& s);
/// Whether every member is within its range.
bool inRange(const Settings& s);

/// Adds to a point total or a record without leaving the 32-bit range.
int32_t addPoints(int32_t total, int64_t delta);

}  // namespace riichi
