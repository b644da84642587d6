#include "app/game/game_shell.hpp"

#include <SDL2/SDL.h>
#include <imgui.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A file offered to the player as the page's download: a Blob of a copy of the bytes
// behind a link clicked once. 1 when the browser took it.
// clang-format off
EM_JS(int, riichi_download, (const char* name, const char* data, int size), {
    try {
        var blob = new Blob([HEAPU8.slice(data, data + size)], {type: 'application/json'});
        var url = URL.createObjectURL(blob);
        var link = document.createElement('a');
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        console.log('riichi: the download failed: ' + e);
        return 0;
    }
});
// clang-format on
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "app/game/main_scene.hpp"
#include "app/game/pictures.hpp"
#include "app/game/tutorial_scene.hpp"
#include "app/sound_effects.hpp"
#include "engine/data_folder.hpp"
#include "engine/log.hpp"
#include "engine/window/audio.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/ui_pass.hpp"
#include "engine/window/window.hpp"
#include "menus/persistent_data.hpp"
#include "table/tile_controller.hpp"

#ifndef RIICHI_VERSION
#define RIICHI_VERSION "0"
#endif

namespace riichi {
namespace {

using Clock = std::chrono::steady_clock;

// The debug log in the data folder: two files of at most 1 MiB (the newest and the one
// before), so a long life of play never fills the disk.
constexpr const char* kDebugLogName = "debuglog.txt";
constexpr uint64_t kDebugLogBytes = 1 << 20;

std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char buf[32] = "";
    if (localtime_r(&now, &local)) std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Every text the screen shows, one per line ("ui: You: 25,000"), for the tests.
void printShownTexts(engine::ui::UiNode& node) {
    if (!node.shownInHierarchy()) return;
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(&node))
        std::printf("ui: %s\n", text->plainText().c_str());
    for (int i = 0; i < node.childCount(); ++i) printShownTexts(*node.child(i));
}

// A click as the window system delivers it: the pointer moves there, the button goes
// down on one frame and up two frames later.
class EventClicker {
  public:
    bool busy() const { return step_ > 0; }
    void start(engine::ui::Vec2 at) {
        at_ = at;
        step_ = 1;
    }
    void frame(SDL_Window* window) {
        if (step_ == 0) return;
        SDL_Event e{};
        const Uint32 id = SDL_GetWindowID(window);
        const int x = static_cast<int>(at_.x), y = static_cast<int>(at_.y);
        if (step_ == 1) {
            // The pointer arrives a frame before it presses, as a hand's would: what
            // shows under a pointer (the waits of a tile) is seen first.
            SDL_WarpMouseInWindow(window, x, y);
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
            SDL_PushEvent(&e);
        } else if (step_ == 2) {
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        } else if (step_ == 4) {
            e.type = SDL_MOUSEBUTTONUP;
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
        }
        step_ = step_ >= 6 ? 0 : step_ + 1;  // a short pause after each click
    }

  private:
    engine::ui::Vec2 at_;
    int step_ = 0;
};

// The test player's taps and keys asked of whoever drives the page (--taps): the request
// on stdout, then a wait until it has come back as input, then a short pause, as for a
// click. A request not answered in ten seconds of frames is asked again.
class TapRequests {
  public:
    bool busy() const { return waiting_ != Wait::none || pause_ > 0; }
    void tap(engine::ui::Vec2 at) {
        std::snprintf(request_, sizeof request_, "autoplay: tap %.0f %.0f", at.x, at.y);
        ask(Wait::tap);
    }
    void key(const std::string& name) {
        std::snprintf(request_, sizeof request_, "autoplay: key %s", name.c_str());
        key_ = name;
        ask(Wait::key);
    }
    void frame(const engine::InputState& input, const engine::WindowInput& in) {
        if (pause_ > 0) {
            --pause_;
            return;
        }
        if (waiting_ == Wait::none) return;
        bool came = false;
        if (waiting_ == Wait::tap) {
            came = input.buttonReleased(engine::PointerButton::Primary);
            for (const engine::Touch& t : input.touches())
                if (t.phase == engine::TouchPhase::Ended) came = true;
        } else {
            came = std::find(in.keys_pressed.begin(), in.keys_pressed.end(), key_) !=
                   in.keys_pressed.end();
        }
        if (came) {
            waiting_ = Wait::none;
            pause_ = 3;
        } else if (++frames_ > 600) {
            ask(waiting_);
        }
    }

  private:
    enum class Wait { none, tap, key };
    void ask(Wait w) {
        waiting_ = w;
        frames_ = 0;
        std::printf("%s\n", request_);
        std::fflush(stdout);
    }
    Wait waiting_ = Wait::none;
    char request_[96] = {};
    std::string key_;
    int frames_ = 0, pause_ = 0;
};

// A key press as the window system delivers it: down, then up, in one frame's events.
void pressKey(SDL_Window* window, const std::string& name) {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return;
    for (const Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    }
}

void developerOverlay(GameScene& scene, const std::vector<double>& recent_ms) {
    ImGui::SetNextWindowPos({12, 12}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // The atlas font is set large for the game's titles; the overlay reads small.
    ImGui::SetWindowFontScale(0.42f);
    double sum = 0;
    for (const double v : recent_ms) sum += v;
    const double avg = recent_ms.empty() ? 0 : sum / static_cast<double>(recent_ms.size());
    ImGui::Text("frame %.2f ms (%.0f fps)", avg, avg > 0 ? 1000.0 / avg : 0.0);
    if (const std::optional<uint64_t> seed = scene.matchSeed())
        ImGui::Text("seed %llu", static_cast<unsigned long long>(*seed));
    TileController& t = scene.table();
    ImGui::Text("state %d, turn %d, round %d", static_cast<int>(t.view().state),
                t.view().current_turn, t.view().game_round);
    ImGui::Text("points %d / %d / %d / %d", t.view().points[0], t.view().points[1],
                t.view().points[2], t.view().points[3]);
    ImGui::Text("honba %d, deposits %d", t.view().honba, t.view().bet_pool);
    if (!sha256Available())
        ImGui::Text("wall sha256: not in this build");
    else if (t.view().wall_shuffle.sha256.size() >= 8)
        ImGui::Text("wall sha256 %.8s", t.view().wall_shuffle.sha256.c_str());
    else
        ImGui::Text("wall sha256 -");
    bool fast = t.settings().FAST_WALL_BUILD;
    if (ImGui::Checkbox("fast wall build", &fast)) t.settings().FAST_WALL_BUILD = fast;
    float speed = t.settings().ANIMATION_TIME;
    if (ImGui::SliderFloat("animation time", &speed, 0, 10, "%.0f"))
        t.settings().ANIMATION_TIME = speed;
    if (ImGui::Button("near / far view")) scene.panCamera();
    ImGui::SameLine();
    if (ImGui::Button("cameras on / off")) scene.togglePortraitCameras();
    ImGui::End();
}

}  // namespace

int settingsRoundTrip(const GameOptions& o) {
    engine::addStderrLogSink();
    const std::filesystem::path folder =
        o.data_folder.empty() ? engine::dataFolder() : std::filesystem::path(o.data_folder);
    const std::filesystem::path file = folder / PersistentData::kFileName;
    std::string bytes, why;
    switch (engine::readRegularFile(file, PersistentData::kMaxFileBytes, bytes, why)) {
        case engine::ReadOutcome::missing:
            std::fprintf(stderr, "riichi: no settings file at %s\n", file.string().c_str());
            return 1;
        case engine::ReadOutcome::refused:
            std::fprintf(stderr, "riichi: the settings file %s is not read: %s\n",
                         file.string().c_str(), why.c_str());
            return 1;
        case engine::ReadOutcome::read:
            break;
    }
    Settings s;
    std::vector<std::string> replaced;
    std::string error;
    if (!PlayerSettings::fromBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), s, replaced,
            error)) {
        std::fprintf(stderr, "riichi: the settings file cannot be read: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& name : replaced)
        std::fprintf(stderr, "riichi: %s is out of range and takes its default\n", name.c_str());
    std::printf("records:");
    for (const int32_t r : s.RECORDS) std::printf(" %d", r);
    std::printf("\nstarting points: %d\n", s.STARTING_POINTS);
    const std::vector<uint8_t> out = PlayerSettings::toBytes(s);
    if (!engine::writeFileAtomically(
            o.settings_roundtrip,
            std::string_view(reinterpret_cast<const char*>(out.data()), out.size())))
        return 1;
    return 0;
}

namespace {

// The running game: the window, its renderer and sound, the settings and the scene, and
// one frame of the loop. The desktop calls frame() until it answers an exit status; the
// browser calls it once per animation frame, after main has returned.
class GameShell {
  public:
    explicit GameShell(const GameOptions& options) : o(options) {}

    bool open() {
        // Standard error shows what a player must see; the debug sentences go to a file.
        engine::addStderrLogSink(o.verbose ? engine::LogLevel::debug : engine::LogLevel::warning,
                                 "riichi: ");
        // Settings, records and the debug log: the data folder, or the one the tests name.
        const std::filesystem::path folder =
            o.data_folder.empty() ? engine::dataFolder() : std::filesystem::path(o.data_folder);
        if (!o.data_folder.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            if (ec)
                engine::warnLog("cannot make the data folder ", folder.string(), ": ",
                                ec.message());
        }
        if (!folder.empty()) engine::addFileLogSink(folder / kDebugLogName, kDebugLogBytes);
        engine::debugLog("riichi ", RIICHI_VERSION, " started ", localTimeText(), ", seed ", o.seed,
                         o.seed_given ? "" : " (the system's)");

        if (!window.open("Riichi", o.width, o.height)) return false;
        if (!renderer.init()) return false;
        if (window.audioOpen()) audio.open();
        // Assets next to the sources, or where RIICHI_ASSETS points (an installed game).
        const char* assets_env = std::getenv("RIICHI_ASSETS");
        const std::string assets = assets_env && *assets_env ? assets_env : RIICHI_ASSET_DIR;
        ui_pass.init(window.sdlWindow(), window.glContext(), assets + "/fonts");

        pd = std::make_unique<PersistentData>(folder);
        registerPictures(ui_pass, pd->ENGLISH_TILES);
        audio.setMasterLevel(pd->MASTER_AUDIO);
        audio.setLevel(engine::AudioGroup::ambient, pd->AMBIENT_AUDIO);
        audio.setLevel(engine::AudioGroup::sound_effects, pd->SFX_AUDIO);
        audio.setLevel(engine::AudioGroup::speech_effects, pd->SPFX_AUDIO);

        sounds = std::make_unique<SoundEffectController>(audio, assets + "/sounds", sound_random);
        sounds->startAmbient();

        platform = std::make_unique<ScenePlatform>(ScenePlatform{
            renderer, ui_pass, audio, *sounds, input, *pd, o, RIICHI_VERSION,
            [this](int level) { pending_scene = level; }, [this] { quit = true; },
            [this](int lesson) {
                pending_scene = 1;
                pending_lesson = lesson;
            },
            [](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }});
        platform->pixel_ratio = window.pixelRatio();
#ifdef __EMSCRIPTEN__
        // The browser's storage is no folder a player can open: a file goes to them as a
        // download.
        platform->download = [](const std::string& name, const std::string& contents) {
            return riichi_download(name.c_str(), contents.data(),
                                   static_cast<int>(contents.size())) != 0;
        };
#endif
        ++platform->main_scene_loads;
        scene = std::make_unique<MainScene>(*platform, window.width(), window.height());
        overlay = o.developer;
        last = Clock::now();
        return true;
    }

    /// One frame; answers the exit status once the game is over.
    std::optional<int> frame();

  private:
    /// The graphics setting this frame draws with: the run's --graphics, else the
    /// settings' (high while it is unset).
    GraphicsQuality graphics() const;
    /// While the setting is unset, a run at the player's own pace chooses it: low on a
    /// small screen at once, else low when the first frames come slow; it is saved.
    void chooseGraphics(double ms);
    std::vector<double> first_frames_ms;
    const GameOptions o;
    const Clock::time_point started = Clock::now();
    engine::Window window;
    engine::GlRenderer renderer;
    engine::UiPass ui_pass;
    engine::Audio audio;
    std::unique_ptr<PersistentData> pd;
    engine::Random sound_random{o.seed ^ 0x50554E44ULL};
    std::unique_ptr<SoundEffectController> sounds;
    engine::InputState input;
    bool quit = false;
    int pending_scene = -1;
    int pending_lesson = -1;  // with scene 1: the lesson started in it at once
    std::unique_ptr<ScenePlatform> platform;
    std::unique_ptr<GameScene> scene;

    // Deterministic pictures: a fixed frame time for screenshots, benchmarks and the test
    // player.
    const bool fixed_step = !o.screenshot.empty() || o.bench_frames > 0 || o.autoplay;
    bool overlay = false;
    std::vector<double> frame_ms, recent_ms;
    // The test player's match from the main menu on: each frame's whole time (from its
    // events to its swap, a scene loaded in it too) and its scene step's (where the computer seats
    // decide when they have no threads).
    struct FrameTime {
        double whole, step;
        int64_t frame;
    };
    std::vector<FrameTime> match_frames;
    bool timing_match = false;
    void printMatchFrames() const;
    EventClicker clicker;
    TapRequests taps;
    int idle_frames = 0;
    Clock::time_point last;
    int64_t frame_ = 0;
};

GraphicsQuality GameShell::graphics() const {
    if (o.graphics == "low") return GraphicsQuality::low;
    if (o.graphics == "high") return GraphicsQuality::high;
    return pd->GRAPHICS == GraphicsQuality::unset ? GraphicsQuality::high : pd->GRAPHICS;
}

void GameShell::chooseGraphics(double ms) {
    // Pictures, benchmarks and the test player draw the same whatever the device.
    if (pd->GRAPHICS != GraphicsQuality::unset || !o.graphics.empty() || fixed_step) return;
    // A phone-sized window (in window units: CSS pixels in a browser) takes low at once.
    constexpr int kSmallSide = 600;
    // Frames after the first (which loads the menu) measured with shadows on; slower
    // than this at the median, the device is slow for them.
    constexpr size_t kMeasured = 30;
    constexpr double kSlowMs = 20;
    int w = 0, h = 0;
    SDL_GetWindowSize(window.sdlWindow(), &w, &h);
    const bool small = w > 0 && h > 0 && std::min(w, h) < kSmallSide;
    if (!small) {
        if (frame_ > 1) first_frames_ms.push_back(ms);
        if (first_frames_ms.size() < kMeasured) return;
    }
    std::vector<double> sorted = first_frames_ms;
    std::sort(sorted.begin(), sorted.end());
    const bool slow = !sorted.empty() && sorted[sorted.size() / 2] > kSlowMs;
    pd->GRAPHICS = small || slow ? GraphicsQuality::low : GraphicsQuality::high;
    engine::debugLog("graphics ", small || slow ? "low" : "high", ": window ", w, "x", h,
                     sorted.empty() ? "" : ", median frame ",
                     sorted.empty() ? 0.0 : sorted[sorted.size() / 2], " ms");
    pd->save();
}

void GameShell::printMatchFrames() const {
    if (match_frames.empty()) return;
    std::vector<double> whole, step;
    for (const FrameTime& f : match_frames) {
        whole.push_back(f.whole);
        step.push_back(f.step);
    }
    const FrameTime longest =
        *std::max_element(match_frames.begin(), match_frames.end(),
                          [](const FrameTime& a, const FrameTime& b) { return a.whole < b.whole; });
    std::sort(whole.begin(), whole.end());
    std::sort(step.begin(), step.end());
    const size_t n = whole.size();
    std::printf(
        "match frames %zu: median %.2f ms, p99 %.2f ms, longest %.2f ms (frame %lld, its step "
        "%.2f ms); scene step median %.2f ms, p99 %.2f ms, longest %.2f ms\n",
        n, whole[n / 2], whole[n * 99 / 100], longest.whole, static_cast<long long>(longest.frame),
        longest.step, step[n / 2], step[n * 99 / 100], step[n - 1]);
}

std::optional<int> GameShell::frame() {
    const auto began = Clock::now();
    const int64_t frame = ++frame_;
    const engine::WindowInput in = window.poll(input);
    if (in.quit || quit) return 0;
    for (const std::string& k : in.keys_pressed)
        if (k == "f1") overlay = !overlay;
    platform->pixel_ratio = window.pixelRatio();
    if (pending_scene >= 0) {
        // Each load makes its scene anew (a lesson needs a fresh table).
        if (pending_scene == 0) {
            scene.reset();
            ++platform->main_scene_loads;
            scene = std::make_unique<MainScene>(*platform, window.width(), window.height());
        } else if (pending_scene == 1) {
            scene.reset();
            scene = std::make_unique<TutorialScene>(*platform, window.width(), window.height(),
                                                    pending_lesson);
        } else {
            engine::debugLog("scene ", pending_scene, " is not part of this build");
        }
        pending_scene = -1;
        pending_lesson = -1;
    }
    const auto now = Clock::now();
    const double dt = fixed_step ? 1.0 / 60.0 : std::chrono::duration<double>(now - last).count();
    last = now;
    scene->frame(dt, frame, window.width(), window.height());
    const double step_ms = msSince(now);

    // The milestone is read before drawing: its picture is of a frame that is drawn.
    std::string m;
    if (o.autoplay) {
        scene->canvas().layout();
        m = scene->milestone();
    }
    const bool drawn = o.draw_every <= 1 || !m.empty() || overlay || frame % o.draw_every == 0;
    renderer.setShadows(graphics() != GraphicsQuality::low);
    if (drawn) {
        ui_pass.beginFrame();
        scene->draw(window.width(), window.height());
        if (overlay) developerOverlay(*scene, recent_ms);
        ui_pass.endFrame();
    }
    if (frame == 1) engine::debugLog("first frame after ", msSince(started), " ms");

    if (!o.screenshot.empty() && frame == o.frames) {
        const bool ok =
            engine::saveScreenshot(o.screenshot.c_str(), window.width(), window.height());
        printShownTexts(scene->canvas().root());
        return ok ? 0 : 1;
    }
    if (o.autoplay) {
        if (!m.empty()) {
            std::printf("milestone: %s (frame %lld)\n", m.c_str(), static_cast<long long>(frame));
            if (!o.shots.empty()) {
                const std::string path = o.shots + "/" + m + ".png";
                if (!engine::saveScreenshot(path.c_str(), window.width(), window.height()))
                    return 1;
            }
            printShownTexts(scene->canvas().root());
            scene->printLayout();
            if (m == "menu") timing_match = true;
            if (m == "summary") printMatchFrames();
            std::fflush(stdout);
            if ((m == "summary" && !o.autoplay_records) || m == "statistics" ||
                m == "tutorial_end" || m == o.stop_after)
                return 0;
        }
        if (o.taps) taps.frame(input, in);
        if (!clicker.busy() && !taps.busy()) {
            if (const std::string key = scene->autoplayKey(); !key.empty()) {
                if (o.taps)
                    taps.key(key);
                else
                    pressKey(window.sdlWindow(), key);
                idle_frames = 0;
            } else if (const auto target = scene->autoplayTarget()) {
                if (o.taps)
                    taps.tap(*target);
                else
                    clicker.start(*target);
                idle_frames = 0;
            } else if (++idle_frames > 60 * 120) {
                std::printf("autoplay: nothing to do for 2 minutes of game time\n");
                printShownTexts(scene->canvas().root());
                if (!o.shots.empty())
                    engine::saveScreenshot((o.shots + "/stalled.png").c_str(), window.width(),
                                           window.height());
                const TileController& t = scene->table();
                std::printf("table: state %d, turn %d, round %d\n",
                            static_cast<int>(t.view().state), t.view().current_turn,
                            t.view().game_round);
                return 1;
            }
        }
        clicker.frame(window.sdlWindow());
    }
    if (drawn) window.swap();
    const double ms = msSince(now);
    if (timing_match) match_frames.push_back({msSince(began), step_ms, frame});
    recent_ms.push_back(ms);
    if (recent_ms.size() > 60) recent_ms.erase(recent_ms.begin());
    chooseGraphics(ms);
    if (o.bench_frames > 0) {
        // The whole frame: the table's step, the drawing and the buffer swap.
        frame_ms.push_back(ms);
        if (static_cast<int>(frame_ms.size()) == o.bench_frames) {
            std::sort(frame_ms.begin(), frame_ms.end());
            std::printf("frames %d: median %.2f ms, p95 %.2f ms\n", o.bench_frames,
                        frame_ms[frame_ms.size() / 2], frame_ms[frame_ms.size() * 95 / 100]);
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace

int runGame(const GameOptions& o) {
    auto shell = std::make_unique<GameShell>(o);
    if (!shell->open()) return 1;
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: a frame per animation frame, and the shell lives on
    // after main returns. A game that ends stops the loop and says so; the shell is
    // kept, so its last picture stays on the page.
    emscripten_set_main_loop_arg(
        [](void* p) {
            if (const std::optional<int> status = static_cast<GameShell*>(p)->frame()) {
                emscripten_cancel_main_loop();
                std::printf("riichi: the game ended (%d)\n", *status);
                std::fflush(stdout);
            }
        },
        shell.release(), 0, false);
    return 0;
#else
    for (;;)
        if (const std::optional<int> status = shell->frame()) return *status;
#endif
}

}  // namespace riichi
