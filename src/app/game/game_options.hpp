#pragma once
// The game's command line.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace riichi {

struct GameOptions {
    std::string screenshot;  // take a picture after `frames` frames and exit
    int frames = 0;
    int bench_frames = 0;  // print the median and 95th-percentile frame time after this many
    // --seed: the run's seed, so a test's run or a recorded match plays again. Without it
    // the game takes a fresh one from the system at start (and for each later match).
    uint64_t seed = 1;
    bool seed_given = false;
    int width = 1280, height = 720;
    bool table_view = false;  // open on the table with four computer seats (the shell's demo)
    // The test player: plays a whole match through input events and takes pictures of
    // its milestones into `shots` (menu, round, call, end_round, summary).
    bool autoplay = false;
    // With --autoplay: the test player opens the tutorial from the main menu instead and
    // plays its first lesson to the end (pictures: tutorial_select, tutorial_tap,
    // tutorial_end).
    bool autoplay_tutorial = false;
    // With --autoplay: after the match the test player opens MATCH HISTORY, replays the
    // match's first actions (two forward, one back) and opens the statistics (pictures:
    // history, replay, statistics).
    bool autoplay_records = false;
    std::string shots;
    // With autoplay: the milestone after which the game ends (a shorter run for the
    // pictures it needs); empty plays on to the summary.
    std::string stop_after;
    // With autoplay: only every n-th frame is drawn (and each milestone's), so a whole
    // match in a test costs little CPU; the game itself steps every frame as ever.
    int draw_every = 1;
    // With autoplay: the test player asks for its taps and keys on stdout
    // ("autoplay: tap X Y" in pixels, "autoplay: key escape") and waits for them to come
    // back as input events (a browser test taps the page).
    bool taps = false;
    std::string data_folder;  // instead of the usual data folder (tests)
    bool developer = false;   // the developer overlay from the start (F1 toggles it)
    // The debug sentences on stderr too (they always go to the debug log in the data
    // folder); without it stderr shows only the warnings a player must see.
    bool verbose = false;
    // No window: read the settings file of the data folder, print its records and write
    // what our writer makes of them to this path (the tests compare the two files).
    std::string settings_roundtrip;
    // "high" or "low": the graphics setting for this run, whatever the settings say.
    std::string graphics;
};

inline const char* kGameUsage =
    "usage: riichi [--screenshot PATH --frames N] [--bench-frames N] [--seed S] [--size WxH]\n"
    "              [--table-view] [--autoplay [--tutorial | --records] [--shots DIR] [--taps]\n"
    "              [--stop-after MILESTONE] [--draw-every N]]\n"
    "              [--data DIR] [--developer] [--verbose] [--graphics high|low]\n"
    "       riichi --settings-roundtrip OUT [--data DIR]\n";

/// A seed from the system's random source, within what --seed accepts.
uint64_t systemSeed();

/// Reads the arguments (without the program name); answers an error message, or empty.
std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& o);

}  // namespace riichi
