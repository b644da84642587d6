#include "app/sim/sim_run.hpp"
#include "menus/stat_controller.hpp"

namespace riichi::sim {

StatsFactory makeStats() {
    return [](TileController& table, const std::string& folder) -> std::unique_ptr<RoundStats> {
        return std::make_unique<StatController>(table, folder);
    };
}

}  // namespace riichi::sim
