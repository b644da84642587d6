// The CPU-drawn tile faces: where each kind lies in the atlas and the picture
// sheet, that each face carries the ink it should, and the fallbacks without fonts.
#include "presentation/tile_faces.hpp"
#include "presentation/sprite_hand.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../tile_text.hpp"
#include "engine/log.hpp"

namespace riichi {
namespace {

enum class Ink { none, red, green, blue, dark, other };

// What a pixel shows: nothing (transparent or the ivory of a tile), or a kind of ink.
Ink inkAt(const Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    if (p[3] < 128) return Ink::none;
    const int r = p[0], g = p[1], b = p[2];
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi < 90) return Ink::dark;
    if (hi - lo < 70) return hi > 170 ? Ink::none : Ink::other;
    if (r == hi && r > g + 60 && r > b + 60) return Ink::red;
    if (g == hi && g > r + 30) return Ink::green;
    if (b == hi && b > r + 40) return Ink::blue;
    return Ink::other;
}

struct InkCount {
    int total = 0, red = 0, green = 0, blue = 0, dark = 0;
};

InkCount countInk(const Image& img, const PixelRect& r) {
    InkCount c;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Ink k = inkAt(img, x, y);
            if (k == Ink::none) continue;
            ++c.total;
            c.red += k == Ink::red;
            c.green += k == Ink::green;
            c.blue += k == Ink::blue;
            c.dark += k == Ink::dark;
        }
    }
    return c;
}

bool sameCell(const Image& a, const Image& b, const PixelRect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        if (!std::equal(a.pixel(r.x, y), a.pixel(r.x + r.w, y), b.pixel(r.x, y))) return false;
    return true;
}

// Drawing is the slow part; every test reads the same few images.
struct Faces : testing::Test {
    static constexpr int kCell = 48;
    static const TileFaceAtlas& plain() {
        static const TileFaceAtlas a = makeTileFaceAtlas(kCell, false);
        return a;
    }
    static const TileFaceAtlas& english() {
        static const TileFaceAtlas a = makeTileFaceAtlas(kCell, true);
        return a;
    }
    static const TilePictureSheet& sheet() {
        static const TilePictureSheet s = makeTilePictureSheet(kCell, false);
        return s;
    }
};

TEST(FaceIndices, TemplateAndSheetOrders) {
    const char* template_order[kTileFaceCount] = {
        "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "c1", "c2", "c3",
        "c4", "c5", "c6", "c7", "c8", "c9", "m1", "m2", "m3", "m4", "m5", "m6",
        "m7", "m8", "m9", "dw", "dg", "dr", "we", "ws", "ww", "wn"};
    const char* sheet_order[kTileFaceCount] = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9",
                                               "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9",
                                               "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9",
                                               "dg", "dw", "dr", "we", "ws", "ww", "wn"};
    for (int i = 0; i < kTileFaceCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(templateTile(i), T(template_order[i]));
        EXPECT_EQ(templateIndex(T(template_order[i])), i);
        EXPECT_EQ(sheetTile(i), T(sheet_order[i]));
        EXPECT_EQ(sheetIndex(T(sheet_order[i])), i);
    }
    // Not one of the 34: the null tile, a wind-suited nine made by arithmetic, out of range.
    EXPECT_EQ(templateIndex(MahjongTileData::nullTile()), -1);
    EXPECT_EQ(sheetIndex(T("we") - 2), -1);
    EXPECT_EQ(templateIndex(T("we") - 2), -1);
    EXPECT_EQ(templateTile(34 + kRedFaceCount), MahjongTileData::nullTile());
    EXPECT_EQ(sheetTile(-1), MahjongTileData::nullTile());
}

TEST_F(Faces, AtlasSizeCellsAndUvRectangles) {
    const TileFaceAtlas& a = plain();
    EXPECT_EQ(a.grid.cell_w, kCell);
    EXPECT_EQ(a.grid.cell_h, kCell * 4 / 3);
    EXPECT_EQ(a.image.width, 9 * kCell);
    EXPECT_EQ(a.image.height, 5 * (kCell * 4 / 3));
    EXPECT_EQ(a.image.rgba.size(), static_cast<size_t>(a.image.width) * a.image.height * 4);

    EXPECT_EQ(a.cellRect(0), (PixelRect{0, 0, 48, 64}));
    EXPECT_EQ(a.cellRect(10), (PixelRect{48, 64, 48, 64}));
    EXPECT_EQ(a.cellRect(33), (PixelRect{6 * 48, 3 * 64, 48, 64}));
    EXPECT_EQ(a.cellRect(34), (PixelRect{7 * 48, 3 * 64, 48, 64}));  // the red bamboo five
    EXPECT_EQ(a.cellRect(37), PixelRect{});

    const UvRect east = a.uvRect(T("we"));  // template 30: column 3 of the fourth row
    EXPECT_FLOAT_EQ(east.u0, 3.0f / 9);
    EXPECT_FLOAT_EQ(east.u1, 4.0f / 9);
    EXPECT_FLOAT_EQ(east.v0, 0.6f);
    EXPECT_FLOAT_EQ(east.v1, 0.8f);
    const UvRect none = a.uvRect(MahjongTileData::nullTile());
    EXPECT_EQ(none.u1 - none.u0, 0.0f);

    // Every kind's rectangle is one cell of the image and no two kinds share one.
    const int cell_h = kCell * 4 / 3;
    for (int i = 0; i < kTileFaceCount; ++i) {
        const UvRect ui = a.uvRect(templateTile(i));
        EXPECT_NEAR((ui.u1 - ui.u0) * a.image.width, kCell, 1e-3);
        EXPECT_NEAR((ui.v1 - ui.v0) * a.image.height, cell_h, 1e-3);
        EXPECT_GE(ui.u0, 0.0f);
        EXPECT_LE(ui.v1, 1.0f);
        for (int j = 0; j < i; ++j) {
            const UvRect uj = a.uvRect(templateTile(j));
            const bool apart = ui.u1 <= uj.u0 || uj.u1 <= ui.u0 || ui.v1 <= uj.v0 || uj.v1 <= ui.v0;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    }
}

TEST_F(Faces, EveryFaceAndPictureHasInk) {
    const int area = kCell * (kCell * 4 / 3);
    for (int i = 0; i < kTileFaceCount; ++i) {
        SCOPED_TRACE(templateTile(i).getShortName());
        EXPECT_GT(countInk(plain().image, plain().cellRect(i)).total, area / 20);
        EXPECT_GT(countInk(sheet().image, sheet().rect(i)).total, area / 20);
    }
    // The atlas leaves the face itself clear for the tile's material; the pictures are whole tiles.
    EXPECT_EQ(plain().image.pixel(1, 1)[3], 0);
    EXPECT_EQ(sheet().image.pixel(kCell / 2, 5)[3], 255);
}

TEST_F(Faces, CircleFiveHasItsCentreDotAndFourDoesNot) {
    const auto centre = [&](const char* name) {
        const PixelRect r = plain().cellRect(templateIndex(T(name)));
        return inkAt(plain().image, r.x + r.w / 2, r.y + r.h / 2);
    };
    EXPECT_EQ(centre("c5"), Ink::red);
    EXPECT_EQ(centre("c1"), Ink::red);
    EXPECT_EQ(centre("c4"), Ink::none);
    EXPECT_EQ(centre("c8"), Ink::none);
}

TEST_F(Faces, FacesCarryTheirColours) {
    struct Case {
        const char* name;
        double red, green, blue, dark;  // least share of each ink
    };
    const Case cases[] = {
        {"dr", 0.8, 0, 0, 0},   {"dg", 0, 0.8, 0, 0},     {"dw", 0, 0, 0.8, 0},
        {"m5", 0.5, 0, 0, 0.1}, {"we", 0, 0, 0, 0.8},     {"c8", 0, 0, 0.8, 0},
        {"b6", 0, 0.3, 0.3, 0}, {"c9", 0.2, 0.2, 0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int t = templateIndex(T(c.name));
        const InkCount n = countInk(plain().image, plain().cellRect(t));
        ASSERT_GT(n.total, 0);
        EXPECT_GE(static_cast<double>(n.red) / n.total, c.red);
        EXPECT_GE(static_cast<double>(n.green) / n.total, c.green);
        EXPECT_GE(static_cast<double>(n.blue) / n.total, c.blue);
        EXPECT_GE(static_cast<double>(n.dark) / n.total, c.dark);
    }
    // The sheet follows its own order: green dragon, white dragon, red dragon at 27 .. 29.
    const InkCount g = countInk(sheet().image, sheet().rect(27));
    const InkCount w = countInk(sheet().image, sheet().rect(28));
    const InkCount r = countInk(sheet().image, sheet().rect(29));
    EXPECT_GT(g.green, 4 * g.red);
    EXPECT_GT(w.blue, 4 * (w.red + w.green));
    EXPECT_GT(r.red, 4 * r.green);
}

// Each red five has a face of its own after the 34, in each image's suit order, drawn in
// red where the plain five has its blues and greens.
TEST_F(Faces, RedFivesHaveRedFacesOfTheirOwn) {
    for (const char* name : {"b0", "c0", "m0"}) {
        SCOPED_TRACE(name);
        const MahjongTileData red = T(name);
        EXPECT_EQ(templateTile(templateIndex(red)).getShortName(), name);
        EXPECT_EQ(sheetTile(sheetIndex(red)).getShortName(), name);
        EXPECT_GE(templateIndex(red), kTileFaceCount);
        EXPECT_GE(sheetIndex(red), kTileFaceCount);
        EXPECT_EQ(SpriteHand::stringToIndex(name), sheetIndex(red));
        const InkCount face = countInk(plain().image, plain().cellRect(templateIndex(red)));
        const InkCount five = countInk(plain().image, plain().cellRect(templateIndex(red.plain())));
        ASSERT_GT(face.total, 0);
        EXPECT_GT(face.red, 4 * (face.green + face.blue));
        EXPECT_GT(face.red, five.red);
        const InkCount pic = countInk(sheet().image, sheet().rect(sheetIndex(red)));
        EXPECT_GT(pic.red, 4 * (pic.green + pic.blue));
    }
}

TEST_F(Faces, EnglishMarksEverySuitedAndWindFace) {
    for (int i = 0; i < kTileFaceCount; ++i) {
        const MahjongTileData kind = templateTile(i);
        SCOPED_TRACE(kind.getShortName());
        const bool marked = kind.suit != TileSuit::dragon;
        EXPECT_EQ(sameCell(plain().image, english().image, plain().cellRect(i)), !marked);
        // The mark sits in the upper-left corner, which the plain faces leave clear
        // (the pips give way to it on the English ones).
        if (!marked || kind == T("c1")) continue;
        const PixelRect cell = english().cellRect(i);
        const PixelRect corner{cell.x, cell.y, cell.w / 4, cell.h / 5};
        EXPECT_GT(countInk(english().image, corner).total, 0);
        if (kind.suit == TileSuit::man || kind.suit == TileSuit::wind) {
            EXPECT_EQ(countInk(plain().image, corner).total, 0);
        }
    }
}

// Separate shapes in a cell of the atlas: ink (holes in a shape count as the shape)
// grown by `grow` pixels, then counted in 4-connected pieces. Two pips closer than
// about 2 * grow pixels count as one.
int shapesIn(const Image& img, const PixelRect& r, int grow) {
    enum : uint8_t { kBack, kInk, kOutside, kSeen };
    std::vector<uint8_t> m(static_cast<size_t>(r.w) * r.h, kBack);
    auto at = [&](int x, int y) -> uint8_t& { return m[static_cast<size_t>(y) * r.w + x]; };
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (img.pixel(r.x + x, r.y + y)[3] >= 100)
                for (int dy = -grow; dy <= grow; ++dy)
                    for (int dx = -grow; dx <= grow; ++dx)
                        if (x + dx >= 0 && x + dx < r.w && y + dy >= 0 && y + dy < r.h)
                            at(x + dx, y + dy) = kInk;
    auto flood = [&](int x0, int y0, uint8_t from, uint8_t to) {
        std::vector<std::pair<int, int>> todo{{x0, y0}};
        at(x0, y0) = to;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                if (nx < 0 || ny < 0 || nx >= r.w || ny >= r.h || at(nx, ny) != from) continue;
                at(nx, ny) = to;
                todo.push_back({nx, ny});
            }
        }
    };
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if ((x == 0 || y == 0 || x == r.w - 1 || y == r.h - 1) && at(x, y) == kBack)
                flood(x, y, kBack, kOutside);
    for (uint8_t& v : m)
        if (v == kBack) v = kInk;  // a hole inside a pip
    int n = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x)
            if (at(x, y) == kInk) {
                ++n;
                flood(x, y, kInk, kSeen);
            }
    return n;
}

TEST(FacePips, CountsStayApartAtPhoneSizes) {
    // A hand tile on a phone is about 34 pixels wide: every pip stands alone there, and
    // one size up there is ivory of more than two pixels between any two.
    struct Size {
        int cell, grow;
    };
    for (const Size size : {Size{34, 0}, Size{48, 1}}) {
        for (const bool english : {false, true}) {
            const TileFaceAtlas a = makeTileFaceAtlas(size.cell, english);
            for (const TileSuit suit : {TileSuit::bamboo, TileSuit::circle}) {
                for (int n = 2; n <= 9; ++n) {
                    const MahjongTileData kind(static_cast<TileValue>(n), suit);
                    SCOPED_TRACE(kind.getShortName() + " at " + std::to_string(size.cell) +
                                 (english ? " with its number" : ""));
                    const int shapes =
                        shapesIn(a.image, a.cellRect(templateIndex(kind)), size.grow);
                    EXPECT_EQ(shapes, n + (english ? 1 : 0));
                }
            }
        }
    }
}

TEST_F(Faces, MissingFontsLogAndFallBackToShapes) {
    engine::LogCapture log;
    const FaceFonts missing{"/nonexistent/characters.ttf", "/nonexistent/latin.ttf"};
    const TileFaceAtlas a = makeTileFaceAtlas(kCell, true, missing);
    EXPECT_EQ(log.count("cannot read the font"), 2u);
    EXPECT_TRUE(log.contains("/nonexistent/characters.ttf"));
    const int area = kCell * (kCell * 4 / 3);
    for (int i = 0; i < kTileFaceCount; ++i) {
        const MahjongTileData kind = templateTile(i);
        SCOPED_TRACE(kind.getShortName());
        EXPECT_GT(countInk(a.image, a.cellRect(i)).total, area / 40);
        const bool lettered = kind.suit == TileSuit::man || kind.suit == TileSuit::wind ||
                              kind.val == TileValue::green || kind.val == TileValue::red;
        if (!lettered) {
            EXPECT_TRUE(sameCell(a.image, plain().image, a.cellRect(i)));
        }
    }
    // Red stays red without its character.
    const InkCount r = countInk(a.image, a.cellRect(templateIndex(T("dr"))));
    EXPECT_GT(r.red, r.total * 8 / 10);

    // A file that is there but is not a font is refused the same way.
    log.clear();
    const FaceFonts not_fonts{std::string(RIICHI_SOURCE_DIR) + "/CMakeLists.txt", ""};
    const TilePictureSheet s = makeTilePictureSheet(16, false, not_fonts);
    EXPECT_EQ(log.count("is not a usable font"), 1u);
    EXPECT_EQ(s.image.width, 9 * 16);
}

TEST(AssetPath, EnvironmentFirstThenSourceTree) {
    const char* old = std::getenv("RIICHI_ASSETS");
    const std::string saved = old != nullptr ? old : "";
    setenv("RIICHI_ASSETS", "/opt/game/assets", 1);
    EXPECT_EQ(assetPath("fonts/DejaVuSans.ttf"), "/opt/game/assets/fonts/DejaVuSans.ttf");
    unsetenv("RIICHI_ASSETS");
    EXPECT_EQ(assetPath("fonts/DejaVuSans.ttf"),
              std::string(RIICHI_SOURCE_DIR) + "/assets/fonts/DejaVuSans.ttf");
    const FaceFonts f = FaceFonts::committed();
    EXPECT_TRUE(std::filesystem::exists(f.characters));
    EXPECT_TRUE(std::filesystem::exists(f.latin));
    if (old != nullptr) setenv("RIICHI_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace riichi
