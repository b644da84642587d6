#include "engine/ui/input_state.hpp"

#include <algorithm>

namespace engine {

void InputState::beginFrame() {
    pressed_[0] = pressed_[1] = false;
    released_[0] = released_[1] = false;
    wheel_ = 0;
    keys_pressed_.clear();
    keys_released_.clear();
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.began = false;
    }
}

void InputState::setButton(PointerButton button, bool down) {
    const size_t i = index(button);
    if (down == held_[i]) return;
    held_[i] = down;
    (down ? pressed_ : released_)[i] = true;
    (down ? pressed_at_ : released_at_)[i] = pointer_;
}

void InputState::setTouch(int64_t id, ui::Vec2 position, TouchPhase phase) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
    if (it == touches_.end()) {
        // A move of an unknown touch still counts as one that is down.
        touches_.push_back({id, position, phase, true});
        return;
    }
    it->position = position;
    it->phase = phase;
}

bool InputState::has(const std::vector<std::string>& keys, std::string_view name) {
    return std::find(keys.begin(), keys.end(), name) != keys.end();
}

void InputState::setKey(std::string_view name, bool down) {
    const bool held = has(keys_held_, name);
    if (down == held) return;
    if (down) {
        keys_held_.emplace_back(name);
        keys_pressed_.emplace_back(name);
    } else {
        std::erase(keys_held_, name);
        keys_released_.emplace_back(name);
    }
}

bool InputState::keyHeld(std::string_view name) const {
    return has(keys_held_, name);
}
bool InputState::keyPressed(std::string_view name) const {
    return has(keys_pressed_, name);
}
bool InputState::keyReleased(std::string_view name) const {
    return has(keys_released_, name);
}

}  // namespace engine
