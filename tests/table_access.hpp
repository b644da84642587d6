#pragma once
// Tests arrange the table's state directly (a scripted round's counters and turn); the
// game writes it only through the table's own operations.

#include "table/tile_controller.hpp"

namespace riichi {
struct TableAccess {
    static TableState& of(TileController& tc) { return tc; }
};
}  // namespace riichi
