#include "app/game/pictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/log.hpp"
#include "engine/window/ui_pass.hpp"
#include "presentation/tile_faces.hpp"

namespace riichi {
namespace {

struct Rgb {
    float r, g, b;
};

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// A button face: a rounded badge, lighter at the top, with a thin bright rim.
void drawBadge(Image& img, int x0, int y0, int w, int h, Rgb c) {
    const float radius = static_cast<float>(h) * 0.28f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Distance to the rounded rectangle's edge (negative inside).
            const float px =
                std::abs(static_cast<float>(x) + 0.5f - w * 0.5f) - (w * 0.5f - radius);
            const float py =
                std::abs(static_cast<float>(y) + 0.5f - h * 0.5f) - (h * 0.5f - radius);
            const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) +
                                  std::min(std::max(px, py), 0.0f) - radius;
            const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
            const float shade = 1.18f - 0.38f * static_cast<float>(y) / static_cast<float>(h);
            const float rim = outside > -2.5f ? 0.35f : 0.0f;
            uint8_t* p =
                img.rgba.data() + (static_cast<size_t>(y0 + y) * static_cast<size_t>(img.width) +
                                   static_cast<size_t>(x0 + x)) *
                                      4;
            p[0] = toByte(c.r * shade + rim);
            p[1] = toByte(c.g * shade + rim);
            p[2] = toByte(c.b * shade + rim);
            p[3] = toByte(alpha);
        }
    }
}

}  // namespace

bool registerTilePictures(engine::UiPass& pass, bool english_tiles) {
    // The flat tile pictures, and the wind pictures taken from the same sheet; drawn again
    // into the same texture when the English marks are switched.
    const TilePictureSheet sheet = makeTilePictureSheet(96, english_tiles);
    const int sheet_tex = pass.addTexture(sheet.image.rgba.data(), sheet.image.width,
                                          sheet.image.height, "tile pictures");
    if (sheet_tex < 0) {
        engine::warnLog("the tile pictures could not be made");
        return false;
    }
    for (int i = 0; i < kTileFaceCount + kRedFaceCount; ++i) {
        const UvRect uv = sheet.uv(i);
        pass.addPicture("sprites/2dtiles/" + std::to_string(i), sheet_tex, uv.u0, uv.v0, uv.u1,
                        uv.v1);
    }
    const char* winds[4] = {"east", "south", "west", "north"};
    for (int i = 0; i < 4; ++i) {
        const UvRect uv = sheet.uv(30 + i);
        pass.addPicture(std::string("sprites/winds/") + winds[i], sheet_tex, uv.u0, uv.v0, uv.u1,
                        uv.v1);
    }
    return true;
}

bool registerPictures(engine::UiPass& pass, bool english_tiles) {
    const bool ok = registerTilePictures(pass, english_tiles);
    // Button faces: one colour per call, the win faces in red and gold.
    struct Face {
        const char* name;
        Rgb color;
    };
    static constexpr std::array<Face, 7> kFaces{{{"pon", {0.16f, 0.38f, 0.78f}},
                                                 {"chi", {0.12f, 0.55f, 0.32f}},
                                                 {"kan", {0.50f, 0.24f, 0.70f}},
                                                 {"riichi", {0.86f, 0.46f, 0.10f}},
                                                 {"tsumo", {0.80f, 0.16f, 0.14f}},
                                                 {"ron", {0.78f, 0.60f, 0.10f}},
                                                 {"nine_terminals", {0.36f, 0.40f, 0.44f}}}};
    constexpr int kW = 256, kH = 112;
    Image faces;
    faces.width = kW;
    faces.height = kH * static_cast<int>(kFaces.size());
    faces.rgba.assign(static_cast<size_t>(faces.width) * static_cast<size_t>(faces.height) * 4, 0);
    for (size_t i = 0; i < kFaces.size(); ++i)
        drawBadge(faces, 0, static_cast<int>(i) * kH, kW, kH, kFaces[i].color);
    const int face_tex = pass.addTexture(faces.rgba.data(), faces.width, faces.height);
    if (face_tex < 0) return false;
    for (size_t i = 0; i < kFaces.size(); ++i) {
        const float v0 = static_cast<float>(i) / static_cast<float>(kFaces.size());
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(kFaces.size());
        pass.addPicture(std::string("sprites/Buttons/") + kFaces[i].name, face_tex, 0, v0, 1, v1);
    }
    // The menus' backdrop: deep felt green, lit from above, darker toward the corners.
    constexpr int kBw = 480, kBh = 270;
    Image back;
    back.width = kBw;
    back.height = kBh;
    back.rgba.resize(static_cast<size_t>(kBw) * kBh * 4);
    for (int y = 0; y < kBh; ++y) {
        for (int x = 0; x < kBw; ++x) {
            const float dx = (static_cast<float>(x) / kBw - 0.5f) * 1.6f;
            const float dy = (static_cast<float>(y) / kBh - 0.38f) * 1.4f;
            const float light = std::clamp(1.0f - (dx * dx + dy * dy), 0.0f, 1.0f);
            // A faint weave, as felt has.
            const float weave = ((x + y) % 4 == 0 ? 0.012f : 0.0f);
            uint8_t* px = back.rgba.data() + (static_cast<size_t>(y) * kBw + x) * 4;
            px[0] = toByte(0.02f + 0.05f * light + weave);
            px[1] = toByte(0.08f + 0.26f * light + weave);
            px[2] = toByte(0.06f + 0.14f * light + weave);
            px[3] = 255;
        }
    }
    const int back_tex = pass.addTexture(back.rgba.data(), back.width, back.height);
    if (back_tex >= 0) pass.addPicture("sprites/menu_backdrop", back_tex, 0, 0, 1, 1);
    return ok && back_tex >= 0;
}

}  // namespace riichi
