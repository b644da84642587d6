#pragma once
// The application window: an SDL2 window with an OpenGL 3.3 core context, its
// events turned into a small input record, and the audio device (with the dummy
// driver when the machine has no sound card, so the game always starts).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/input_state.hpp"

struct SDL_Window;

namespace engine {

/// What a frame's events said beyond the input state.
struct WindowInput {
    bool quit = false;
    bool primary_pressed = false, secondary_pressed = false;  // this frame
    std::vector<std::string> keys_pressed;  // "escape", "space", "f", "s", "1", "2", ...
    bool resized = false;
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window; answers false (with a warning) when no window or GL 3.3
    /// context can be had, or when SDL found only a video driver that shows nothing and
    /// none was asked for (SDL_VIDEODRIVER).
    bool open(const std::string& title, int width, int height);
    /// The events since the last call, fed in order into `input` (its frame begun here).
    WindowInput poll(InputState& input);
    void swap();
    int width() const { return width_; }
    int height() const { return height_; }
    /// Drawable pixels per CSS pixel: the page's devicePixelRatio in the browser; on the
    /// desktop the drawable's pixels per window unit times the display's density against
    /// 96 dots an inch (in quarters, 1 to 4). RIICHI_PIXEL_RATIO, when set, overrides it.
    float pixelRatio() const { return pixel_ratio_; }
    bool audioOpen() const { return audio_open_; }
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return gl_; }

  private:
    SDL_Window* window_ = nullptr;
    void* gl_ = nullptr;  // SDL_GLContext
    int width_ = 0, height_ = 0;
    float pixel_ratio_ = 1;
    void measurePixelRatio();
    bool audio_open_ = false;
};

}  // namespace engine
