/*
 * Builds a nested column of text lines and tile rows from one string, runs a line that toggles
 * between a short and a long text, and hides or shows a popup. TutorialGroup::start() fills the
 * table of tile names before parsing, because parseEntry() needs it to tell a tile row from text.
 * TutorialPanelController aside, hiding goes through shared static state: press and release
 * handlers on a control call static methods that act on the fading group registered last.
 */
#include "tutorial/tutorial_panels.hpp"

#include <memory>

#include "engine/log.hpp"
#include "presentation/sprite_hand.hpp"
#include "tiles/short_names.hpp"
#include "tutorial/split_text.hpp"

namespace riichi {

namespace ui = engine::ui;

namespace {

// Lower-left anchor, upper-left pivot: placed at (0, 0) a node hangs below its parent.
void hangBelow(ui::UiNode& n) {
    n.setAnchors({0, 0}, {0, 0});
    n.setPivot({0, 1});
    n.setAnchoredPosition({0, 0});
}
}  // namespace

// ---- TutorialGroup -------------------------------------------------------------------

TutorialEntry::TutorialEntry(ui::UiNode& parent, const std::string& entry,
                             const ui::FontMetrics* font, int32_t size)
    : font_size(size) {
    rt = &parent.add<ui::Text>("test", entry);
    rt->setFont(font);
    rt->setFontSize(size);
    rt->setWrap(false);
    // With wrapping off, the node grows to the text's real size, so an entry hung at its lower
    // edge starts right under it.
    rt->setContentSizeFit(ui::ContentSizeFit::PreferredSize, ui::ContentSizeFit::PreferredSize);
    hangBelow(*rt);
    go = rt;
}

TutorialGroup::TutorialGroup(ui::UiNode& group, ui::Text* source, const ui::FontMetrics* font,
                             int32_t size)
    : text(source), group_font(font), font_size(size), group_(group) {}

void TutorialGroup::start() {
    static const char* const kNames[34] = {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9",
                                           "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9",
                                           "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9",
                                           "dg", "dw", "dr", "we", "ws", "ww", "wn"};
    for (size_t i = 0; i < tile_abr.size(); ++i) tile_abr[i] = kNames[i];
    parseEntry();
}

// Only the first word is compared, whole and case-sensitive: "b1 b2 b3" is judged by "b1", while
// "b10" matches nothing. Without a space, find gives npos and the whole entry is the word.
bool TutorialGroup::isSpriteTiles(std::string_view str) const {
    const std::string_view first = str.substr(0, str.find(' '));
    for (const std::string& name : tile_abr)
        if (first == name) return true;
    return false;
}

void TutorialGroup::parseEntry() {
    // A null source widget is read as an empty string.
    split_entries = splitText(text ? text->text() : std::string(), '~');
    ui::UiNode* parent = &group_;
    for (const std::string& entry : split_entries) {
        ui::UiNode* made = nullptr;
        if (isSpriteTiles(entry)) {
            made = &parent->add<SpriteHand>("spritehand", entry, 40.0f, true);
            hangBelow(*made);
        } else {
            // The temporary only hands over the node pointer; the node itself was added under
            // parent.
            made = TutorialEntry(*parent, entry, group_font, font_size).go;
        }
        built_.push_back(made);
        // "Hi~b1 b2~Bye" puts "Hi" under the group, the tile row under "Hi" and "Bye" under the
        // row, so moving one entry moves all those after it.
        parent = made;
    }
}

// ---- TutorEntry and TutorPanelController -----------------------------------------------

TutorEntry::TutorEntry(ui::Button& b, ui::Text& t) : entry_text_widget(&t), button(&b) {
    // The handler captures this, so the entry must stay at one address and unhook itself before it
    // goes.
    click_id_ = button->onClick().add([this] { toggleExtend(); });
}

TutorEntry::~TutorEntry() {
    button->onClick().remove(click_id_);
}

// The whole string is rebuilt on each tap, so a changed main_text or desc shows from the next tap
// on.
void TutorEntry::toggleExtend() {
    if (extended) {
        entry_text_widget->setText("<color=#00ff00ff>[+]</color>" + main_text);
        extended = false;
    } else {
        entry_text_widget->setText("<color=#ff0000ff>[-]</color>" + main_text + "\n\t" + desc);
        extended = true;
    }
}

TutorPanelController::TutorPanelController(ui::UiNode& panel, Template entry_template)
    : panel_(panel), template_(std::move(entry_template)) {}

void TutorPanelController::newEntry() {
    if (!template_) return;
    ui::Button& b = template_(panel_);
    ui::Text* t = nullptr;
    // Takes the first text among the button's direct children; deeper ones are not searched, and a
    // button without one gets a new text.
    for (int i = 0; i < b.childCount() && !t; ++i) t = dynamic_cast<ui::Text*>(b.child(i));
    if (!t) t = &b.add<ui::Text>("entry text");
    tutor_entry = std::make_unique<TutorEntry>(b, *t);
    t->setText("Sup dawg.");
}

// ---- hiding the popup ---------------------------------------------------------------------

ui::FadingGroup* HideTutorialPanel::tutorial_cg = nullptr;

HideTutorialPanel::HideTutorialPanel(ui::FadingGroup* group) : tutorial_cg_temp(group) {
    tutorial_cg = group;
    if (!group) engine::debugLog("couldn't find tutorial popup");
}

HideTutorialPanel::~HideTutorialPanel() {
    // Clears the shared pointer only while it is still this panel's group, so an older panel
    // destroyed late leaves a newer registration in place.
    if (tutorial_cg == tutorial_cg_temp) tutorial_cg = nullptr;
}

void HideTutorialPanel::hideTutorial() {
    if (!tutorial_cg) return;
    tutorial_cg->setAlpha(0);
    tutorial_cg->setInteractable(false);
    tutorial_cg->setBlocksRaycasts(false);
}

void HideTutorialPanel::showTutorial() {
    if (!tutorial_cg) return;
    tutorial_cg->setAlpha(1);
    tutorial_cg->setInteractable(true);
    tutorial_cg->setBlocksRaycasts(true);
}

HideTutorialEventSystem::HideTutorialEventSystem(ui::UiNode& control) : control_(control) {
    press_id_ = control_.onPointerPress().add(
        [](const ui::PointerEvent&) { HideTutorialPanel::hideTutorial(); });
    release_id_ = control_.onPointerRelease().add(
        [](const ui::PointerEvent&) { HideTutorialPanel::showTutorial(); });
}

HideTutorialEventSystem::~HideTutorialEventSystem() {
    control_.onPointerPress().remove(press_id_);
    control_.onPointerRelease().remove(release_id_);
}

}  // namespace riichi
