#include "app/sim/sim_run.hpp"

namespace riichi::sim {

StatsFactory makeStats() {
    return {};
}

}  // namespace riichi::sim
