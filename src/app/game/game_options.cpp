#include "app/game/game_options.hpp"

#include <cstdint>
#include <random>

namespace riichi {
namespace {

bool readInt(const std::string& s, long long lo, long long hi, long long& out) {
    try {
        size_t used = 0;
        const long long v = std::stoll(s, &used);
        if (used != s.size() || v < lo || v > hi) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

uint64_t systemSeed() {
    std::random_device system;
    const uint64_t high = system(), low = system();
    return ((high << 32) ^ low) & static_cast<uint64_t>(INT64_MAX);
}

std::string parseGameOptions(const std::vector<std::string>& args, GameOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool has = i + 1 < args.size();
        long long v = 0;
        if (a == "--screenshot" && has) {
            o.screenshot = args[++i];
        } else if (a == "--frames" && has && readInt(args[++i], 1, 1000000, v)) {
            o.frames = static_cast<int>(v);
        } else if (a == "--bench-frames" && has && readInt(args[++i], 1, 1000000, v)) {
            o.bench_frames = static_cast<int>(v);
        } else if (a == "--seed" && has && readInt(args[++i], 0, INT64_MAX, v)) {
            o.seed = static_cast<uint64_t>(v);
            o.seed_given = true;
        } else if (a == "--size" && has) {
            const std::string& s = args[++i];
            const size_t x = s.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !readInt(s.substr(0, x), 160, 8192, w) ||
                !readInt(s.substr(x + 1), 160, 8192, h))
                return "--size is WIDTHxHEIGHT";
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--table-view") {
            o.table_view = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--tutorial") {
            o.autoplay_tutorial = true;
        } else if (a == "--records") {
            o.autoplay_records = true;
        } else if (a == "--taps") {
            o.taps = true;
        } else if (a == "--shots" && has) {
            o.shots = args[++i];
        } else if (a == "--stop-after" && has) {
            o.stop_after = args[++i];
        } else if (a == "--draw-every" && has && readInt(args[++i], 1, 1000, v)) {
            o.draw_every = static_cast<int>(v);
        } else if (a == "--data" && has) {
            o.data_folder = args[++i];
        } else if (a == "--settings-roundtrip" && has) {
            o.settings_roundtrip = args[++i];
            if (o.settings_roundtrip.empty()) return "--settings-roundtrip needs a file to write";
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--graphics" && has) {
            o.graphics = args[++i];
            if (o.graphics != "high" && o.graphics != "low") return "--graphics is high or low";
        } else if (a == "--verbose") {
            o.verbose = true;
        } else {
            return "bad argument \"" + a + "\"";
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) return "--screenshot needs --frames N";
    if (o.taps && !o.autoplay) return "--taps needs --autoplay";
    if (!o.stop_after.empty() && !o.autoplay) return "--stop-after needs --autoplay";
    if (o.draw_every > 1 && (!o.autoplay || o.taps))
        return "--draw-every needs --autoplay without --taps";
    if (o.autoplay_records && (!o.autoplay || o.autoplay_tutorial))
        return "--records needs --autoplay without --tutorial";
    return {};
}

}  // namespace riichi
