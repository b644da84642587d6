#pragma once
// The game's shell: the window, the renderer, the 2D pass, sound and the settings,
// the frame loop (one frame as the design orders it), scene loading by index, the
// developer overlay, screenshots, the frame-time benchmark and the test player that
// plays through input events.

#include <memory>
#include <string>

#include "app/game/game_options.hpp"

namespace riichi {

/// Runs the game until it quits; answers the exit status.
int runGame(const GameOptions& options);

/// --settings-roundtrip: the settings file read and written again, without a window.
int settingsRoundTrip(const GameOptions& options);

}  // namespace riichi
