#include "app/sim/sim_run.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/json.hpp"
#include "engine/log.hpp"
#include "records/recorder.hpp"
#include "table/match_runner.hpp"

namespace riichi::sim {

namespace {

// An exported record: written whole to a temporary file and renamed, so no reader sees
// half a file; not synced to the disk one by one, which would cost a long run more than
// playing it does.
bool writeExport(const std::filesystem::path& path, const std::string& bytes, std::string& why) {
    const std::filesystem::path temp = path.string() + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << bytes;
        f.close();
        if (!f) {
            why = "cannot write " + temp.string();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        why = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

// One settled round, into the seats' totals and their tiers'.
void count(SimSummary& s, const RoundRecord& r, const SeatTiers& tiers) {
    ++s.rounds;
    std::array<SeatTotals, 4> add{};
    if (r.abortive != AbortiveDraw::none) {
        ++s.abortive_draws[static_cast<size_t>(r.abortive)];
    } else if (!isSeat(r.winner)) {
        ++s.exhaustive_draws;
    } else {
        SeatTotals& w = add[static_cast<size_t>(r.winner)];
        ++w.wins;
        w.win_value +=
            r.after[static_cast<size_t>(r.winner)] - r.before[static_cast<size_t>(r.winner)];
        for (int32_t seat : r.more_winners) {
            SeatTotals& m = add[static_cast<size_t>(seat)];
            ++m.wins;
            m.win_value += r.after[static_cast<size_t>(seat)] - r.before[static_cast<size_t>(seat)];
        }
        if (r.ron && isSeat(r.dealt_in)) {
            const size_t d = static_cast<size_t>(r.dealt_in);
            ++add[d].deal_ins;
            add[d].deal_in_value += r.before[d] - r.after[d];
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        SeatTotals& t = add[i];
        t.riichi = r.riichi[i];
        t.calls = r.called[i];
        bool facing = false;
        for (size_t j = 0; j < 4; ++j) facing = facing || (j != i && r.riichi[j]);
        t.facing_riichi = facing;
        t.deal_ins_in_riichi = facing ? t.deal_ins : 0;
        s.seats[i].add(t);
        if (!s.outside[i].empty()) continue;  // no tier of ours
        TierTotals& tier = s.tiers[static_cast<size_t>(tiers[i])];
        tier.seats.add(t);
        ++tier.seat_rounds;
    }
}

void countPlacements(SimSummary& s, const std::array<int32_t, 4>& points, const SeatTiers& tiers) {
    ++s.matches;
    const std::array<int, 4> place = placements(points);
    for (size_t i = 0; i < 4; ++i) {
        SeatTotals t;
        t.placement_sum = place[i];
        t.placement_squares = int64_t{place[i]} * place[i];
        s.seats[i].add(t);
        if (!s.outside[i].empty()) continue;
        TierTotals& tier = s.tiers[static_cast<size_t>(tiers[i])];
        tier.seats.add(t);
        ++tier.seat_matches;
    }
}

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

double ratio(int64_t a, int64_t b) {
    return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

}  // namespace

void SeatTotals::add(const SeatTotals& o) {
    wins += o.wins;
    deal_ins += o.deal_ins;
    riichi += o.riichi;
    calls += o.calls;
    win_value += o.win_value;
    placement_sum += o.placement_sum;
    placement_squares += o.placement_squares;
    deal_in_value += o.deal_in_value;
    facing_riichi += o.facing_riichi;
    deal_ins_in_riichi += o.deal_ins_in_riichi;
}

void SimSummary::add(const SimSummary& o) {
    rounds += o.rounds;
    matches += o.matches;
    exhaustive_draws += o.exhaustive_draws;
    for (size_t i = 0; i < abortive_draws.size(); ++i) abortive_draws[i] += o.abortive_draws[i];
    for (size_t i = 0; i < 4; ++i) seats[i].add(o.seats[i]);
    for (size_t i = 0; i < tiers.size(); ++i) {
        TierTotals& t = tiers[i];
        const TierTotals& u = o.tiers[i];
        t.seats.add(u.seats);
        t.seat_rounds += u.seat_rounds;
        t.seat_matches += u.seat_matches;
        t.sets += u.sets;
        t.set_placement_sum += u.set_placement_sum;
        t.set_placement_squares += u.set_placement_squares;
    }
    for (size_t i = 0; i < 4; ++i) outside_counts[i].add(o.outside_counts[i]);
    if (problem.empty()) problem = o.problem;
    if (output_problem.empty()) output_problem = o.output_problem;
}

void countMatch(SimSummary& s, const MatchResult& m, const SeatTiers& tiers) {
    for (const RoundRecord& r : m.rounds) count(s, r, tiers);
    if (m.finished) countPlacements(s, m.final_points, tiers);
}

std::array<int, 4> placements(const std::array<int32_t, 4>& points) {
    std::array<int, 4> place{};
    for (int i = 0; i < 4; ++i) {
        int above = 0;
        for (int j = 0; j < 4; ++j)
            if (points[static_cast<size_t>(j)] > points[static_cast<size_t>(i)] ||
                (points[static_cast<size_t>(j)] == points[static_cast<size_t>(i)] && j < i))
                ++above;
        place[static_cast<size_t>(i)] = above + 1;
    }
    return place;
}

std::unique_ptr<MatchRunner> makeRunner(const SimOptions& o, uint64_t seed,
                                        const SeatTiers& tiers) {
    MatchOptions mo;
    mo.seed = seed;
    mo.winds = o.winds;
    mo.behaviour = AIController::Behaviour::evaluator;
    mo.inline_decisions = !o.workers;
    mo.rules = Rules::of(o.rules);
    mo.tiers = tiers;
    auto runner = std::make_unique<MatchRunner>(mo);
#ifdef RIICHI_SIM_ALWAYS_CHECK
    runner->check_invariants = true;
#else
    runner->check_invariants = o.check;
#endif
    return runner;
}

std::vector<std::unique_ptr<mjai::OutsideSeat>> seatOutside(
    MatchRunner& runner, const std::array<std::string, 4>& outside,
    std::chrono::milliseconds reply_wait, mjai::EventFan& fan) {
    std::vector<std::unique_ptr<mjai::OutsideSeat>> seats;
    for (int32_t i = 0; i < 4; ++i) {
        const std::string& command = outside[static_cast<size_t>(i)];
        if (command.empty()) continue;
        seats.push_back(std::make_unique<mjai::OutsideSeat>(command, i, reply_wait));
        runner.table->plcs[static_cast<size_t>(i)]->outside = seats.back().get();
        fan.to.push_back(seats.back().get());
    }
    return seats;
}

uint64_t jobSeed(uint64_t seed, int32_t k) {
    // splitmix64 of the seed and the job number: distinct, well-spread streams.
    uint64_t z = seed + 0x9E3779B97F4A7C15ULL * static_cast<uint64_t>(k + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

SimSummary runSimulation(const SimOptions& o, const StatsFactory& make_stats,
                         const Progress& progress) {
    if (o.rotate) return runRotation(o, progress);
    using Clock = std::chrono::steady_clock;
    const int32_t jobs = std::max(1, o.jobs);
    std::vector<SimSummary> parts(static_cast<size_t>(jobs));
    // When each job's rounds began and ended: the rate counts the rounds' time, not
    // building the tables, opening the logs or waiting for the progress reporter.
    std::vector<Clock::time_point> began(static_cast<size_t>(jobs)),
        ended(static_cast<size_t>(jobs));
    std::atomic<int64_t> rounds_done{0}, matches_done{0};

    auto job = [&](int32_t k) {
        SimSummary& part = parts[static_cast<size_t>(k)];
        // This job's share of the rounds or matches.
        const int64_t total = o.rounds > 0 ? o.rounds : o.matches;
        const int64_t share = total / jobs + (k < total % jobs ? 1 : 0);
        if (share == 0) return;
        const std::unique_ptr<MatchRunner> owned = makeRunner(o, jobSeed(o.seed, k), o.seat_tiers);
        MatchRunner& runner = *owned;
        std::unique_ptr<RoundStats> stats;
        if (make_stats) {
            std::string folder = o.out;
            if (jobs > 1) folder += "/table-" + std::to_string(k);
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec) {
                part.output_problem = "cannot make the log folder " + folder + ": " + ec.message();
                engine::warnLog(part.output_problem);
            }
            stats = make_stats(*runner.table, folder);
            runner.table->setStats(stats.get());
        }
        part.outside = o.outside;
        mjai::EventFan fan;
        const std::vector<std::unique_ptr<mjai::OutsideSeat>> outside =
            seatOutside(runner, o.outside, std::chrono::milliseconds(o.mjai_wait_ms), fan);
        // --export-mjai: the whole match as mjai events, written when it is over.
        mjai::TableLog mjai_log(-1);
        std::string mjai_text;
        int64_t mjai_exported = 0;
        if (!o.export_mjai_dir.empty()) {
            mjai_log.sink = [&](const mjai::Json& e) {
                e.dumpTo(mjai_text);
                mjai_text += '\n';
                const mjai::Json* type = e.find("type");
                if (!type || type->string() != "end_game") return;
                const std::string name = "match-" + std::to_string(o.seed) + "-" +
                                         std::to_string(k) + "-" + std::to_string(++mjai_exported) +
                                         ".mjson";
                std::string why;
                if (!writeExport(std::filesystem::path(o.export_mjai_dir) / name, mjai_text, why) &&
                    part.output_problem.empty()) {
                    part.output_problem = "cannot export " + name + ": " + why;
                    engine::warnLog(part.output_problem);
                }
                mjai_text.clear();
            };
            fan.to.push_back(&mjai_log);
        }
        records::MatchRecorder recorder;
        int64_t exported = 0;
        if (!o.export_dir.empty()) {
            recorder.header.title = {
                "riichi-sim", "seed " + std::to_string(o.seed) + ", table " + std::to_string(k)};
            recorder.header.seed = runner.options.seed;
            recorder.header.names = {"SEAT 0", "MIRELO", "CORVAN", "TAVI"};
            recorder.header.rule =
                records::ruleBlock(o.rules, o.winds, runner.options.starting_points);
            recorder.on_match_finished = [&](const records::MatchRecord& r) {
                const std::string name = "match-" + std::to_string(o.seed) + "-" +
                                         std::to_string(k) + "-" + std::to_string(++exported) +
                                         ".json";
                std::string why;
                if (!writeExport(std::filesystem::path(o.export_dir) / name,
                                 records::writeRecord(r), why) &&
                    part.output_problem.empty()) {
                    part.output_problem = "cannot export " + name + ": " + why;
                    engine::warnLog(part.output_problem);
                }
            };
            fan.to.push_back(&recorder);
        }
        if (!fan.to.empty()) runner.table->addObserver(fan);
        // A new match starts the outside programs; a match cut short by --rounds ends them.
        struct Finish {
            const std::vector<std::unique_ptr<mjai::OutsideSeat>>& seats;
            ~Finish() {
                for (const auto& seat : seats) seat->stop();
            }
        } finish{outside};
        runner.on_round = [&](const RoundRecord& r) {
            count(part, r, o.seat_tiers);
            rounds_done.fetch_add(1, std::memory_order_relaxed);
        };
        int64_t left = share;
        began[static_cast<size_t>(k)] = Clock::now();
        while (left > 0) {
            const int32_t limit =
                o.rounds > 0 ? static_cast<int32_t>(std::min<int64_t>(left, 1 << 30)) : 0;
            const MatchResult m = runner.playMatch(limit);
            if (part.problem.empty() && !m.problem.empty())
                part.problem = "table " + std::to_string(k) + ", " + m.problem;
            if (m.finished) {
                countPlacements(part, m.final_points, o.seat_tiers);
                matches_done.fetch_add(1, std::memory_order_relaxed);
            } else if (o.rounds == 0) {
                if (part.problem.empty())
                    part.problem = "table " + std::to_string(k) + ", " + m.problem;
                break;  // a stuck match: do not loop forever
            }
            left -= o.rounds > 0 ? static_cast<int64_t>(m.rounds.size()) : 1;
            if (m.rounds.empty()) break;
        }
        ended[static_cast<size_t>(k)] = Clock::now();
        if (stats && part.output_problem.empty() && !stats->writeFailure().empty())
            part.output_problem = "cannot write " + stats->writeFailure();
        runner.table->setStats(nullptr);
        runner.table->removeObserver(fan);
        for (const auto& seat : outside)
            part.outside_counts[static_cast<size_t>(seat->seat)] = seat->counts;
    };

    for (const std::string& dir : {o.export_dir, o.export_mjai_dir}) {
        if (dir.empty()) continue;
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) engine::warnLog("cannot make the export folder ", dir, ": ", ec.message());
    }
    std::vector<std::thread> threads;
    for (int32_t k = 1; k < jobs; ++k) threads.emplace_back(job, k);
    std::mutex done_mutex;
    std::condition_variable done_signal;
    bool done = false;
    std::thread reporter;
    if (progress)
        reporter = std::thread([&] {
            std::unique_lock lock(done_mutex);
            while (!done) {
                lock.unlock();
                progress(rounds_done.load(), matches_done.load());
                lock.lock();
                done_signal.wait_for(lock, std::chrono::milliseconds(200), [&] { return done; });
            }
        });
    job(0);
    for (std::thread& t : threads) t.join();
    {
        const std::lock_guard lock(done_mutex);
        done = true;
    }
    done_signal.notify_one();
    if (reporter.joinable()) reporter.join();
    if (progress) progress(rounds_done.load(), matches_done.load());

    SimSummary total;
    total.seed = o.seed;
    total.jobs = jobs;
    total.seat_tiers = o.seat_tiers;
    total.outside = o.outside;
    total.winds = o.winds;
    total.rules = o.rules;
    for (const SimSummary& p : parts) total.add(p);
    // From the first job's first round to the last job's end; jobs without rounds never began.
    std::optional<Clock::time_point> first, last;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (began[k] == Clock::time_point{}) continue;
        if (!first || began[k] < *first) first = began[k];
        if (!last || ended[k] > *last) last = ended[k];
    }
    if (first) total.seconds = std::chrono::duration<double>(*last - *first).count();
    return total;
}

// ---- the report ----------------------------------------------------------------------

// The seats of each tier taken together, when the tiers are mixed or strong: every
// rate with its 95% interval's half width (normal approximation over seat-rounds), the
// placement's from the spread of matches (with --rotate: of the seeds' sets).
struct TierFigures {
    double place = 0, place_half = 0;
};

TierFigures placementOf(const TierTotals& t) {
    TierFigures f;
    double n, sum, squares;
    if (t.sets > 0) {
        n = static_cast<double>(t.sets);
        sum = t.set_placement_sum;
        squares = t.set_placement_squares;
    } else {
        n = static_cast<double>(t.seat_matches);
        sum = static_cast<double>(t.seats.placement_sum);
        squares = static_cast<double>(t.seats.placement_squares);
    }
    if (n <= 0) return f;
    f.place = sum / n;
    if (n > 1) {
        const double variance = std::max(0.0, (squares - sum * sum / n) / (n - 1));
        f.place_half = 1.96 * std::sqrt(variance / n);
    }
    return f;
}

double halfWidth(int64_t hits, int64_t n) {
    if (n <= 0) return 0;
    const double p = ratio(hits, n);
    return 1.96 * std::sqrt(p * (1 - p) / static_cast<double>(n));
}

std::string percentWithin(int64_t hits, int64_t n) {
    return fixed(100 * ratio(hits, n), 1) + "+-" + fixed(100 * halfWidth(hits, n), 1);
}

std::string tierSummary(const SimSummary& s) {
    std::string out =
        "tier    seats  avg place (95% CI)      win%    deal-in%  riichi%  call%  avg win"
        "  avg deal-in  deal-in% facing riichi\n";
    for (int32_t k = 0; k < kTierCount; ++k) {
        const AITier tier = static_cast<AITier>(k);
        int seats = 0;
        for (size_t i = 0; i < 4; ++i) seats += s.seat_tiers[i] == tier && s.outside[i].empty();
        const TierTotals& t = s.tiers[static_cast<size_t>(k)];
        if (seats == 0 || t.seat_rounds == 0) continue;
        const TierFigures f = placementOf(t);
        const SeatTotals& x = t.seats;
        char line[320];
        std::snprintf(line, sizeof line,
                      "%-7s %5d  %4.2f (%4.2f .. %4.2f)  %-9s %-9s %7.1f %6.1f %8.0f %12.0f  %s\n",
                      tierName(tier), seats, f.place, f.place - f.place_half,
                      f.place + f.place_half, percentWithin(x.wins, t.seat_rounds).c_str(),
                      percentWithin(x.deal_ins, t.seat_rounds).c_str(),
                      100 * ratio(x.riichi, t.seat_rounds), 100 * ratio(x.calls, t.seat_rounds),
                      ratio(x.win_value, x.wins), ratio(x.deal_in_value, x.deal_ins),
                      percentWithin(x.deal_ins_in_riichi, x.facing_riichi).c_str());
        out += line;
    }
    int64_t sets = 0;
    for (const TierTotals& t : s.tiers) sets = std::max(sets, t.sets);
    if (s.rotated)
        out += "duplicate: " + std::to_string(sets) +
               " seeds, each played with the tiers in all four seat orders\n";
    return out;
}

std::string summaryText(const SimSummary& s) {
    static const char* const kNames[4] = {"east (seat 0)", "south (MIRELO)", "west (CORVAN)",
                                          "north (TAVI)"};
    std::string out;
    out += "rounds " + std::to_string(s.rounds) + ", matches " + std::to_string(s.matches) +
           ", exhaustive draws " + std::to_string(s.exhaustive_draws) + " (" +
           fixed(100 * ratio(s.exhaustive_draws, s.rounds), 1) + "%)\n";
    if (s.rules != RulePreset::classic) {
        int64_t aborted = 0;
        for (int64_t n : s.abortive_draws) aborted += n;
        out += std::string("rules ") + presetName(s.rules) + ", abortive draws " +
               std::to_string(aborted) + " (" + fixed(100 * ratio(aborted, s.rounds), 1) + "%):";
        for (size_t k = 1; k < s.abortive_draws.size(); ++k)
            out += std::string(k > 1 ? "," : "") + " " +
                   abortiveDrawName(static_cast<AbortiveDraw>(k)) + " " +
                   std::to_string(s.abortive_draws[k]);
        out += "\n";
    }
    out += "seat              win%  deal-in%  riichi%  call%  avg win  avg place\n";
    for (size_t i = 0; i < 4; ++i) {
        const SeatTotals& t = s.seats[i];
        char line[160];
        std::snprintf(line, sizeof line, "%-16s %5.1f %9.1f %8.1f %6.1f %8.0f %10.2f\n", kNames[i],
                      100 * ratio(t.wins, s.rounds), 100 * ratio(t.deal_ins, s.rounds),
                      100 * ratio(t.riichi, s.rounds), 100 * ratio(t.calls, s.rounds),
                      ratio(t.win_value, t.wins), ratio(t.placement_sum, s.matches));
        out += line;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (s.outside[i].empty()) continue;
        const mjai::OutsideCounts& c = s.outside_counts[i];
        out += std::string(kNames[i]) + " mjai:" + s.outside[i] + ": " +
               std::to_string(c.decisions) + " decisions, late " + std::to_string(c.late) +
               ", illegal " + std::to_string(c.illegal) + ", unreadable " +
               std::to_string(c.unreadable) +
               (c.exited ? ", exited: " + c.exit_note + ", then played by strong" : "") + "\n";
    }
    if (s.seat_tiers != SeatTiers{} || s.rotated) out += tierSummary(s);
    out += "time " + fixed(s.seconds, 2) + " s, " +
           fixed(ratio(s.rounds, 1) / std::max(s.seconds, 1e-9), 1) + " rounds per second (" +
           std::to_string(s.jobs) + (s.jobs == 1 ? " job)\n" : " jobs)\n");
    if (!s.problem.empty()) out += "INVARIANT BROKEN: " + s.problem + "\n";
    return out;
}

std::string summaryJson(const SimSummary& s) {
    auto num = [](double v) { return fixed(v, 6); };
    std::string out = "{";
    out += "\"seed\":" + std::to_string(s.seed);
    out += ",\"jobs\":" + std::to_string(s.jobs);
    out += ",\"winds\":" + std::to_string(s.winds);
    out += ",\"rounds\":" + std::to_string(s.rounds);
    out += ",\"matches\":" + std::to_string(s.matches);
    out += ",\"exhaustive_draws\":" + std::to_string(s.exhaustive_draws);
    if (s.rules != RulePreset::classic) {
        out += std::string(",\"rules\":\"") + presetName(s.rules) + "\",\"abortive_draws\":{";
        for (size_t k = 1; k < s.abortive_draws.size(); ++k) {
            std::string name = abortiveDrawName(static_cast<AbortiveDraw>(k));
            std::replace(name.begin(), name.end(), ' ', '_');
            out += (k > 1 ? ",\"" : "\"") + name + "\":" + std::to_string(s.abortive_draws[k]);
        }
        out += "}";
    }
    out += ",\"seconds\":" + num(s.seconds);
    out +=
        ",\"rounds_per_second\":" + num(static_cast<double>(s.rounds) / std::max(s.seconds, 1e-9));
    out += ",\"seats\":[";
    for (size_t i = 0; i < 4; ++i) {
        const SeatTotals& t = s.seats[i];
        if (i) out += ',';
        out += "{\"seat\":" + std::to_string(i);
        out += ",\"wins\":" + std::to_string(t.wins);
        out += ",\"win_rate\":" + num(ratio(t.wins, s.rounds));
        out += ",\"deal_in_rate\":" + num(ratio(t.deal_ins, s.rounds));
        out += ",\"riichi_rate\":" + num(ratio(t.riichi, s.rounds));
        out += ",\"call_rate\":" + num(ratio(t.calls, s.rounds));
        out += ",\"average_win_value\":" + num(ratio(t.win_value, t.wins));
        out += ",\"average_placement\":" + num(ratio(t.placement_sum, s.matches));
        if (!s.outside[i].empty()) {
            const mjai::OutsideCounts& c = s.outside_counts[i];
            out += ",\"mjai\":{\"command\":" + mjai::Json(s.outside[i]).dump() +
                   ",\"decisions\":" + std::to_string(c.decisions) +
                   ",\"late\":" + std::to_string(c.late) +
                   ",\"illegal\":" + std::to_string(c.illegal) +
                   ",\"unreadable\":" + std::to_string(c.unreadable) +
                   ",\"exited\":" + (c.exited ? "true" : "false") + "}";
        }
        out += '}';
    }
    out += "]";
    out += ",\"rotated\":";
    out += s.rotated ? "true" : "false";
    out += ",\"tiers\":[";
    bool first = true;
    for (size_t k = 0; k < s.tiers.size(); ++k) {
        const TierTotals& t = s.tiers[k];
        if (t.seat_rounds == 0) continue;
        if (!first) out += ',';
        first = false;
        const TierFigures f = placementOf(t);
        const SeatTotals& x = t.seats;
        out += "{\"tier\":\"";
        out += tierName(static_cast<AITier>(k));
        out += "\",\"seat_rounds\":" + std::to_string(t.seat_rounds);
        out += ",\"average_placement\":" + num(f.place);
        out += ",\"placement_ci95\":" + num(f.place_half);
        out += ",\"win_rate\":" + num(ratio(x.wins, t.seat_rounds));
        out += ",\"win_rate_ci95\":" + num(halfWidth(x.wins, t.seat_rounds));
        out += ",\"deal_in_rate\":" + num(ratio(x.deal_ins, t.seat_rounds));
        out += ",\"deal_in_rate_ci95\":" + num(halfWidth(x.deal_ins, t.seat_rounds));
        out += ",\"riichi_rate\":" + num(ratio(x.riichi, t.seat_rounds));
        out += ",\"call_rate\":" + num(ratio(x.calls, t.seat_rounds));
        out += ",\"average_win_value\":" + num(ratio(x.win_value, x.wins));
        out += ",\"average_deal_in_value\":" + num(ratio(x.deal_in_value, x.deal_ins));
        out +=
            ",\"deal_in_rate_facing_riichi\":" + num(ratio(x.deal_ins_in_riichi, x.facing_riichi));
        out += '}';
    }
    out += "]";
    out += ",\"problem\":";
    out += s.problem.empty() ? "null" : engine::jsonString(s.problem);
    out += "}";
    return out;
}

}  // namespace riichi::sim
