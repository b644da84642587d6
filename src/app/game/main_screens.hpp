#pragma once
// The main scene's screens, by the names its navigator knows them by.

#include <cstdint>

namespace riichi {

enum class ScreenId : int32_t {
    start,
    main_menu,
    match_select,
    table,
    extras,
    options,
    records,
    encyclopedia,
    statistics,
    history,
};

/// The navigator's name for `s`.
constexpr int32_t id(ScreenId s) {
    return static_cast<int32_t>(s);
}

}  // namespace riichi
