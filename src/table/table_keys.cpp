#include "table/table_keys.hpp"

namespace riichi {

void addPressedKeys(const engine::InputState& input, bool at_table, TableKeys& keys) {
    if (input.keyPressed("escape") && at_table) keys.escape = true;
    if (input.keyPressed("f")) keys.f = true;
    if (input.keyPressed("s")) keys.s = true;
    if (input.keyPressed("1")) keys.one = true;
    if (input.keyPressed("2")) keys.two = true;
}

}  // namespace riichi
