#include "engine/window/window.hpp"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/log.hpp"

namespace engine {
namespace {

// SDL's video drivers that open no window anyone sees.
bool isWindowlessVideoDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

}  // namespace

Window::~Window() {
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool Window::open(const std::string& title, int width, int height) {
    // Touches arrive as touches only (the UI and the table read them as the pointer),
    // so a tap is not seen twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        warnLog("no window: ", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing, and the game
    // would play on unseen. Such a driver is used only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER included
    if (!(asked && *asked) && isWindowlessVideoDriver(driver ? driver : "")) {
        warnLog("no display to open a window on (SDL found only its \"", driver,
                "\" video driver, which shows nothing); start the game on a desktop, or set "
                "SDL_VIDEODRIVER=",
                driver, " to run it without a window");
        return false;
    }
    // Sound: without a sound card SDL does not fall back by itself, so the dummy
    // driver is asked for, and the game runs silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnLog("no audio device (", SDL_GetError(), "); running without sound");
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    } else {
        audio_open_ = true;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2: the canvas fills the page (its size set by the page's style sheet) at the
    // device's pixel ratio.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        warnLog("no window: ", SDL_GetError());
        return false;
    }
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        warnLog("no OpenGL 3.3 context: ", SDL_GetError());
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    measurePixelRatio();
    return true;
}

void Window::measurePixelRatio() {
    if (const char* forced = std::getenv("RIICHI_PIXEL_RATIO")) {
        char* end = nullptr;
        const float r = std::strtof(forced, &end);
        if (end != forced && r >= 0.5f && r <= 8) {
            pixel_ratio_ = r;
            return;
        }
        warnLog("RIICHI_PIXEL_RATIO=", forced, " is no ratio from 0.5 to 8; measuring the display");
    }
    int window_w = 0, window_h = 0;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    const float per_unit =
        window_w > 0 ? static_cast<float>(width_) / static_cast<float>(window_w) : 1;
#ifdef __EMSCRIPTEN__
    // The canvas's drawable is its CSS size times devicePixelRatio.
    pixel_ratio_ = std::max(1.0f, per_unit);
#else
    float density = 1;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window_)), &ddpi, nullptr,
                          nullptr) == 0 &&
        ddpi > 0)
        density = std::clamp(std::round(ddpi / 96.0f * 4) / 4, 1.0f, 4.0f);
    pixel_ratio_ = std::max(1.0f, per_unit) * density;
#endif
}

WindowInput Window::poll(InputState& input) {
    WindowInput in;
    input.beginFrame();
    SDL_Event e;
    const auto to_pixels = [this](float nx, float ny) {
        return ui::Vec2{nx * static_cast<float>(width_), ny * static_cast<float>(height_)};
    };
    // The mouse comes in window units, which are the drawable's pixels on the desktop
    // but CSS pixels in the browser (a drawable of device pixels).
    int window_w = width_, window_h = height_;
    SDL_GetWindowSize(window_, &window_w, &window_h);
    const float mouse_x =
        window_w > 0 ? static_cast<float>(width_) / static_cast<float>(window_w) : 1;
    const float mouse_y =
        window_h > 0 ? static_cast<float>(height_) / static_cast<float>(window_h) : 1;
    const auto mouse = [&](int x, int y) {
        return ui::Vec2{static_cast<float>(x) * mouse_x, static_cast<float>(y) * mouse_y};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                in.quit = true;
                break;
            case SDL_MOUSEMOTION:
                input.setPointerPosition(mouse(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // The press lands where the event says, whatever the motion events said.
                input.setPointerPosition(mouse(e.button.x, e.button.y));
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    input.setButton(PointerButton::Primary, down);
                    if (down) in.primary_pressed = true;
                }
                if (e.button.button == SDL_BUTTON_RIGHT) {
                    input.setButton(PointerButton::Secondary, down);
                    if (down) in.secondary_pressed = true;
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                input.addWheel(static_cast<float>(e.wheel.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
                input.setTouch(static_cast<int64_t>(e.tfinger.fingerId),
                               to_pixels(e.tfinger.x, e.tfinger.y), phase);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat == 0) {
                    const char* name = SDL_GetKeyName(e.key.keysym.sym);
                    std::string k = name ? name : "";
                    for (char& c : k) c = static_cast<char>(SDL_tolower(c));
                    input.setKey(k, e.type == SDL_KEYDOWN);
                    if (e.type == SDL_KEYDOWN) in.keys_pressed.push_back(k);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) in.resized = true;
                break;
            default:
                break;
        }
    }
    if (in.resized) {
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        measurePixelRatio();  // the browser's zoom, another display
    }
    return in;
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page calls this on the browser's back gesture or button: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void riichi_web_back() {
    for (const Uint32 type : {static_cast<Uint32>(SDL_KEYDOWN), static_cast<Uint32>(SDL_KEYUP)}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}
#endif
