// Checks a screenshot of the game: it must have the expected size, must not be
// blank, and must show the felt where the table is and tiles (bone white) on it.
//   png_check FILE WIDTH HEIGHT [table|menu|panel|screen]
// table: felt in the middle third and tiles on it (the default); menu: the felt backdrop at
// the sides and a dark panel in the middle; panel: a dark panel in the middle with
// tile pictures on it; screen: a dark screen filling the window (its texts and charts
// give the colours).
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Px {
    int r, g, b;
};

Px at(const unsigned char* img, int w, int x, int y) {
    const unsigned char* p =
        img + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return {p[0], p[1], p[2]};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [table|menu|panel|screen]\n");
        return 2;
    }
    int w = 0, h = 0, n = 0;
    unsigned char* img = stbi_load(argv[1], &w, &h, &n, 4);
    if (!img) {
        std::fprintf(stderr, "png_check: cannot read %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "png_check: %s\n", why.c_str());
        ++failures;
    };
    if (w != std::atoi(argv[2]) || h != std::atoi(argv[3]))
        fail("size " + std::to_string(w) + "x" + std::to_string(h));
    const std::string mode = argc == 5 ? argv[4] : "table";
    const auto felt = [](const Px& p) { return p.g > p.r + 30 && p.g > p.b + 20; };
    const auto dark = [](const Px& p) { return p.r < 70 && p.g < 80 && p.b < 80; };
    const Px mid = at(img, w, w / 2, h / 2);
    if (mode == "menu" && !felt(at(img, w, w / 5, h / 2))) fail("no felt backdrop at the side");
    if (mode == "menu" || mode == "panel" || mode == "screen") {
        // A panel (dark, or the ivory card of the round's end) covers much of the middle
        // column.
        const auto card = [&](const Px& p) {
            return dark(p) || (mode == "panel" && p.r > 215 && p.g > 210 && p.b > 195);
        };
        int panel_rows = 0;
        for (int y = 0; y < h; y += 4)
            if (card(at(img, w, w / 2, y))) ++panel_rows;
        if (panel_rows * 4 < h / 3) fail("no panel in the middle column");
    }
    if (mode == "table") {
        // The centre panel lies in the middle of the table: felt around it.
        int felt_px = 0, all = 0;
        for (int y = h / 3; y < 2 * h / 3; y += 4)
            for (int x = w / 3; x < 2 * w / 3; x += 4, ++all)
                if (felt(at(img, w, x, y))) ++felt_px;
        if (felt_px * 4 < all)
            fail("no felt in the middle (" + std::to_string(mid.r) + "," + std::to_string(mid.g) +
                 "," + std::to_string(mid.b) + " at the centre)");
    }
    // Somewhere there are tiles: bone-white pixels, and tile backs.
    long ivory = 0, distinct = 0;
    int last = -1;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            const Px p = at(img, w, x, y);
            if (p.r > 200 && p.g > 195 && p.b > 170) ++ivory;
            const int key = (p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32;
            if (key != last) ++distinct;
            last = key;
        }
    if (mode == "screen" && !dark(at(img, w, w / 20, h / 2))) fail("no dark screen at the side");
    if (mode != "menu" && mode != "screen" && ivory < 200)
        fail("no tiles to be seen (" + std::to_string(ivory) + " bone-white samples)");
    if (distinct < 100) fail("a blank picture");
    stbi_image_free(img);
    if (failures == 0)
        std::printf("png_check: %s ok (%dx%d, %ld tile samples)\n", argv[1], w, h, ivory);
    return failures == 0 ? 0 : 1;
}
