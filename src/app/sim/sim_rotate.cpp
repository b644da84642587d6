// Duplicate play: every seed's match is played once with the tiers in each of the four
// seat orders, so the tiles each tier is dealt even out and the difference between the
// tiers is their play.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/sim/sim_run.hpp"

namespace riichi::sim {

namespace {

template <class T>
std::array<T, 4> turned(const std::array<T, 4>& seats, int32_t by) {
    std::array<T, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = seats[(i + static_cast<size_t>(by)) % 4];
    return out;
}

// The average placement of each tier's seats over the four orders of one seed.
void countSet(SimSummary& s, const std::array<std::array<int32_t, 4>, 4>& points,
              const SeatTiers& seat_tiers, const std::array<std::string, 4>& outside) {
    std::array<double, kTierCount> sum{};
    std::array<int, kTierCount> seats{};
    for (int32_t r = 0; r < 4; ++r) {
        const SeatTiers tiers = turned(seat_tiers, r);
        const std::array<std::string, 4> programs = turned(outside, r);
        const std::array<int, 4> place = placements(points[static_cast<size_t>(r)]);
        for (size_t i = 0; i < 4; ++i) {
            if (!programs[i].empty()) continue;  // an outside seat is no tier of ours
            sum[static_cast<size_t>(tiers[i])] += place[i];
            ++seats[static_cast<size_t>(tiers[i])];
        }
    }
    for (size_t k = 0; k < sum.size(); ++k) {
        if (seats[k] == 0) continue;
        const double mean = sum[k] / seats[k];
        ++s.tiers[k].sets;
        s.tiers[k].set_placement_sum += mean;
        s.tiers[k].set_placement_squares += mean * mean;
    }
}

}  // namespace

SimSummary runRotation(const SimOptions& o, const Progress& progress) {
    using Clock = std::chrono::steady_clock;
    const int32_t jobs = std::max(1, o.jobs);
    std::vector<SimSummary> parts(static_cast<size_t>(jobs));
    std::atomic<int64_t> rounds_done{0}, sets_done{0};
    // Counting matches: o.matches seeds (each played four times). Counting rounds: seeds
    // until the rounds are played, the last seed's four orders finished.
    std::atomic<int64_t> next_set{0};
    auto more = [&] {
        return o.rounds > 0 ? rounds_done.load() < o.rounds : next_set.load() < o.matches;
    };
    auto job = [&](int32_t k) {
        SimSummary& part = parts[static_cast<size_t>(k)];
        while (more()) {
            const int64_t set = next_set.fetch_add(1);
            if (o.rounds == 0 && set >= o.matches) break;
            std::array<std::array<int32_t, 4>, 4> points{};
            bool whole = true;
            for (int32_t r = 0; r < 4; ++r) {
                const SeatTiers tiers = turned(o.seat_tiers, r);
                SimOptions order = o;
                order.outside = turned(o.outside, r);
                const std::unique_ptr<MatchRunner> owned =
                    makeRunner(order, jobSeed(o.seed, static_cast<int32_t>(set)), tiers);
                MatchRunner& runner = *owned;
                mjai::EventFan fan;
                const std::vector<std::unique_ptr<mjai::OutsideSeat>> outside = seatOutside(
                    runner, order.outside, std::chrono::milliseconds(o.mjai_wait_ms), fan);
                if (!fan.to.empty()) runner.table->addObserver(fan);
                runner.on_round = [&](const RoundRecord&) { rounds_done.fetch_add(1); };
                const MatchResult m = runner.playMatch();
                runner.table->removeObserver(fan);
                // Each program's counts go to the seat it was listed for.
                for (const auto& seat : outside)
                    part.outside_counts[static_cast<size_t>((seat->seat + r) % 4)].add(
                        seat->counts);
                part.outside = order.outside;
                if (part.problem.empty() && !m.problem.empty())
                    part.problem = "seed set " + std::to_string(set) + ", order " +
                                   std::to_string(r) + ", " + m.problem;
                countMatch(part, m, tiers);
                points[static_cast<size_t>(r)] = m.final_points;
                whole = whole && m.finished;
            }
            part.outside = o.outside;
            if (whole) countSet(part, points, o.seat_tiers, o.outside);
            sets_done.fetch_add(1);
        }
    };
    const Clock::time_point began = Clock::now();
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    for (int32_t k = 0; k < jobs; ++k) threads.emplace_back(job, k);
    std::atomic<bool> done{false};
    std::thread reporter;
    if (progress)
        reporter = std::thread([&] {
            while (!done) {
                progress(rounds_done.load(), sets_done.load());
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    for (std::thread& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    done = true;
    if (reporter.joinable()) reporter.join();

    SimSummary total;
    total.seed = o.seed;
    total.jobs = jobs;
    total.winds = o.winds;
    total.seat_tiers = o.seat_tiers;
    total.outside = o.outside;
    total.rotated = true;
    for (const SimSummary& p : parts) total.add(p);
    total.seconds = seconds;
    if (progress) progress(rounds_done.load(), sets_done.load());
    return total;
}

}  // namespace riichi::sim
