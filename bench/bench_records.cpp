// MATCH HISTORY and STATISTICS over a records folder of 100,000 files, as the screens'
// worker reads it: list the folder, then the first page's summaries (MATCH HISTORY) or
// every file's (STATISTICS); first with no index, then with the library's own index in
// memory (a second opening) and with the index file only (the next start). The peak
// resident memory of the whole run is reported as peak_MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json.hpp"
#include "menus/history_screen.hpp"
#include "menus/record_library.hpp"
#include "records/record_store.hpp"

namespace {

namespace fs = std::filesystem;
using riichi::RecordLibrary;

constexpr int kFiles = 100'000;

/// The data folder, made once: 100,000 small files named as records (each a JSON text
/// that is no record, as a folder filled by anything may hold).
const fs::path& dataFolder() {
    static const fs::path folder = [] {
        const fs::path data =
            fs::temp_directory_path() / ("riichi-bench-records-" + std::to_string(::getpid()));
        const fs::path records = riichi::records::recordsFolder(data);
        fs::create_directories(records);
        for (int i = 0; i < kFiles; ++i)
            std::ofstream(records / riichi::records::recordFileName(1'600'000'000 + i * 60, i))
                << "{\"title\":[\"match " << i << "\"],\"log\":[]}";
        return data;
    }();
    return folder;
}

struct RemoveFolder {
    ~RemoveFolder() {
        std::error_code ec;
        fs::remove_all(dataFolder(), ec);
    }
};

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void readPage(RecordLibrary& library) {
    library.list();
    const size_t n = std::min(library.files().size(), riichi::HistoryScreen::kPage);
    for (size_t i = 0; i < n; ++i) benchmark::DoNotOptimize(library.summary(i).readable);
    library.saveIndex();
}

void readAll(RecordLibrary& library) {
    library.list();
    for (size_t i = 0; i < library.files().size(); ++i)
        benchmark::DoNotOptimize(library.summary(i).readable);
    library.saveIndex();
}

void BM_HistoryFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(RecordLibrary::indexPath(dataFolder()));
        state.ResumeTiming();
        RecordLibrary library(dataFolder());
        readPage(library);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_HistoryFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistorySecondOpening(benchmark::State& state) {
    RecordLibrary library(dataFolder());
    readPage(library);
    for (auto _ : state) readPage(library);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_HistorySecondOpening)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StatisticsFirstOpening(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(RecordLibrary::indexPath(dataFolder()));
        state.ResumeTiming();
        RecordLibrary library(dataFolder());
        readAll(library);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_StatisticsFirstOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StatisticsNextStart(benchmark::State& state) {
    // The index file written by the last opening; a new library reads it.
    for (auto _ : state) {
        RecordLibrary library(dataFolder());
        readAll(library);
        if (library.filesRead() != 0) state.SkipWithError("the index was not used");
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_StatisticsNextStart)->Unit(benchmark::kMillisecond)->Iterations(3);

// The JSON reader on one object of N distinct keys (a hostile record's shape): the time
// per key stays flat as N grows.
void BM_JsonObjectKeys(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::string text = "{";
    for (int i = 0; i < n; ++i) text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":0";
    text += "}";
    for (auto _ : state) {
        engine::Json j;
        std::string error;
        benchmark::DoNotOptimize(engine::parseJson(text, j, error));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_JsonObjectKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const RemoveFolder cleanup;
    dataFolder();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
