#pragma once
// The screens of a scene, one shown at a time. The navigator builds each screen from its
// recipe, shows one and hides the rest, arms the shown screen's back key (and only
// that one: a menu left by its buttons must not answer a later Escape), steps them all
// once a frame, and on a new screen size builds them all again and shows the same one.
//
// Adding a screen: a Screen (presentation/screen.hpp) in its own file pair, and one
// add() with its recipe where the scene wires its screens.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine.hpp"
#include "engine/ui/handler_list.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_node.hpp"
#include "presentation/screen.hpp"

namespace riichi {

class BootstrapEscBackout;

class ScreenNavigator {
  public:
    using Id = int32_t;
    /// Builds a screen under `parent` for a screen of `size` pixels.
    using Build =
        std::function<std::unique_ptr<Screen>(engine::ui::UiNode& parent, engine::ui::Vec2 size)>;

    /// Screens go under `parent`, built for `size`.
    ScreenNavigator(engine::ui::UiNode& parent, engine::ui::Vec2 size,
                    const engine::InputState& input, engine::RoutineRunner& routines);
    ~ScreenNavigator();
    ScreenNavigator(const ScreenNavigator&) = delete;
    ScreenNavigator& operator=(const ScreenNavigator&) = delete;

    /// A screen built now by `build`, and again by it on each new size.
    void add(Id id, Build build);
    /// A screen made and laid out elsewhere (the round screen), never built again.
    void add(Id id, Screen& screen);

    /// Shows screen `id`, entered with `args`, the others left; arms its back key.
    void show(Id id, const ScreenArgs& args);
    /// show() of the shown screen again, with the arguments it was last shown with.
    void reshow() { show(current_, args_); }
    Id current() const { return current_; }
    Screen& screen(Id id) const;
    Screen& shown() const { return screen(current_); }
    /// Screen `id` as the type its recipe builds.
    template <class T>
    T& get(Id id) const {
        return dynamic_cast<T&>(screen(id));
    }
    /// The same, or null while it is being built again (or was never added).
    template <class T>
    T* find(Id id) const {
        const Entry* e = entry(id);
        return e && e->screen ? dynamic_cast<T*>(e->screen) : nullptr;
    }

    /// Each screen's step (tick()), in the order added.
    void tick(float dt);
    /// Builds every built screen again for `size`, in the order added (what refers to
    /// their nodes, the back keys, goes first), tells onRebuilt(), and shows the shown
    /// screen again.
    void rebuild(engine::ui::Vec2 size);

    /// After show() has switched screens: the screen now shown.
    engine::ui::HandlerList<Id>& onShown() { return on_shown_; }
    /// After rebuild() has built the screens, before it shows one: what lies over them is
    /// built again here.
    engine::ui::HandlerList<>& onRebuilt() { return on_rebuilt_; }

  private:
    struct Entry {
        Id id;
        Build build;                    // empty for a screen made elsewhere
        std::unique_ptr<Screen> owned;  // what build made
        Screen* screen;
        std::unique_ptr<BootstrapEscBackout> back_key;
    };
    Entry& entry(Id id);
    const Entry* entry(Id id) const;
    void armBackKey(Entry& e);

    engine::ui::UiNode& parent_;
    engine::ui::Vec2 size_;
    const engine::InputState& input_;
    engine::RoutineRunner& routines_;
    std::vector<Entry> entries_;
    Id current_ = 0;
    ScreenArgs args_;
    engine::ui::HandlerList<Id> on_shown_;
    engine::ui::HandlerList<> on_rebuilt_;
};

}  // namespace riichi
