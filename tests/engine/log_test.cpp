// The debug log: pieces joined into one line, captures that see what is logged
// while they live, and no listener at all costing nothing.
#include <gtest/gtest.h>

#include <cstdint>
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
}

}  // namespace
}  // namespace engine
