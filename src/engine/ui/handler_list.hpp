#pragma once
// Ordered handlers of one event (a click, a value change). A handler added
// while the event runs first runs the next time; one removed while it runs
// (itself included) runs no more from then on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;
    /// Names an added handler; 0 names none.
    using Id = uint64_t;

    Id add(Handler handler) {
        const Id id = next_id_++;
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
        return id;
    }
    /// Answers whether it was there.
    bool remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    /// Runs the handlers in the order they were added.
    void invoke(Args... args) {
        // A copy, so handlers may add and remove while the list runs.
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed) e->handler(args...);
    }

  private:
    struct Entry {
        Id id;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    Id next_id_ = 1;
};

}  // namespace engine::ui
