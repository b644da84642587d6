// Writes the tile-face atlas (or the flat picture sheet) to a PNG file, so the
// faces can be looked at without starting the game.
//
//   render_faces OUT.png [--cell PX] [--english] [--sheet]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/log.hpp"
#include "presentation/tile_faces.hpp"

int main(int argc, char** argv) {
    std::string out;
    int cell = 64;
    bool english = false;
    bool sheet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--english") {
            english = true;
        } else if (a == "--sheet") {
            sheet = true;
        } else if (a == "--cell" && i + 1 < argc) {
            cell = std::atoi(argv[++i]);
        } else if (out.empty() && !a.empty() && a[0] != '-') {
            out = a;
        } else {
            std::fprintf(stderr, "usage: render_faces OUT.png [--cell PX] [--english] [--sheet]\n");
            return 2;
        }
    }
    if (out.empty() || cell < 8 || cell > 1024) {
        std::fprintf(stderr, "usage: render_faces OUT.png [--cell PX] [--english] [--sheet]\n");
        return 2;
    }
    engine::addStderrLogSink();
    const riichi::Image image = sheet ? riichi::makeTilePictureSheet(cell, english).image
                                      : riichi::makeTileFaceAtlas(cell, english).image;
    return riichi::writePng(image, out) ? 0 : 1;
}
