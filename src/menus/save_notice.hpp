#pragma once
// The word that the settings or a match's record could not be saved, over whatever
// screen is up: a save that fails in the middle of a match must not go unnoticed (a full
// or read-only disk). It shows for a few seconds after each new failure, with the reason.

#include <cstdint>
#include <string>

#include "engine/ui/ui_node.hpp"
#include "engine/ui/widgets.hpp"

namespace riichi {

class PersistentData;

class SaveNotice {
  public:
    static constexpr float kSeconds = 6;

    /// A banner at the top of `parent`, hidden; `pd` null: it never shows.
    SaveNotice(engine::ui::UiNode& parent, float scale, const PersistentData* pd);
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    /// Once a frame: a failure since the last call shows the banner unless `quiet` (a
    /// screen that says so itself is up); the banner goes after kSeconds.
    void update(float dt, bool quiet);
    /// A finished match's record was not saved: shown at once, whatever screen is up.
    void recordNotSaved(const std::string& why);

    engine::ui::Text& text() const { return *text_; }
    bool shown() const { return panel_->shown(); }

  private:
    const PersistentData* pd_;
    engine::ui::Image* panel_;
    engine::ui::Text* text_;
    int32_t failures_seen_ = 0;
    float left_ = 0;
};

}  // namespace riichi
