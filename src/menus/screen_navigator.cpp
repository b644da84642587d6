#include "menus/screen_navigator.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "menus/navigation.hpp"

namespace riichi {

namespace {
// A screen the scene never added is a wiring mistake, not a state to carry on in.
[[noreturn]] void noSuchScreen(ScreenNavigator::Id id) {
    std::fprintf(stderr, "no screen %d was added to the navigator\n", static_cast<int>(id));
    std::abort();
}
}  // namespace

ScreenNavigator::ScreenNavigator(engine::ui::UiNode& parent, engine::ui::Vec2 size,
                                 const engine::InputState& input, engine::RoutineRunner& routines)
    : parent_(parent), size_(size), input_(input), routines_(routines) {}

ScreenNavigator::~ScreenNavigator() {
    // The back keys refer to the screens' buttons; the last screen built goes first.
    for (Entry& e : entries_) e.back_key.reset();
    while (!entries_.empty()) entries_.pop_back();
}

void ScreenNavigator::add(Id id, Build build) {
    std::unique_ptr<Screen> s = build(parent_, size_);
    Screen* raw = s.get();
    entries_.push_back(Entry{id, std::move(build), std::move(s), raw, nullptr});
    armBackKey(entries_.back());
}

void ScreenNavigator::add(Id id, Screen& screen) {
    entries_.push_back(Entry{id, {}, nullptr, &screen, nullptr});
    armBackKey(entries_.back());
}

void ScreenNavigator::armBackKey(Entry& e) {
    if (engine::ui::Button* b = e.screen->backKey())
        e.back_key = std::make_unique<BootstrapEscBackout>(b, input_, routines_);
}

const ScreenNavigator::Entry* ScreenNavigator::entry(Id id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

ScreenNavigator::Entry& ScreenNavigator::entry(Id id) {
    for (Entry& e : entries_)
        if (e.id == id) return e;
    noSuchScreen(id);
}

Screen& ScreenNavigator::screen(Id id) const {
    const Entry* e = entry(id);
    if (!e || !e->screen) noSuchScreen(id);
    return *e->screen;
}

void ScreenNavigator::show(Id id, const ScreenArgs& args) {
    Entry& to = entry(id);
    current_ = id;
    args_ = args;
    for (Entry& e : entries_)
        if (&e != &to) e.screen->leave();
    to.screen->enter(args);
    on_shown_.invoke(id);
    for (Entry& e : entries_)
        if (&e != &to && e.back_key) e.back_key->stopEscWait();
    if (to.back_key) to.back_key->startEscWaitUntil();
}

void ScreenNavigator::tick(float dt) {
    for (Entry& e : entries_) e.screen->tick(dt);
}

void ScreenNavigator::rebuild(engine::ui::Vec2 size) {
    size_ = size;
    for (Entry& e : entries_) e.back_key.reset();
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->build) {
            it->screen = nullptr;
            it->owned.reset();
        }
    for (Entry& e : entries_) {
        if (e.build) {
            e.owned = e.build(parent_, size_);
            e.screen = e.owned.get();
        }
        armBackKey(e);
    }
    on_rebuilt_.invoke();
    reshow();
}

}  // namespace riichi
