#include "presentation/tile_faces.hpp"

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "engine/log.hpp"

namespace riichi {

// ---- indices ------------------------------------------------------------------------

PixelRect FaceGrid::cell(int index) const {
    if (index < 0 || index >= kTileFaceCount + kRedFaceCount) return {};
    return {(index % kColumns) * cell_w, (index / kColumns) * cell_h, cell_w, cell_h};
}

UvRect FaceGrid::uv(int index, int image_w, int image_h) const {
    const PixelRect r = cell(index);
    if (r.w == 0 || image_w <= 0 || image_h <= 0) return {};
    const auto fw = static_cast<float>(image_w);
    const auto fh = static_cast<float>(image_h);
    return {static_cast<float>(r.x) / fw, static_cast<float>(r.y) / fh,
            static_cast<float>(r.x + r.w) / fw, static_cast<float>(r.y + r.h) / fh};
}

PixelRect TileFaceAtlas::cellRect(int template_index) const {
    return grid.cell(template_index);
}

UvRect TileFaceAtlas::uvRect(const MahjongTileData& kind) const {
    return grid.uv(templateIndex(kind), image.width, image.height);
}

PixelRect TilePictureSheet::rect(int sheet_index) const {
    return grid.cell(sheet_index);
}

UvRect TilePictureSheet::uv(int sheet_index) const {
    return grid.uv(sheet_index, image.width, image.height);
}

namespace {
// A red five's place after the 34, by its suit's place in `order` ("bcm" or "bmc").
int redIndex(const MahjongTileData& kind, std::string_view order) {
    const char s = suitName(kind.suit)[0];
    return kTileFaceCount + static_cast<int>(order.find(s));
}
MahjongTileData redFive(int index, std::string_view order) {
    MahjongTileData t = MahjongTileData(std::string{order[static_cast<size_t>(index)], '5'});
    t.red_five = true;
    return t;
}
bool isRedFive(const MahjongTileData& kind) {
    return kind.red_five && kind.val == TileValue::five && kind.realKind() >= 0;
}
}  // namespace

int templateIndex(const MahjongTileData& kind) {
    const int32_t k = kind.realKind();
    if (k < 0) return -1;
    if (isRedFive(kind)) return redIndex(kind, "bcm");
    if (k < 27) return k;
    // The integer form puts the winds before the dragons; the templates do the reverse.
    return k <= 30 ? k + 3 : k - 4;
}

MahjongTileData templateTile(int template_index) {
    if (template_index >= kTileFaceCount && template_index < kTileFaceCount + kRedFaceCount)
        return redFive(template_index - kTileFaceCount, "bcm");
    if (template_index < 0 || template_index >= kTileFaceCount) return MahjongTileData::nullTile();
    if (template_index < 27) return MahjongTileData::fromInt(template_index);
    if (template_index < 30) return MahjongTileData::fromInt(template_index + 4);
    return MahjongTileData::fromInt(template_index - 3);
}

int sheetIndex(const MahjongTileData& kind) {
    const int32_t k = kind.realKind();
    if (k < 0) return -1;
    if (isRedFive(kind)) return redIndex(kind, "bmc");
    switch (kind.suit) {
        case TileSuit::bamboo:
            return kind.value() - 1;
        case TileSuit::man:
            return 9 + kind.value() - 1;
        case TileSuit::circle:
            return 18 + kind.value() - 1;
        case TileSuit::wind:
            return 30 + kind.value() - static_cast<int>(TileValue::east);
        case TileSuit::dragon:
            if (kind.val == TileValue::green) return 27;
            return kind.val == TileValue::white ? 28 : 29;
        default:
            return -1;
    }
}

MahjongTileData sheetTile(int sheet_index) {
    if (sheet_index >= kTileFaceCount && sheet_index < kTileFaceCount + kRedFaceCount)
        return redFive(sheet_index - kTileFaceCount, "bmc");
    if (sheet_index < 0 || sheet_index >= kTileFaceCount) return MahjongTileData::nullTile();
    for (int t = 0; t < kTileFaceCount; ++t) {
        const MahjongTileData kind = templateTile(t);
        if (sheetIndex(kind) == sheet_index) return kind;
    }
    return MahjongTileData::nullTile();
}

std::string assetPath(const std::string& relative) {
    const char* env = std::getenv("RIICHI_ASSETS");
    std::string root;
    if (env != nullptr && env[0] != '\0') {
        root = env;
    } else {
#ifdef RIICHI_ASSET_DIR
        root = RIICHI_ASSET_DIR;
#else
        root = "assets";
#endif
    }
    if (!root.empty() && root.back() != '/') root += '/';
    return root + relative;
}

FaceFonts FaceFonts::committed() {
    return {assetPath("fonts/WenQuanYiMicroHei-Tiles.ttf"), assetPath("fonts/DejaVuSans.ttf")};
}

bool writePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        engine::warnLog("Tile faces: no image to write to ", path);
        return false;
    }
    stbi_flip_vertically_on_write(0);
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                       image.width * 4) == 0) {
        engine::warnLog("Tile faces: could not write ", path);
        return false;
    }
    return true;
}

// ---- drawing --------------------------------------------------------------------------

namespace {

struct Color {
    float r, g, b;
};

constexpr Color rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f};
}

constexpr Color kInk = rgb(24, 30, 62);
constexpr Color kRed = rgb(196, 30, 40);
constexpr Color kGreen = rgb(18, 120, 70);
constexpr Color kDarkGreen = rgb(10, 80, 48);
constexpr Color kBlue = rgb(30, 70, 160);
constexpr Color kIvory = rgb(248, 244, 231);
constexpr Color kTileEdge = rgb(196, 184, 152);
constexpr Color kTileBack = rgb(40, 110, 90);

struct V2 {
    float x, y;
};

V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
float dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float len(V2 a) {
    return std::sqrt(dot(a, a));
}
V2 rotate(V2 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
constexpr float degrees(float d) {
    return d * 3.14159265f / 180.0f;
}

// Signed distances (negative inside), in design units.
float sdCircle(V2 p, V2 c, float r) {
    return len(p - c) - r;
}
float sdBox(V2 p, V2 c, V2 half, float radius) {
    const float qx = std::fabs(p.x - c.x) - half.x + radius;
    const float qy = std::fabs(p.y - c.y) - half.y + radius;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}
float sdSegment(V2 p, V2 a, V2 b, float r) {
    const V2 pa = p - a, ba = b - a;
    const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// Close to the true distance near the outline, which is all the edge smoothing needs.
float sdEllipse(V2 p, V2 c, V2 radii, float angle) {
    const V2 q = rotate(p - c, -angle);
    const float k0 = len({q.x / radii.x, q.y / radii.y});
    const float k1 = len({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
    if (k1 == 0.0f) return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

// The picture being drawn, premultiplied, in floats so that layers add up cleanly.
class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}

    int width() const { return w_; }
    int height() const { return h_; }

    void over(int x, int y, Color c, float a) {
        float* d = at(x, y);
        const float k = 1.0f - a;
        d[0] = c.r * a + d[0] * k;
        d[1] = c.g * a + d[1] * k;
        d[2] = c.b * a + d[2] * k;
        d[3] = a + d[3] * k;
    }
    void erase(int x, int y, float a) {
        float* d = at(x, y);
        for (int i = 0; i < 4; ++i) d[i] *= 1.0f - a;
    }
    // Lays `top` over this picture.
    void composite(const Canvas& top) {
        for (size_t i = 0; i < px_.size(); i += 4) {
            const float k = 1.0f - top.px_[i + 3];
            for (size_t j = 0; j < 4; ++j) px_[i + j] = top.px_[i + j] + px_[i + j] * k;
        }
    }
    // A red five's face: every mark of the cell in red, darker where the mark was dark.
    void tintRed(const PixelRect& cell) {
        for (int y = cell.y; y < cell.y + cell.h && y < h_; ++y)
            for (int x = cell.x; x < cell.x + cell.w && x < w_; ++x) {
                float* d = at(x, y);
                const float a = d[3];
                if (a <= 0.0f) continue;
                const float lum = (0.3f * d[0] + 0.59f * d[1] + 0.11f * d[2]) / a;
                const float k = a * (0.75f + 0.25f * std::clamp(lum, 0.0f, 1.0f));
                d[0] = 0.84f * k;
                d[1] = 0.10f * k;
                d[2] = 0.12f * k;
            }
    }
    Image toImage() const {
        Image img{w_, h_, std::vector<uint8_t>(px_.size())};
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        for (size_t i = 0; i < px_.size(); i += 4) {
            const float a = px_[i + 3];
            const float inv = a > 0.0f ? 1.0f / a : 0.0f;
            img.rgba[i] = byte(px_[i] * inv);
            img.rgba[i + 1] = byte(px_[i + 1] * inv);
            img.rgba[i + 2] = byte(px_[i + 2] * inv);
            img.rgba[i + 3] = byte(a);
        }
        return img;
    }

  private:
    float* at(int x, int y) {
        return px_.data() + (static_cast<size_t>(y) * static_cast<size_t>(w_) + x) * 4;
    }
    int w_, h_;
    std::vector<float> px_;
};

// Every face is laid out on a 60 x 80 design grid; a painter maps it into one cell
// and keeps each shape inside that cell.
class Painter {
  public:
    static constexpr float kW = 60.0f, kH = 80.0f;

    // `zoom` below 1 shrinks the face about the cell's centre (the flat pictures
    // leave room for the tile's edge); `lift` moves it up by that many design units.
    Painter(Canvas& canvas, PixelRect cell, float zoom = 1.0f, float lift = 0.0f)
        : canvas_(canvas), cell_(cell) {
        scale_ = std::min(static_cast<float>(cell.w) / kW, static_cast<float>(cell.h) / kH) * zoom;
        ox_ = static_cast<float>(cell.x) + (static_cast<float>(cell.w) - kW * scale_) / 2;
        oy_ = static_cast<float>(cell.y) + (static_cast<float>(cell.h) - kH * scale_) / 2 -
              lift * scale_ / zoom;
    }
    // The same cell with the face shrunk by `factor` towards the design point `anchor`
    // (the English faces make room for their number this way).
    Painter(const Painter& base, float factor, V2 anchor) : Painter(base) {
        scale_ = base.scale_ * factor;
        ox_ = base.pixelX(anchor.x) - anchor.x * scale_;
        oy_ = base.pixelY(anchor.y) - anchor.y * scale_;
    }

    float scale() const { return scale_; }
    float pixelX(float x) const { return ox_ + x * scale_; }
    float pixelY(float y) const { return oy_ + y * scale_; }
    const PixelRect& cell() const { return cell_; }

    // Fills where sdf < 0 inside the design box (x0, y0) .. (x1, y1); erases
    // instead when `color` is null.
    template <class Sdf>
    void shape(float x0, float y0, float x1, float y1, const Color* color, Sdf&& sdf) {
        const int px0 = std::max(cell_.x, static_cast<int>(std::floor(pixelX(x0))) - 1);
        const int py0 = std::max(cell_.y, static_cast<int>(std::floor(pixelY(y0))) - 1);
        const int px1 = std::min(cell_.x + cell_.w, static_cast<int>(std::ceil(pixelX(x1))) + 1);
        const int py1 = std::min(cell_.y + cell_.h, static_cast<int>(std::ceil(pixelY(y1))) + 1);
        for (int py = py0; py < py1; ++py) {
            for (int px = px0; px < px1; ++px) {
                const V2 p{(static_cast<float>(px) + 0.5f - ox_) / scale_,
                           (static_cast<float>(py) + 0.5f - oy_) / scale_};
                const float cover = std::clamp(0.5f - sdf(p) * scale_, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                if (color != nullptr)
                    canvas_.over(px, py, *color, cover);
                else
                    canvas_.erase(px, py, cover);
            }
        }
    }
    template <class Sdf>
    void fill(float x0, float y0, float x1, float y1, Color c, Sdf&& sdf) {
        shape(x0, y0, x1, y1, &c, std::forward<Sdf>(sdf));
    }
    template <class Sdf>
    void cut(float x0, float y0, float x1, float y1, Sdf&& sdf) {
        shape(x0, y0, x1, y1, nullptr, std::forward<Sdf>(sdf));
    }

    void disc(V2 c, float r, Color col) {
        fill(c.x - r, c.y - r, c.x + r, c.y + r, col, [=](V2 p) { return sdCircle(p, c, r); });
    }
    void hole(V2 c, float r) {
        cut(c.x - r, c.y - r, c.x + r, c.y + r, [=](V2 p) { return sdCircle(p, c, r); });
    }
    void ring(V2 c, float r, float half_width, Color col) {
        const float o = r + half_width;
        fill(c.x - o, c.y - o, c.x + o, c.y + o, col,
             [=](V2 p) { return std::fabs(sdCircle(p, c, r)) - half_width; });
    }
    void line(V2 a, V2 b, float r, Color col) {
        fill(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
             std::max(a.y, b.y) + r, col, [=](V2 p) { return sdSegment(p, a, b, r); });
    }
    void box(V2 c, V2 half, float radius, Color col) {
        fill(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y, col,
             [=](V2 p) { return sdBox(p, c, half, radius); });
    }
    void frame(V2 c, V2 half, float radius, float half_width, Color col) {
        const float o = half_width;
        fill(c.x - half.x - o, c.y - half.y - o, c.x + half.x + o, c.y + half.y + o, col,
             [=](V2 p) { return std::fabs(sdBox(p, c, half, radius)) - half_width; });
    }
    void ellipse(V2 c, V2 radii, float angle, Color col) {
        const float o = std::max(radii.x, radii.y);
        fill(c.x - o, c.y - o, c.x + o, c.y + o, col,
             [=](V2 p) { return sdEllipse(p, c, radii, angle); });
    }
    // A convex polygon, corners in either winding order.
    void polygon(std::initializer_list<V2> corners, Color col) {
        std::vector<V2> pts(corners);
        float area = 0, x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            const V2 a = pts[i], b = pts[(i + 1) % pts.size()];
            area += a.x * b.y - b.x * a.y;
            x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
            x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
        }
        const float sign = area > 0 ? 1.0f : -1.0f;
        fill(x0, y0, x1, y1, col, [&](V2 p) {
            float d = -1e9f;
            for (size_t i = 0; i < pts.size(); ++i) {
                const V2 a = pts[i], b = pts[(i + 1) % pts.size()];
                const V2 e = b - a;
                // Outward distance to the edge's line; the largest one bounds the inside.
                const float cross = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) * -sign;
                d = std::max(d, cross / len(e));
            }
            return d;
        });
    }

    // Adds a coverage mask given in pixels at 4 x 4 samples per pixel, its sample
    // (0, 0) at canvas sample (sx, sy).
    void mask(const std::vector<float>& m, int mw, int mh, int sx, int sy, Color col) {
        constexpr int kSs = 4;
        auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
        const int px0 = std::max(cell_.x, floorDiv(sx, kSs));
        const int py0 = std::max(cell_.y, floorDiv(sy, kSs));
        const int px1 = std::min(cell_.x + cell_.w, floorDiv(sx + mw + kSs - 1, kSs));
        const int py1 = std::min(cell_.y + cell_.h, floorDiv(sy + mh + kSs - 1, kSs));
        for (int py = py0; py < py1; ++py) {
            for (int px = px0; px < px1; ++px) {
                float sum = 0;
                for (int j = 0; j < kSs; ++j) {
                    const int my = py * kSs + j - sy;
                    if (my < 0 || my >= mh) continue;
                    for (int i = 0; i < kSs; ++i) {
                        const int mx = px * kSs + i - sx;
                        if (mx >= 0 && mx < mw) sum += m[static_cast<size_t>(my) * mw + mx];
                    }
                }
                const float cover = sum / (kSs * kSs);
                if (cover > 0.0f) canvas_.over(px, py, col, std::min(cover, 1.0f));
            }
        }
    }

  private:
    Canvas& canvas_;
    PixelRect cell_;
    float scale_ = 1, ox_ = 0, oy_ = 0;
};

uint32_t bigEndian(const std::vector<unsigned char>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<size_t>(i)];
    return v;
}

// stb_truetype trusts its input, so a file that is not a font must be turned away
// before it is parsed: a TrueType or OpenType header whose table directory, and
// the tables it lists, lie inside the file, with the tables drawing needs.
bool looksLikeFont(const std::vector<unsigned char>& d) {
    if (d.size() < 12) return false;
    const uint32_t tag = bigEndian(d, 0, 4);
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4f54544fu /* OTTO */)
        return false;
    const size_t tables = bigEndian(d, 4, 2);
    if (12 + 16 * tables > d.size()) return false;
    int needed = 0;
    for (size_t t = 0; t < tables; ++t) {
        const size_t entry = 12 + 16 * t;
        const uint64_t offset = bigEndian(d, entry + 8, 4);
        const uint64_t length = bigEndian(d, entry + 12, 4);
        if (offset + length > d.size()) return false;
        const uint32_t name = bigEndian(d, entry, 4);
        for (const uint32_t want : {0x636d6170u /* cmap */, 0x68656164u /* head */,
                                    0x68686561u /* hhea */, 0x686d7478u /* hmtx */})
            needed += name == want;
    }
    return needed == 4;
}

class Font {
  public:
    explicit Font(const std::string& path) {
        if (path.empty()) return;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::warnLog("Tile faces: cannot read the font ", path,
                            "; its marks are left off the faces");
            return;
        }
        data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!looksLikeFont(data_) || stbtt_InitFont(&info_, data_.data(), 0) == 0) {
            engine::warnLog("Tile faces: ", path,
                            " is not a usable font; its marks are left off the faces");
            data_.clear();
            return;
        }
        ok_ = true;
    }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool ok() const { return ok_; }
    bool has(int codepoint) const { return ok_ && stbtt_FindGlyphIndex(&info_, codepoint) != 0; }

    // Draws one character with an em of `em` design units, its outline centred in
    // the design box and shrunk to fit it; `bold` thickens the strokes by that many
    // design units. False when the character is not in the font.
    bool draw(Painter& pt, int codepoint, V2 box0, V2 box1, float em, float bold, Color col) const {
        if (!has(codepoint)) return false;
        constexpr int kSs = 4;
        int gx0 = 0, gy0 = 0, gx1 = 0, gy1 = 0;
        if (stbtt_GetCodepointBox(&info_, codepoint, &gx0, &gy0, &gx1, &gy1) == 0) return false;
        // Font units to canvas samples.
        float sc = stbtt_ScaleForMappingEmToPixels(&info_, em * pt.scale() * kSs);
        const float box_w = (box1.x - box0.x) * pt.scale() * kSs;
        const float box_h = (box1.y - box0.y) * pt.scale() * kSs;
        const float pad = 2 * bold * pt.scale() * kSs;
        const float gw = static_cast<float>(gx1 - gx0) * sc + pad;
        const float gh = static_cast<float>(gy1 - gy0) * sc + pad;
        if (gw <= 0 || gh <= 0) return false;
        sc *= std::min({1.0f, box_w / gw, box_h / gh});
        // Where the glyph's origin lands, in canvas samples.
        const float left = pt.pixelX(box0.x) * kSs +
                           (box_w - static_cast<float>(gx1 - gx0) * sc) / 2 -
                           static_cast<float>(gx0) * sc;
        const float top = pt.pixelY(box0.y) * kSs +
                          (box_h - static_cast<float>(gy1 - gy0) * sc) / 2 +
                          static_cast<float>(gy1) * sc;
        const float fl = std::floor(left), ft = std::floor(top);
        int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&info_, codepoint, sc, sc, left - fl, top - ft, &ix0,
                                            &iy0, &ix1, &iy1);
        const int bw = ix1 - ix0, bh = iy1 - iy0;
        if (bw <= 0 || bh <= 0) return false;
        std::vector<unsigned char> bits(static_cast<size_t>(bw) * bh);
        stbtt_MakeCodepointBitmapSubpixel(&info_, bits.data(), bw, bh, bw, sc, sc, left - fl,
                                          top - ft, codepoint);

        // Thicken by taking the largest coverage within a disc of the bold radius.
        const int r = static_cast<int>(std::lround(bold * pt.scale() * kSs));
        const int mw = bw + 2 * r, mh = bh + 2 * r;
        std::vector<float> m(static_cast<size_t>(mw) * mh, 0.0f);
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
                m[static_cast<size_t>(y + r) * mw + x + r] =
                    static_cast<float>(bits[static_cast<size_t>(y) * bw + x]) / 255.0f;
        if (r > 0) {
            std::vector<float> out(m.size(), 0.0f);
            for (int dy = -r; dy <= r; ++dy) {
                const int span = static_cast<int>(std::sqrt(static_cast<float>(r * r - dy * dy)));
                for (int y = std::max(0, -dy); y < mh && y + dy < mh; ++y) {
                    const float* src = &m[static_cast<size_t>(y + dy) * mw];
                    float* dst = &out[static_cast<size_t>(y) * mw];
                    for (int x = 0; x < mw; ++x) {
                        float best = dst[x];
                        for (int dx = std::max(-span, -x); dx <= span && x + dx < mw; ++dx)
                            best = std::max(best, src[x + dx]);
                        dst[x] = best;
                    }
                }
            }
            m.swap(out);
        }
        pt.mask(m, mw, mh, static_cast<int>(fl) + ix0 - r, static_cast<int>(ft) + iy0 - r, col);
        return true;
    }

  private:
    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

struct Fonts {
    explicit Fonts(const FaceFonts& paths) : characters(paths.characters), latin(paths.latin) {}
    Font characters;
    Font latin;
};

// ---- circles -------------------------------------------------------------------------

// A dot: a coloured ring around a coloured centre, bold enough to stay a ring when
// the tile is small.
void dot(Painter& pt, V2 c, float r, Color col) {
    pt.disc(c, r, col);
    pt.hole(c, r * 0.68f);
    pt.disc(c, r * 0.42f, col);
}

// The standard arrangements, spaced so that at least about five design units of
// ivory lie between neighbouring dots: a hand tile is about 34 pixels wide on a
// phone, and the dots must not run together there.
void circleFace(Painter& pt, int n) {
    struct D {
        float x, y;
        Color c;
    };
    auto dots = [&](std::initializer_list<D> ds, float r) {
        for (const D& d : ds) dot(pt, {d.x, d.y}, r, d.c);
    };
    switch (n) {
        case 1: {
            const V2 c{30, 40};
            pt.disc(c, 23, kGreen);
            pt.hole(c, 20.5f);
            pt.disc(c, 18.5f, kBlue);
            pt.hole(c, 16.5f);
            for (int i = 0; i < 12; ++i) {
                const float a = degrees(30.0f * static_cast<float>(i));
                pt.disc({c.x + 14.0f * std::cos(a), c.y + 14.0f * std::sin(a)}, 1.6f, kGreen);
            }
            pt.disc(c, 10.5f, kRed);
            pt.hole(c, 7.5f);
            pt.disc(c, 5.0f, kRed);
            pt.hole(c, 1.8f);
            pt.disc(c, 1.1f, kRed);
            break;
        }
        case 2:
            dots({{30, 20, kGreen}, {30, 60, kBlue}}, 13);
            break;
        case 3:
            dots({{14, 15, kBlue}, {30, 40, kRed}, {46, 65, kGreen}}, 10.5f);
            break;
        case 4:
            dots({{16, 21, kBlue}, {44, 21, kGreen}, {16, 59, kGreen}, {44, 59, kBlue}}, 10.5f);
            break;
        case 5:
            dots({{15, 16, kBlue},
                  {45, 16, kGreen},
                  {30, 40, kRed},
                  {15, 64, kGreen},
                  {45, 64, kBlue}},
                 9.5f);
            break;
        case 6:
            dots({{17, 13, kGreen},
                  {43, 13, kGreen},
                  {17, 44, kRed},
                  {43, 44, kRed},
                  {17, 67, kRed},
                  {43, 67, kRed}},
                 8.5f);
            break;
        case 7:
            dots({{12, 10, kGreen}, {30, 20, kGreen}, {48, 30, kGreen}}, 7);
            dots({{17, 49, kRed}, {43, 49, kRed}, {17, 70, kRed}, {43, 70, kRed}}, 8);
            break;
        case 8:
            for (int row = 0; row < 4; ++row)
                for (const float x : {17.0f, 43.0f})
                    dot(pt, {x, 10.0f + 20.0f * static_cast<float>(row)}, 7.3f, kBlue);
            break;
        default:
            for (int row = 0; row < 3; ++row) {
                const Color c = row == 0 ? kBlue : row == 1 ? kRed : kGreen;
                for (int col = 0; col < 3; ++col)
                    dot(pt, {10.5f + 19.5f * static_cast<float>(col), 15.0f + 25.0f * row}, 7, c);
            }
            break;
    }
}

// ---- bamboo --------------------------------------------------------------------------

// One stick centred on c, `length` long, tilted by `angle` from upright: a body
// with a joint in the middle and at both ends, and a pale stripe down its middle.
void stick(Painter& pt, V2 c, float length, float angle, Color col, float w = 4.5f) {
    // w: half the body's width
    const float h = length / 2;
    auto local = [=](V2 p) { return rotate(p - c, -angle); };
    const float o = h + w + 1;
    auto draw = [&](const Color* color, auto&& sdf) {
        pt.shape(c.x - o, c.y - o, c.x + o, c.y + o, color, [&](V2 p) { return sdf(local(p)); });
    };
    const Color dark{col.r * 0.6f, col.g * 0.6f, col.b * 0.6f};
    draw(&col, [=](V2 q) { return sdBox(q, {0, 0}, {w, h}, w * 0.8f); });
    // The pale stripe, broken at the joints.
    for (float s : {-1.0f, 1.0f}) {
        const float y0 = s * 2.2f, y1 = s * (h - 3.0f);
        draw(nullptr, [=](V2 q) {
            return sdSegment(q, {0, std::min(y0, y1)}, {0, std::max(y0, y1)}, 0.7f);
        });
    }
    // The joints stay inside the body's outline so that neighbours keep their gap.
    for (float y : {-h + 1.2f, 0.0f, h - 1.2f})
        draw(&dark, [=](V2 q) { return sdBox(q, {0, y}, {w, 1.1f}, 1.0f); });
}

// The one of bamboo: a small bird on a perch.
void bambooBird(Painter& pt) {
    // Tail feathers fanned behind the body.
    pt.line({26, 52}, {10, 70}, 3.2f, kBlue);
    pt.line({28, 54}, {20, 73}, 3.2f, kGreen);
    pt.line({31, 54}, {32, 74}, 3.2f, kRed);
    pt.disc({10, 70}, 3.6f, kRed);
    pt.disc({20, 73}, 3.4f, kBlue);
    pt.disc({32, 74}, 3.4f, kGreen);
    // Body, breast and wing.
    pt.ellipse({31, 40}, {12.5f, 17}, degrees(-28), kGreen);
    pt.ellipse({36, 42}, {6.5f, 12}, degrees(-28), kIvory);
    pt.ellipse({36, 42}, {5.2f, 10.6f}, degrees(-28), rgb(226, 90, 70));
    pt.ellipse({26, 41}, {7, 13.5f}, degrees(-20), kBlue);
    pt.ellipse({26, 41}, {4.5f, 10.5f}, degrees(-20), kDarkGreen);
    // Head with crest, eye and beak.
    pt.line({37, 16}, {33, 7}, 1.4f, kRed);
    pt.line({39, 15}, {39, 6}, 1.4f, kRed);
    pt.line({41, 16}, {45, 8}, 1.4f, kRed);
    pt.disc({39, 21}, 7.5f, kGreen);
    pt.polygon({{45, 18}, {53, 22}, {45, 25}}, kRed);
    pt.disc({41.5f, 19.5f}, 2.3f, kIvory);
    pt.disc({42, 19.5f}, 1.2f, kInk);
    // Legs on a perch.
    pt.line({33, 56}, {31, 64}, 1.1f, kRed);
    pt.line({38, 54}, {38, 64}, 1.1f, kRed);
    pt.line({22, 65.5f}, {50, 65.5f}, 1.7f, kDarkGreen);
}

// The standard arrangements, with the same clear spacing as the circles.
void bambooFace(Painter& pt, int n) {
    struct S {
        float x, y;
        Color c;
    };
    auto sticks = [&](std::initializer_list<S> ss, float length) {
        for (const S& s : ss) stick(pt, {s.x, s.y}, length, 0, s.c);
    };
    switch (n) {
        case 1:
            bambooBird(pt);
            break;
        case 2:
            sticks({{30, 21, kGreen}, {30, 59, kBlue}}, 30);
            break;
        case 3:
            sticks({{30, 21, kGreen}, {16, 59, kBlue}, {44, 59, kBlue}}, 30);
            break;
        case 4:
            sticks({{16, 21, kGreen}, {44, 21, kBlue}, {16, 59, kBlue}, {44, 59, kGreen}}, 30);
            break;
        case 5:
            sticks({{11, 21, kGreen}, {49, 21, kBlue}, {11, 59, kBlue}, {49, 59, kGreen}}, 30);
            sticks({{30, 40, kRed}}, 30);
            break;
        case 6:
            sticks({{13, 21, kGreen},
                    {30, 21, kGreen},
                    {47, 21, kGreen},
                    {13, 59, kBlue},
                    {30, 59, kBlue},
                    {47, 59, kBlue}},
                   30);
            break;
        case 7:
            sticks({{30, 12, kRed}}, 18);
            sticks({{13, 37, kGreen},
                    {30, 37, kGreen},
                    {47, 37, kGreen},
                    {13, 64, kBlue},
                    {30, 64, kBlue},
                    {47, 64, kBlue}},
                   20);
            break;
        case 8: {
            // Two rows of sticks leaning in pairs: an M above a W.
            const float tilt = degrees(6);
            const float xs[4] = {8.0f, 22.5f, 37.5f, 52.0f};
            for (int i = 0; i < 4; ++i) {
                const float sgn = i % 2 == 0 ? 1.0f : -1.0f;
                stick(pt, {xs[i], 21}, 28, sgn * tilt, kGreen, 3.6f);
                stick(pt, {xs[i], 59}, 28, -sgn * tilt, kBlue, 3.6f);
            }
            break;
        }
        default:
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    const Color c = col == 1 ? kRed : row == 1 ? kBlue : kGreen;
                    stick(pt, {13.0f + 17.0f * col, 14.0f + 26.0f * row}, 20, 0, c);
                }
            }
            break;
    }
}

// ---- characters, winds and dragons ------------------------------------------------

constexpr int kNumerals[9] = {0x4e00, 0x4e8c, 0x4e09, 0x56db, 0x4e94,
                              0x516d, 0x4e03, 0x516b, 0x4e5d};
constexpr int kMan = 0x842c;
constexpr int kWinds[4] = {0x6771, 0x5357, 0x897f, 0x5317};
constexpr int kChun = 0x4e2d;
constexpr int kHatsu = 0x767c;

// Small Latin index in the upper-left corner of an English face.
void cornerMark(Painter& pt, const Fonts& f, int codepoint, Color col) {
    f.latin.draw(pt, codepoint, {3, 2}, {14, 15}, 13, 0.25f, col);
}

void manFace(Painter& pt, const Fonts& f, int n, bool english) {
    const bool drawn = f.characters.draw(pt, kNumerals[n - 1], {8, 4}, {52, 34}, 30, 0.9f, kInk) &&
                       f.characters.draw(pt, kMan, {6, 34}, {54, 77}, 44, 0.8f, kRed);
    if (!drawn) {
        // Without the font: the count as dots above a red frame.
        for (int i = 0; i < n; ++i) {
            const int row = i / 3, col = i % 3;
            pt.disc(
                {18.0f + 12.0f * static_cast<float>(col), 9.0f + 10.0f * static_cast<float>(row)},
                3.6f, kInk);
        }
        pt.frame({30, 57}, {15, 14}, 2, 2, kRed);
        pt.line({30, 46}, {30, 68}, 2, kRed);
    }
    if (english) cornerMark(pt, f, '0' + n, kRed);
}

void windFace(Painter& pt, const Fonts& f, int w, bool english) {
    if (!f.characters.draw(pt, kWinds[w], {6, 10}, {54, 72}, 48, 0.9f, kInk)) {
        // Without the font: an arrow towards the wind, as on a map (east to the right).
        const float angle = degrees(90.0f * static_cast<float>(w) + 90.0f);
        auto at = [&](float x, float y) {
            const V2 r = rotate({x, y}, angle);
            return V2{30 + r.x, 40 + r.y};
        };
        pt.line(at(0, 16), at(0, -8), 3, kInk);
        pt.polygon({at(0, -20), at(10, -6), at(-10, -6)}, kInk);
    }
    if (english) cornerMark(pt, f, "ESWN"[w], kRed);
}

void dragonFace(Painter& pt, const Fonts& f, TileValue v) {
    switch (v) {
        case TileValue::white:
            pt.frame({30, 40}, {19, 28}, 3, 2.2f, kBlue);
            pt.frame({30, 40}, {14, 23}, 1.5f, 0.9f, kBlue);
            break;
        case TileValue::green:
            if (!f.characters.draw(pt, kHatsu, {5, 8}, {55, 74}, 50, 0.8f, kGreen)) {
                pt.disc({30, 40}, 18, kGreen);
                pt.hole({30, 40}, 9);
            }
            break;
        default:
            if (!f.characters.draw(pt, kChun, {5, 8}, {55, 74}, 54, 1.2f, kRed)) {
                pt.frame({30, 38}, {17, 10}, 2, 2.5f, kRed);
                pt.line({30, 14}, {30, 68}, 2.8f, kRed);
            }
            break;
    }
}

void drawFace(Painter& pt, const Fonts& f, const MahjongTileData& kind, bool english) {
    switch (kind.suit) {
        case TileSuit::bamboo:
        case TileSuit::circle: {
            const int n = kind.value();
            // The English number takes the upper-left corner: the pips shrink towards
            // the opposite one to give it room (only when there is a font to write it).
            const bool marked = english && f.latin.has('0' + n);
            Painter pips = marked ? Painter(pt, 0.84f, {58, 79}) : pt;
            if (kind.suit == TileSuit::bamboo)
                bambooFace(pips, n);
            else
                circleFace(pips, n);
            if (marked) cornerMark(pt, f, '0' + n, kInk);
            break;
        }
        case TileSuit::man:
            manFace(pt, f, kind.value(), english);
            break;
        case TileSuit::wind:
            windFace(pt, f, kind.value() - static_cast<int>(TileValue::east), english);
            break;
        default:
            dragonFace(pt, f, kind.val);
            break;
    }
}

FaceGrid gridFor(int cell_px) {
    const int w = std::max(cell_px, 8);
    return {w, w * 4 / 3};
}

}  // namespace

TileFaceAtlas makeTileFaceAtlas(int cell_px, bool english, const FaceFonts& fonts) {
    TileFaceAtlas atlas;
    atlas.grid = gridFor(cell_px);
    Canvas canvas(atlas.grid.cell_w * FaceGrid::kColumns, atlas.grid.cell_h * FaceGrid::kRows);
    const Fonts f(fonts);
    for (int t = 0; t < kTileFaceCount + kRedFaceCount; ++t) {
        Painter pt(canvas, atlas.grid.cell(t));
        drawFace(pt, f, templateTile(t), english);
        if (t >= kTileFaceCount) canvas.tintRed(atlas.grid.cell(t));
    }
    atlas.image = canvas.toImage();
    return atlas;
}

TilePictureSheet makeTilePictureSheet(int cell_px, bool english, const FaceFonts& fonts) {
    TilePictureSheet sheet;
    sheet.grid = gridFor(cell_px);
    const int w = sheet.grid.cell_w * FaceGrid::kColumns;
    const int h = sheet.grid.cell_h * FaceGrid::kRows;
    Canvas body(w, h);
    Canvas faces(w, h);
    const Fonts f(fonts);
    for (int s = 0; s < kTileFaceCount + kRedFaceCount; ++s) {
        const PixelRect cell = sheet.grid.cell(s);
        Painter tile(body, cell);
        // The green back shows as a thin band below the ivory front.
        tile.box({30, 40.5f}, {29.5f, 39.3f}, 5.5f, kTileBack);
        tile.box({30, 39}, {29.2f, 37.8f}, 5, kTileEdge);
        tile.box({30, 38.6f}, {28, 36.6f}, 4.4f, kIvory);
        Painter face(faces, cell, 0.86f, 1.4f);
        drawFace(face, f, sheetTile(s), english);
        if (s >= kTileFaceCount) faces.tintRed(cell);
    }
    body.composite(faces);
    sheet.image = body.toImage();
    return sheet;
}

}  // namespace riichi
