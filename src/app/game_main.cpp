// riichi: the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/game/game_options.hpp"
#include "app/game/game_shell.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    riichi::GameOptions o;
    if (const std::string e = riichi::parseGameOptions(args, o); !e.empty()) {
        std::cerr << "riichi: " << e << "\n" << riichi::kGameUsage;
        return 2;
    }
    if (!o.settings_roundtrip.empty()) return riichi::settingsRoundTrip(o);
    // Without --seed each start deals a new match; the seed is kept with it (record,
    // overlay, debug log), so `--seed` deals it again.
    if (!o.seed_given) o.seed = riichi::systemSeed();
    return riichi::runGame(o);
}
