#pragma once
// The keys of a frame's input that the table answers, as the game hands them over.

#include "engine/ui/input_state.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

/// Adds this frame's presses to `keys` (a key already set stays set): the developer keys
/// "f", "s", "1" and "2" on any screen, the back key only at the table, where it pauses
/// (on a menu that screen's back button takes it).
void addPressedKeys(const engine::InputState& input, bool at_table, TableKeys& keys);

}  // namespace riichi
