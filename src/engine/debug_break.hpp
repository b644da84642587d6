#pragma once
// A request to stop in the debugger. Outside a development build it does
// nothing; inside one it stops only when a debugger is attached, so a
// development build run from the shell or by the tests never dies of SIGTRAP.

#include <cstdint>

namespace engine {

void debugBreak();

/// How many breaks were requested in this process (tests check that bad input asked for one).
uint64_t debugBreakCount();

}  // namespace engine
