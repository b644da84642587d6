#pragma once
// The tile faces, drawn by our own code from simple shapes and the two committed
// fonts: an atlas for the 3D tiles (faces on a transparent background, which the
// shader lays on the ivory face) and the sheet of flat tile pictures that the UI's
// tile-picture rows show. Everything runs on the CPU, without a window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tiles/tile_data.hpp"

namespace riichi {

/// Number of tile kinds with a face.
inline constexpr int kTileFaceCount = 34;
/// The red fives' faces follow the 34 (index 34 on): bamboo, circle, man in the atlas,
/// bamboo, man, circle in the picture sheet, as each orders its suits.
inline constexpr int kRedFaceCount = 3;

/// An RGBA8 image, rows top to bottom, colours not premultiplied.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    const uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    }
};

/// A rectangle in pixels, (x, y) its upper-left corner.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

/// A rectangle in texture coordinates (0 .. 1, v growing downwards like the rows).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

/// Where each face lies in an image built of equal cells, nine to a row.
struct FaceGrid {
    int cell_w = 0;
    int cell_h = 0;
    static constexpr int kColumns = 9;
    static constexpr int kRows = 5;

    PixelRect cell(int index) const;
    UvRect uv(int index, int image_w, int image_h) const;
};

/// The 34 faces in the deck's template order: bamboo 1 .. 9, circle 1 .. 9,
/// man 1 .. 9, white, green, red, east, south, west, north.
struct TileFaceAtlas {
    Image image;
    FaceGrid grid;

    /// The cell of template index 0 .. 33; an empty rectangle outside that range.
    PixelRect cellRect(int template_index) const;
    /// The UV rectangle of a tile kind's face; all zero for a tile that is not one of the 34.
    UvRect uvRect(const MahjongTileData& kind) const;
};

/// The flat pictures in the picture sheet's order: bamboo 1 .. 9, man 1 .. 9,
/// circle 1 .. 9, green, white, red dragon, east, south, west, north. Each picture
/// is a whole tile (ivory body, edge and face).
struct TilePictureSheet {
    Image image;
    FaceGrid grid;

    PixelRect rect(int sheet_index) const;
    UvRect uv(int sheet_index) const;
};

/// Template index (0 .. 33, 34 .. 36 for a red five) of a tile kind; -1 for a tile that
/// is not one of the 34.
int templateIndex(const MahjongTileData& kind);
/// The tile kind at a template index (a red five at 34 .. 36); the null tile outside.
MahjongTileData templateTile(int template_index);
/// Picture-sheet index (0 .. 33, 34 .. 36 for a red five) of a tile kind; -1 for a tile
/// that is not one of the 34.
int sheetIndex(const MahjongTileData& kind);
/// The tile kind at a picture-sheet index (a red five at 34 .. 36); the null tile outside.
MahjongTileData sheetTile(int sheet_index);

/// Full path of a file under the asset folder: under $RIICHI_ASSETS when that is
/// set, else under the source tree's assets/.
std::string assetPath(const std::string& relative);

/// The fonts the faces are drawn with. A font that cannot be read is logged once
/// per drawing and its marks are left out (the shapes are still drawn).
struct FaceFonts {
    std::string characters;  // the CJK subset: numerals, 萬, winds, dragons
    std::string latin;       // the corner marks of the English faces

    /// The committed fonts under assetPath("fonts/...").
    static FaceFonts committed();
};

/// Cell width cell_px (at least 8), height cell_px * 4 / 3. With `english`, the man
/// and wind faces carry a small Latin index as well.
TileFaceAtlas makeTileFaceAtlas(int cell_px, bool english,
                                const FaceFonts& fonts = FaceFonts::committed());

/// Pictures cell_px wide (at least 8) and cell_px * 4 / 3 high.
TilePictureSheet makeTilePictureSheet(int cell_px, bool english,
                                      const FaceFonts& fonts = FaceFonts::committed());

/// Writes an image as PNG; false (and one log line) when it cannot.
bool writePng(const Image& image, const std::string& path);

}  // namespace riichi
