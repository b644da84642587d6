/*
 * Logs the entry dropped from a full list, then requests a debugger break.
 */
#include "engine/fixed_list.hpp"

#include "engine/debug_break.hpp"
#include "engine/log.hpp"

namespace engine {

void reportFixedListOverflow(size_t capacity) {
    debugLog("List full at ", static_cast<uint64_t>(capacity), " entries; entry dropped");
    debugBreak();
}

}  // namespace engine
