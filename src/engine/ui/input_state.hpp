#pragma once
// Input as the shell (or a test) hands it over: pointer position and buttons,
// the wheel, touches, and key presses by name ("escape", "space", "f", "1").
// Edges (pressed or released this frame, the wheel, ended touches) hold from
// the moment they are fed until the next beginFrame(), so every reader of one
// frame sees the same input; held states carry over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_rect.hpp"

namespace engine {

enum class PointerButton : int32_t { Primary = 0, Secondary = 1 };

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int64_t id = 0;
    ui::Vec2 position;                     // screen pixels, y down
    TouchPhase phase = TouchPhase::Began;  // the latest phase fed this frame
    bool began = false;                    // first seen this frame (a tap may also end in it)
};

class InputState {
  public:
    /// Clears last frame's edges and ended touches; call before feeding a frame's events.
    void beginFrame();

    // ---- fed by the shell ----
    void setPointerPosition(ui::Vec2 position) { pointer_ = position; }
    void setButton(PointerButton button, bool down);
    /// Wheel steps this frame; positive scrolls toward the top of a list.
    void addWheel(float steps) { wheel_ += steps; }
    /// A touch by id: Began adds it, Moved/Stationary move it, Ended/Canceled end it (it
    /// stays listed with that phase until the next beginFrame()).
    void setTouch(int64_t id, ui::Vec2 position, TouchPhase phase);
    void setKey(std::string_view name, bool down);

    // ---- read by the UI model and the screens ----
    ui::Vec2 pointerPosition() const { return pointer_; }
    bool buttonHeld(PointerButton b) const { return held_[index(b)]; }
    bool buttonPressed(PointerButton b) const { return pressed_[index(b)]; }
    bool buttonReleased(PointerButton b) const { return released_[index(b)]; }
    /// Where the pointer was when the button last went down / up (the event's position:
    /// later motion in the same frame does not move it).
    ui::Vec2 pressPosition(PointerButton b) const { return pressed_at_[index(b)]; }
    ui::Vec2 releasePosition(PointerButton b) const { return released_at_[index(b)]; }
    float wheel() const { return wheel_; }
    /// Touches down this frame or ended in it, in the order they began.
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyHeld(std::string_view name) const;
    bool keyPressed(std::string_view name) const;
    bool keyReleased(std::string_view name) const;

  private:
    static size_t index(PointerButton b) { return b == PointerButton::Primary ? 0 : 1; }
    static bool has(const std::vector<std::string>& keys, std::string_view name);

    ui::Vec2 pointer_;
    bool held_[2] = {false, false};
    bool pressed_[2] = {false, false};
    bool released_[2] = {false, false};
    ui::Vec2 pressed_at_[2], released_at_[2];
    float wheel_ = 0;
    std::vector<Touch> touches_;
    std::vector<std::string> keys_held_;
    std::vector<std::string> keys_pressed_;
    std::vector<std::string> keys_released_;
};

}  // namespace engine
