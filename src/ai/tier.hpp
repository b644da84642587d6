#pragma once
// The computer seats' playing strengths by name: the one place the game's settings,
// the simulator and the protocol bridge turn a name into a tier.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace riichi {

/// normal: the hand evaluator; strong: tile efficiency with push or fold by rules;
/// expert: every choice by its expected points against the threats on the table.
enum class AITier : int32_t { normal = 0, strong = 1, expert = 2 };

inline constexpr int32_t kTierCount = 3;

/// The lower-case name ("normal", "strong", "expert").
constexpr const char* tierName(AITier t) {
    switch (t) {
        case AITier::normal:
            return "normal";
        case AITier::strong:
            return "strong";
        case AITier::expert:
            return "expert";
    }
    return "normal";
}

/// The name the screens write ("Normal", "Strong", "Expert").
constexpr const char* tierLabel(AITier t) {
    switch (t) {
        case AITier::normal:
            return "Normal";
        case AITier::strong:
            return "Strong";
        case AITier::expert:
            return "Expert";
    }
    return "Normal";
}

/// The tier of a lower-case name; nothing for any other text.
constexpr std::optional<AITier> tierFromName(std::string_view name) {
    for (int32_t i = 0; i < kTierCount; ++i)
        if (name == tierName(static_cast<AITier>(i))) return static_cast<AITier>(i);
    return std::nullopt;
}

}  // namespace riichi
