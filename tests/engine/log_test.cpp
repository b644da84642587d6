// The debug log: pieces joined into one line, captures that see what is logged
// while they live, and no listener at all costing nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log.hpp"

namespace engine {
namespace {

TEST(DebugLog, CaptureCollectsLinesJoinedFromPieces) {
    LogCapture log;
    debugLog("riichi refused: ", 3, " live tiles left");
    debugLog("flag ", true, ", ", int64_t{-7}, ", ", 0.5, ", ", 'x');
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"riichi refused: 3 live tiles left",
                                                     "flag True, -7, 0.5, x"}));
    EXPECT_TRUE(log.contains("live tiles"));
    EXPECT_EQ(log.count("refused"), 1u);
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(DebugLog, EachCaptureSeesOnlyItsOwnLifetime) {
    LogCapture outer;
    debugLog("before");
    {
        LogCapture inner;
        debugLog("during");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"during"});
    }
    debugLog("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "during", "after"}));
}

TEST(DebugLog, ListenersTurnLoggingOnAndOff) {
    const bool before = logEnabled();  // another sink (stderr) may be attached in a run
    {
        LogCapture log;
        EXPECT_TRUE(logEnabled());
    }
    EXPECT_EQ(logEnabled(), before);
    EXPECT_EQ(addFileLogSink("/nonexistent-folder/riichi.log"), -1);
    // A FIFO where the log goes is refused at once, not waited on.
    const std::string fifo =
        ::testing::TempDir() + "/riichi_log_fifo-" + std::to_string(::getpid());
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(addFileLogSink(fifo), -1);
    std::filesystem::remove(fifo);
}

TEST(DebugLog, WarningsReachEverySinkDebugLinesOnlyTheirOwn) {
    std::vector<std::string> warned;
    const bool before = logEnabled();
    const int handle =
        addLogSink([&](std::string_view line) { warned.emplace_back(line); }, LogLevel::warning);
    EXPECT_EQ(logEnabled(), before) << "a warnings-only sink costs the debug lines nothing";
    LogCapture all;
    debugLog("This tile is the LAST!!");
    warnLog("no sound device (", "none", "); playing silently");
    removeLogSink(handle);
    EXPECT_EQ(warned, std::vector<std::string>{"no sound device (none); playing silently"});
    EXPECT_EQ(all.lines(), (std::vector<std::string>{"This tile is the LAST!!",
                                                     "no sound device (none); playing silently"}));
}

TEST(DebugLog, FileSinkStaysWithinItsBoundAcrossRuns) {
    namespace fs = std::filesystem;
    // Runs of other builds may share the temporary folder.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("riichi_log_test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "debuglog.txt";
    const fs::path old = rotatedLogPath(path);
    EXPECT_EQ(old, dir / "debuglog.old.txt");
    constexpr uint64_t kBound = 100;
    const auto contents = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each "run" opens the file again and appends to what the one before left.
    for (int run = 0; run < 3; ++run) {
        const int handle = addFileLogSink(path, kBound);
        ASSERT_GT(handle, 0);
        for (int i = 0; i < 10; ++i) debugLog("run ", run, " line ", i, " ....");
        removeLogSink(handle);
        EXPECT_LE(fs::file_size(path), kBound);
        EXPECT_LE(fs::file_size(old), kBound);
    }
    EXPECT_NE(contents(path).find("run 2 line 9 ....\n"), std::string::npos) << "newest kept";
    // A line longer than the bound is cut to fit.
    const int handle = addFileLogSink(path, kBound);
    debugLog(std::string(500, 'z'));
    removeLogSink(handle);
    EXPECT_EQ(contents(path), std::string(kBound - 1, 'z') + "\n");
    EXPECT_NE(contents(old).find("run 2 line 9"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
