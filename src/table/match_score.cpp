#include "table/match_score.hpp"

#include <algorithm>
#include <cstdlib>

namespace riichi {

std::array<int32_t, 4> returnedScoreTenths(const std::array<int32_t, 4>& final_points,
                                           int32_t starting_points) {
    constexpr int64_t kReturn = 30000;
    constexpr std::array<int64_t, 4> kBonus{150, 50, -50, -150};  // tenths, by place
    std::array<int32_t, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return final_points[static_cast<size_t>(a)] > final_points[static_cast<size_t>(b)];
    });
    // Points are whole hundreds at a table; a hand-edited record's odd points round down.
    auto tenths = [](int64_t points) {
        return points >= 0 ? points / 100 : -((-points + 99) / 100);
    };
    std::array<int32_t, 4> out{};
    for (size_t place = 0; place < 4; ++place) {
        const size_t seat = static_cast<size_t>(order[place]);
        int64_t v = tenths(int64_t{final_points[seat]} - kReturn) + kBonus[place];
        // The first place also takes what every seat returned beyond its start.
        if (place == 0) v += tenths(4 * (kReturn - int64_t{starting_points}));
        out[seat] = static_cast<int32_t>(v);
    }
    return out;
}

std::string returnedScoreText(int32_t tenths) {
    const int32_t a = std::abs(tenths);
    std::string s = tenths > 0 ? "+" : tenths < 0 ? "-" : "";
    return s + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

}  // namespace riichi
