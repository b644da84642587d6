#pragma once
// The small pieces of the tutorial screens beside the lesson popup:
//
//   TutorialGroup            one block of text as a column of text lines and tile rows
//   TutorialEntry            one text line of such a column
//   TutorEntry               a line that expands and collapses on a tap, [+] / [-]
//   TutorPanelController     fills a panel with one entry copied from a template
//   HideTutorialPanel        hides and shows the lesson popup (a shared fading group)
//   HideTutorialEventSystem  press and hold a control to hide the popup
//
// None of them owns a UI node it did not make; each must not outlive the nodes it
// hooks (destructors unhook).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/widgets.hpp"

namespace riichi {

// ---- TutorialGroup -------------------------------------------------------------------

/// One text line: a node named "test" holding the entry, sized to its text, anchored
/// at its parent's lower-left corner with its own upper-left corner as pivot.
class TutorialEntry {
  public:
    TutorialEntry(engine::ui::UiNode& parent, const std::string& entry,
                  const engine::ui::FontMetrics* font, int32_t font_size);
    engine::ui::UiNode* go = nullptr;
    engine::ui::Text* rt = nullptr;
    int32_t font_size = 0;
};

class TutorialGroup {
  public:
    /// `text` holds the source: entries separated by "~"; an entry whose first word is a
    /// tile's short name is a row of tile pictures, any other a line of text.
    TutorialGroup(engine::ui::UiNode& group, engine::ui::Text* text,
                  const engine::ui::FontMetrics* group_font, int32_t font_size);

    engine::ui::Text* text;
    std::vector<std::string> split_entries;
    const engine::ui::FontMetrics* group_font;
    int32_t font_size;
    std::array<std::string, 34> tile_abr;

    /// Once the scene's objects exist: fills tile_abr, then builds the column.
    void start();
    bool isSpriteTiles(std::string_view str) const;
    /// Each entry hangs below the previous one (each is the next one's parent).
    void parseEntry();
    /// The entries' nodes, in order (a text line's node or a tile row).
    const std::vector<engine::ui::UiNode*>& built() const { return built_; }

  private:
    engine::ui::UiNode& group_;
    std::vector<engine::ui::UiNode*> built_;
};

// ---- TutorEntry and TutorPanelController -----------------------------------------------

class TutorEntry {
  public:
    /// Hooks the text widget and the button of the entry's object (`button` holds the text).
    TutorEntry(engine::ui::Button& button, engine::ui::Text& entry_text_widget);
    ~TutorEntry();
    TutorEntry(const TutorEntry&) = delete;
    TutorEntry& operator=(const TutorEntry&) = delete;

    std::string main_text = "placeholder";
    std::string desc = "some real details go here";
    bool extended = false;
    engine::ui::Text* entry_text_widget;
    engine::ui::Button* button;

    /// The first tap expands: red [-], the text, a new line and the details; the next
    /// collapses to the green [+] and the text.
    void toggleExtend();

  private:
    engine::ui::HandlerList<>::Id click_id_ = 0;
};

class TutorPanelController {
  public:
    /// `make_entry` copies the entry template under the panel and answers its button
    /// and text.
    using Template = std::function<engine::ui::Button&(engine::ui::UiNode& panel)>;
    TutorPanelController(engine::ui::UiNode& panel, Template entry_template);
    std::unique_ptr<TutorEntry> tutor_entry;

    void start() { newEntry(); }
    void newEntry();

  private:
    engine::ui::UiNode& panel_;
    Template template_;
};

// ---- hiding the popup ---------------------------------------------------------------------

class HideTutorialPanel {
  public:
    /// `tutorial_cg_temp` is the lesson popup's fading group (null: none, logged).
    explicit HideTutorialPanel(engine::ui::FadingGroup* tutorial_cg_temp);
    ~HideTutorialPanel();
    engine::ui::FadingGroup* tutorial_cg_temp;
    /// Shared by every panel and control of the scene.
    static engine::ui::FadingGroup* tutorial_cg;

    /// Invisible and inert, or shown and answering again.
    static void hideTutorial();
    static void showTutorial();
};

class HideTutorialEventSystem {
  public:
    /// While `control` is pressed the popup is hidden.
    explicit HideTutorialEventSystem(engine::ui::UiNode& control);
    ~HideTutorialEventSystem();
    HideTutorialEventSystem(const HideTutorialEventSystem&) = delete;
    HideTutorialEventSystem& operator=(const HideTutorialEventSystem&) = delete;

  private:
    engine::ui::UiNode& control_;
    engine::ui::HandlerList<const engine::ui::PointerEvent&>::Id press_id_ = 0, release_id_ = 0;
};

}  // namespace riichi
