// riichi: the game. Until the menus exist it opens on the table, where four computer
// seats build the wall, deal and play round after round.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/sound_effects.hpp"
#include "app/table_hud.hpp"
#include "engine/frame_driver.hpp"
#include "engine/log.hpp"
#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/widgets.hpp"
#include "engine/window/audio.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/ui_pass.hpp"
#include "engine/window/window.hpp"
#include "presentation/camera_moves.hpp"
#include "presentation/tile_faces.hpp"
#include "table/headless_presentation.hpp"
#include "table/tile_controller.hpp"

namespace {

struct GameOptions {
    std::string screenshot;  // take a picture after `frames` frames and exit
    int frames = 0;
    int bench_frames = 0;  // print the median and 95th-percentile frame time after this many
    uint64_t seed = 1;
    int width = 1280, height = 720;
};

const char* kUsage =
    "usage: riichi [--screenshot PATH --frames N] [--bench-frames N] [--seed S] [--size WxH]\n";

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

std::string parse(const std::vector<std::string>& args, GameOptions& o) {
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
        } else if (a == "--size" && has) {
            const std::string& s = args[++i];
            const size_t x = s.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !readInt(s.substr(0, x), 160, 8192, w) ||
                !readInt(s.substr(x + 1), 160, 8192, h))
                return "--size is WIDTHxHEIGHT";
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            return "bad argument \"" + a + "\"";
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) return "--screenshot needs --frames N";
    return {};
}

// Every text the screen shows, one per line ("ui: You: 25k"), for the tests.
void printShownTexts(engine::ui::UiNode& node) {
    if (!node.shownInHierarchy()) return;
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node))
        std::printf("ui: %s\n", text->plainText().c_str());
    for (int i = 0; i < node.childCount(); ++i) printShownTexts(*node.child(i));
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    GameOptions o;
    if (const std::string e = parse(args, o); !e.empty()) {
        std::cerr << "riichi: " << e << "\n" << kUsage;
        return 2;
    }
    engine::addStderrLogSink();
    engine::Window window;
    if (!window.open("Riichi", o.width, o.height)) return 1;
    engine::GlRenderer renderer;
    if (!renderer.init()) return 1;

    engine::UiPass ui_pass;
    engine::Audio audio;
    if (window.audioOpen()) audio.open();
    // Assets next to the sources, or where RIICHI_ASSETS points (an installed game).
    const char* assets_env = std::getenv("RIICHI_ASSETS");
    const std::string assets = assets_env && *assets_env ? assets_env : RIICHI_ASSET_DIR;
    engine::Random sound_random(o.seed ^ 0x50554E44ULL);
    riichi::SoundEffectController sounds(audio, assets + "/sounds", sound_random);
    ui_pass.init(window.sdlWindow(), window.glContext(), assets + "/fonts");
    sounds.startAmbient();

    engine::Scene scene;
    riichi::HeadlessRoundPresentation ui;
    riichi::TableSettings settings;
    settings.ANIMATION_TIME = 6;
    riichi::TableSetup setup;
    setup.ui = &ui;
    setup.pd = &settings;
    setup.sounds = &sounds;
    setup.seed = o.seed;
    setup.player_types = {riichi::PlayerType::ai, riichi::PlayerType::ai, riichi::PlayerType::ai,
                          riichi::PlayerType::ai};
    riichi::TileController table(scene, setup);
    renderer.setTileset(table.tileset);
    // The faces are drawn once at start-up into an atlas.
    const riichi::TileFaceAtlas faces = riichi::makeTileFaceAtlas(72, settings.ENGLISH_TILES);
    renderer.setFaceAtlas(faces.image.rgba.data(), faces.image.width, faces.image.height);
    // Each tile object keeps its face for the table's life: looked up once, not per frame.
    std::unordered_map<const engine::SceneObject*, riichi::UvRect> face_uv;
    for (const riichi::MahjongTile* t : table.all_tiles)
        if (t->object) face_uv[t->object] = faces.uvRect(t->toData());
    renderer.face_of = [&face_uv](const engine::SceneObject& tile, float uv[4]) {
        const auto it = face_uv.find(&tile);
        if (it == face_uv.end()) return false;
        const riichi::UvRect& r = it->second;
        uv[0] = r.u0;
        uv[1] = r.v0;
        uv[2] = r.u1;
        uv[3] = r.v1;
        return r.u1 > r.u0;
    };
    engine::ui::UiCanvas canvas(
        {static_cast<float>(window.width()), static_cast<float>(window.height())}, ui_pass);
    riichi::TableHud hud(canvas, ui);
    engine::FrameDriver driver(scene);
    table.attach(driver);
    ui.num_matches = 2;
    table.resetData();
    table.lookAwayMainMenu();
    table.shuffleDeck();
    table.resetTurnState();
    table.toggleBuildWall();

    // Deterministic pictures: a fixed frame time when a screenshot is asked for.
    const bool fixed_step = !o.screenshot.empty() || o.bench_frames > 0;
    engine::CameraPose camera;
    // The table view opens with the camera's move from the menu pose to the table.
    riichi::Translate translate;
    riichi::TouchZoomIn zoom;
    translate.start(camera, true);
    renderer.setShadowDistance(translate.shadow_distance);
    translate.togglePosition(0);
    bool held = false;
    std::vector<double> frame_ms;
    double round_over_for = 0;
    auto last = std::chrono::steady_clock::now();
    engine::InputState input;
    for (int frame = 1;; ++frame) {
        const engine::WindowInput in = window.poll(input);
        if (in.quit || table.quit_requested) break;
        for (const std::string& k : in.keys_pressed) {
            if (k == "escape") table.keys.escape = true;
            if (k == "f") table.keys.f = true;
            if (k == "s") table.keys.s = true;
            if (k == "1") table.keys.one = true;
            if (k == "2") table.keys.two = true;
        }
        const auto now = std::chrono::steady_clock::now();
        const double dt =
            fixed_step ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
        last = now;
        driver.step(dt);
        const double now_s = scene.clock().unscaledTime();
        translate.update(camera, now_s);
        renderer.setShadowDistance(translate.shadow_distance);

        // The tile under the pointer is lifted and lit; pressing and holding on the table
        // shows it from above until the pointer is let go.
        const float aspect = window.height() > 0 ? static_cast<float>(window.width()) /
                                                       static_cast<float>(window.height())
                                                 : 1.0f;
        const engine::Ray ray = engine::rayThroughPixel(
            camera.world(), camera.fovFor(aspect), camera.ortho_half_height, window.width(),
            window.height(), input.pointerPosition().x, input.pointerPosition().y);
        const engine::SceneObject* hovered = nullptr;
        float nearest = 1e30f;
        for (const riichi::MahjongTile* t : table.all_tiles) {
            if (!t->object || !t->object->activeInHierarchy()) continue;
            const auto d =
                engine::rayHitsBox(ray, t->object->localToWorld(), engine::kTileHalfExtents);
            if (d && *d < nearest) {
                nearest = *d;
                hovered = t->object;
            }
        }
        renderer.setHover(hovered);
        if (!translate.animating) {
            if (in.primary_pressed && !hovered && !held) {
                held = true;
                zoom.pointerDown(camera);
            } else if (held && !input.buttonHeld(engine::PointerButton::Primary)) {
                held = false;
                zoom.pointerUp(camera);
            }
        }
        // Between rounds the table view moves on by itself after a short look at the result.
        if (table.state == riichi::TileController::TurnState::win && table.hands_dealt) {
            round_over_for += dt;
            if (round_over_for > 2.0) {
                round_over_for = 0;
                ui.scoreAndAnimateHands(table);
                if (!ui.pressNextRound(table)) {
                    // The summary: the table view starts the next match.
                    ui.resetNextRoundButton();
                    table.resetData();
                    table.toggleBuildWall();
                }
            }
        }
        renderer.draw(scene, camera, window.width(), window.height());
        canvas.setSize({static_cast<float>(window.width()), static_cast<float>(window.height())});
        hud.update();
        ui_pass.beginFrame();
        canvas.draw(ui_pass);
        ui_pass.endFrame();
        if (frame == 1)
            engine::debugLog("first frame after ",
                             std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - started)
                                 .count(),
                             " ms");
        if (!o.screenshot.empty() && frame == o.frames) {
            const bool ok =
                engine::saveScreenshot(o.screenshot.c_str(), window.width(), window.height());
            printShownTexts(canvas.root());
            return ok ? 0 : 1;
        }
        window.swap();
        if (o.bench_frames > 0) {
            // The whole frame: the table's step, the drawing and the buffer swap.
            frame_ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now)
                    .count());
            if (static_cast<int>(frame_ms.size()) == o.bench_frames) {
                std::sort(frame_ms.begin(), frame_ms.end());
                std::printf("frames %d: median %.2f ms, p95 %.2f ms\n", o.bench_frames,
                            frame_ms[frame_ms.size() / 2], frame_ms[frame_ms.size() * 95 / 100]);
                return 0;
            }
        }
    }
    return 0;
}
