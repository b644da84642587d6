#include "app/sim/sim_run.hpp"
#include "menus/stat_controller.hpp"

namespace riichi::sim {

StatsFactory makeStats(bool reset_scores_after_training) {
    return [reset_scores_after_training](TileController& table,
                                         const std::string& folder) -> std::unique_ptr<RoundStats> {
        auto stats = std::make_unique<StatController>(table, folder);
        stats->reset_scores_after_training = reset_scores_after_training;
        return stats;
    };
}

}  // namespace riichi::sim
