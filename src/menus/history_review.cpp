// MATCH HISTORY's review of a match and the discard drills. Sections: the review's texts,
// opening a review, its overlay, the drills.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/log.hpp"
#include "engine/printable.hpp"
#include "menus/history_screen.hpp"
#include "menus/menu_style.hpp"
#include "menus/persistent_data.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_info.hpp"
#include "records/record_store.hpp"
#include "records/replay.hpp"
#include "review/drills.hpp"

namespace riichi {

namespace {

using engine::ui::Button;
using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::UiNode;
using engine::ui::Vec2;

// A decision's mark on the strip: pale for a small difference, deep red for a costly one.
Color costColor(float cost) {
    // The cost is scaled to 0..1 over 3000 points and clamped, so a dearer decision looks the same
    // as one of 3000. Green and blue fall with it: a cost of 1500 gives t = 0.5, green 0.55 and
    // blue 0.225.
    const float t = std::clamp(cost / 3000.0f, 0.0f, 1.0f);
    return Color{0.98f, 0.85f - 0.6f * t, 0.35f - 0.25f * t, 1};
}

// Kinds run from 0 to 33; a value outside that range gives "?" and does not reach fromInt().
// tileButton() also uses this name to find the tile's picture.
std::string tileText(int32_t kind) {
    return kind >= 0 && kind < 34 ? MahjongTileData::fromInt(kind).getShortName() : "?";
}

// The clamp comes before the rounding because the result must fit an int32_t: one billion does,
// while an unbounded double might not.
std::string pointsText(double v) {
    return formatPoints(static_cast<int32_t>(std::lround(std::clamp(v, -1e9, 1e9))));
}

// A shanten of 0 or less reads as "ready". A choice with shanten 2, 5 kinds and 17 unseen tiles
// gives "2 from ready, 5 kinds / 17 tiles".
std::string shapeText(const review::Choice& c) {
    const std::string steps =
        c.shanten <= 0 ? std::string("ready") : std::to_string(c.shanten) + " from ready";
    return steps + ", " + std::to_string(c.effective_kinds) + " kinds / " +
           std::to_string(c.effective_unseen) + " tiles";
}

// The choice's danger against each seat that threatens ("danger Mir 0.4"), "" when none.
std::string dangerText(const review::Choice& c, int32_t self) {
    // s stays empty until the first threatening seat is found, and that emptiness decides below
    // whether "danger " or a comma goes in front of the next seat.
    std::string s;
    for (int32_t seat = 0; seat < 4; ++seat) {
        // The test is on the unrounded value, so a danger of 0.04 passes it and is then printed as
        // "0.0".
        if (seat == self || c.danger[static_cast<size_t>(seat)] <= 0) continue;
        char buf[48];
        // snprintf cuts off at the buffer's size, so a long seat name shortens the text and does
        // not run past the end.
        std::snprintf(buf, sizeof buf, "%s %.1f", seatName(seat).c_str(),
                      static_cast<double>(c.danger[static_cast<size_t>(seat)]));
        s += (s.empty() ? "danger " : ", ") + std::string(buf);
    }
    return s;
}

// Adding half of the whole before the integer division rounds to the nearest percent: 2 of 3 is
// (200 + 1) / 3 = 67. A whole of 0 gives "-" and avoids a division by zero.
std::string percent(int32_t part, int32_t whole) {
    return whole > 0 ? std::to_string((100 * part + whole / 2) / whole) + "%" : "-";
}

// The review's strip: a button that also keeps where along it the last click fell.
class StripButton final : public Button {
  public:
    using Button::Button;
    // The place is stored before the base class handles the click, because the handler added in
    // buildReviewOverlay() reads clickX() and must find this click's value there, not the one
    // before.
    void pointerClick(const engine::ui::PointerEvent& e) override {
        // Measured from the strip's left edge, so the handler can divide it by the strip's width.
        click_x_ = e.position.x - rect().x;
        Button::pointerClick(e);
    }
    float clickX() const { return click_x_; }

  private:
    float click_x_ = 0;
};

// A tile picture as a button of the drill's hand (placed by the caller).
Button& tileButton(UiNode& parent, const std::string& name, int32_t kind) {
    // The button itself is a clear white layer that brightens on hover and press; the tile is a
    // child picture. answerDrill() reaches that picture as child(0), so it has to stay the
    // button's first child.
    Button& b = parent.add<Button>(name);
    Button::Colors c;
    c.normal = Color{1, 1, 1, 0.0f};
    c.hovered = Color{1, 1, 1, 0.15f};
    c.pressed = Color{1, 1, 1, 0.3f};
    // Disabled looks like normal, so switching the hand off after an answer changes no colours by
    // itself; answerDrill() does the dimming on the pictures.
    c.disabled = c.normal;
    b.setColors(c);
    Image& pic = b.add<Image>(
        "picture", "sprites/2dtiles/" + std::to_string(SpriteHand::stringToIndex(tileText(kind))));
    pic.stretchToParent();
    // The picture covers the whole button and would otherwise take the pointer's events in its
    // place.
    pic.setRaycastTarget(false);
    return b;
}

}  // namespace

// ---- the review's texts -------------------------------------------------------------------

std::vector<std::string> HistoryScreen::comparisonLines() const {
    // review_at_ is -1 until a decision has been chosen. An empty result makes refreshReview()
    // hide the card, so callers need no check of their own.
    if (!review_ || review_at_ < 0 || review_at_ >= static_cast<int32_t>(review_->decisions.size()))
        return {};
    const review::Decision& d = review_->decisions[static_cast<size_t>(review_at_)];
    std::vector<std::string> out;
    out.push_back(d.where + ": " + review::decisionName(d.kind));
    // The shanten and acceptance figures are shown for discards and calls; other kinds of decision
    // get their text alone.
    const bool shaped =
        d.kind == review::DecisionKind::discard || d.kind == review::DecisionKind::call;
    out.push_back("You: " + d.player.text + (shaped ? "  (" + shapeText(d.player) + ")" : ""));
    if (std::string dg = dangerText(d.player, review_->seat); !dg.empty())
        out.push_back("   " + dg);
    const std::string label = review::tierLabel(review_->tier);
    // When both agree, the tier's choice is the player's, so its text, shape, danger and cost
    // lines are left out and the card stays at two or three lines.
    const std::string tier = d.agree ? label + " agrees" : label + ": " + d.tier.text;
    out.push_back(tier + (shaped && !d.agree ? "  (" + shapeText(d.tier) + ")" : ""));
    if (!d.agree)
        if (std::string dg = dangerText(d.tier, review_->seat); !dg.empty())
            out.push_back("   " + dg);
    // The cost line exists for differing choices alone, and the remark on the deal-in is a part of
    // it, so an agreed decision does not show that remark.
    if (!d.agree)
        out.push_back("Estimated cost: " + pointsText(d.cost) + " points" +
                      (d.avoidable_deal_in ? " (dealt in holding a safe tile)" : ""));
    return out;
}

// ---- opening a review -----------------------------------------------------------------------

Button* HistoryScreen::reviewButton(size_t index) const {
    return index < review_rows_.size() ? review_rows_[index] : nullptr;
}

// The folder given to show() goes before the one of the persistent data. With neither the path is
// empty, which callers take to mean that nothing can be loaded or saved.
std::filesystem::path HistoryScreen::dataFolder() const {
    if (!data_folder_.empty()) return data_folder_;
    return pd ? pd->folder() : std::filesystem::path();
}

// The store is made at the first call, so its file is not read before a review or a drill needs
// it. The folder has to be known by then, which is why showDrills() calls show() first.
review::ReviewStore& HistoryScreen::store() {
    if (!store_) {
        store_ = std::make_unique<review::ReviewStore>();
        const std::filesystem::path folder = dataFolder();
        std::string error;
        // A file that cannot be read is logged and does not stop the caller: store_ is already
        // set, so the same object is used from here on and the load is not tried again.
        if (!folder.empty() && !store_->load(folder / review::ReviewStore::kFileName, &error))
            engine::debugLog("reviews: ", review::ReviewStore::kFileName, " not read: ", error);
    }
    return *store_;
}

// Builds on open(): that loads and replays the record and puts up the replay's nodes, then the
// review is computed from the session's record and laid over them. If open() refuses, it has
// already set the message.
bool HistoryScreen::openReview(size_t index) {
    if (!open(index)) return false;
    // The review is computed into a local object and handed to review_ after it succeeds, so a
    // failed one leaves no half-filled review behind.
    auto r = std::make_unique<review::Review>();
    std::string error;
    review::ReviewOptions options;
    options.check_replay = false;  // open() has just replayed it whole
    if (!review::reviewRecord(session_->record(), options, *r, error)) {
        // Close first, then set the message: closeReplay() removes the replay's message line and
        // points message_text_ back at the list's, so a message set earlier would vanish with the
        // replay.
        closeReplay();
        setMessage("This record cannot be reviewed: " + engine::printable(error), true);
        return false;
    }
    review_ = std::move(r);
    // -1 means that no decision is chosen yet, so the comparison stays hidden and the next mistake
    // is searched for from the start.
    review_at_ = -1;
    // The rating and the drills outlive the screen.
    review::ReviewStore& s = store();
    // The record's file name is what a drill later keeps as its record; startDrill() looks for
    // that name in the records folder.
    s.addReview(saved_[index].path.filename().string(), saved_[index].ended_at, *review_);
    const std::filesystem::path folder = dataFolder();
    std::string error_save;
    // Failing to save does not end the review: it stays open, and the message appears on the
    // replay's own line, which open() has just made.
    if (!folder.empty() && !s.save(folder / review::ReviewStore::kFileName, &error_save))
        setMessage("The review could not be kept: " + engine::printable(error_save), true);
    titleText().setText("Review");
    buildReviewOverlay();
    // The summary goes up before the refresh, because refreshReview() asks summaryShown() and
    // keeps the comparison card hidden under it.
    setSummaryShown(true);
    refreshReplay();
    return true;
}

// ---- the review's overlay -------------------------------------------------------------------

void HistoryScreen::buildReviewOverlay() {
    // Needs the nodes of buildReplay() as the parent and for measuring, and a finished review for
    // the marks and the summary.
    if (!replay_ || !review_) return;
    const Vec2 sz = size();
    const float margin = px(24), gap = px(16), button_h = px(110);
    // The replay's controls stand at the bottom (upright) or the right (wide); the review's
    // row goes over them: PREVIOUS, the strip, NEXT MISTAKE.
    const Button* first = control("previous round");
    // The anchored position's y is negated to get back the downward y that place() was given.
    // Should the button be missing, a height of px(400) is assumed for the controls.
    const float controls_top = first ? -first->placement().anchored_position.y : sz.y - px(400);
    // The same width as the side column in buildReplay(), so on a wide screen these buttons line
    // up with the replay's controls above them.
    const float bar_w = wide() ? std::min(sz.x * 0.25f, px(620)) : sz.x - 2 * margin;
    const float bar_x = wide() ? sz.x - margin - bar_w : margin;
    // A wide screen needs two rows of buttons over the bottom margin, hence two heights and one
    // gap; an upright one needs a single row above the replay's controls.
    const float row_y = wide() ? sz.y - margin - 2 * button_h - gap : controls_top - gap - button_h;
    const float small_w = wide() ? (bar_w - gap) / 2 : px(230);

    struct Control {
        const char* name;
        const char* caption;
        std::function<void()> act;
    };
    // The names are the keys under which control() finds the buttons: refreshReview() switches the
    // two mistake buttons on and off, and setSummaryShown() changes the caption of the third.
    const std::vector<Control> controls = {
        {"previous mistake", "< MISTAKE", [this] { previousMistake(); }},
        {"next mistake", "MISTAKE >", [this] { nextMistake(); }},
        {"summary", "SUMMARY", [this] { setSummaryShown(!summaryShown()); }},
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        Button& btn = menu_style::button(*replay_, std::string("review ") + controls[i].name,
                                         controls[i].caption, unit());
        Vec2 at;
        Vec2 bsize{small_w, button_h};
        if (wide()) {
            // Two to a row: the mistake buttons (0 and 1) share row 0, and the summary (2) starts
            // row 1 at the left.
            const size_t row = i / 2;
            at = {bar_x + static_cast<float>(i % 2) * (small_w + gap),
                  row_y + static_cast<float>(row) * (button_h + gap)};
        } else {
            // Upright: the mistake buttons at both ends of the strip's row, the summary
            // button in the message line's place over it.
            at = i == 0   ? Vec2{bar_x, row_y}
                 : i == 1 ? Vec2{bar_x + bar_w - small_w, row_y}
                          : Vec2{bar_x + bar_w - small_w, row_y - gap - button_h};
        }
        place(btn, at, bsize);
        if (Text* cap = menu_style::captionOf(btn)) cap->setFontSize(fontPx(30));
        btn.onClick().add(controls[i].act);
        controls_[controls[i].name] = &btn;
    }
    // The strip: the whole match left to right, each decision where the tier differs a
    // mark coloured by its cost; a tap jumps to the nearest mark.
    StripButton& strip = replay_->add<StripButton>("review strip");
    strip_ = &strip;
    const Vec2 strip_at =
        wide() ? Vec2{margin, sz.y - margin - button_h} : Vec2{bar_x + small_w + gap, row_y};
    // On an upright screen the strip fills what the two buttons leave, one gap from each. On a
    // wide one it starts a margin from the left and ends two margins before the button column.
    const float strip_w =
        wide() ? sz.x - 2 * margin - bar_w - 2 * margin : bar_w - 2 * (small_w + gap);
    place(*strip_, strip_at, {strip_w, button_h});
    Button::Colors c;
    // One colour for all states, so that hovering over or pressing the strip does not make its
    // marks seem to change.
    c.normal = menu_style::kPanel;
    c.hovered = menu_style::kPanel;
    c.pressed = menu_style::kPanel;
    c.disabled = c.normal;
    strip_->setColors(c);
    strip_->setCornerRadius(px(14));
    // At least 1, so the divisions below stay defined for a review without decisions.
    const auto n = static_cast<float>(std::max<size_t>(1, review_->decisions.size()));
    // A mark is as wide as its decision's share of the strip, but no thinner than px(6). With 300
    // decisions on a width of 1200 the share is 4, so where px(6) is 6 neighbouring marks overlap
    // a little.
    const float mark_w = std::max(px(6), strip_w / n);
    for (size_t i = 0; i < review_->decisions.size(); ++i) {
        // Decision i begins at i / n of the width. The click handler turns the same formula round,
        // so the two have to change together.
        const review::Decision& d = review_->decisions[i];
        // Round boundaries as thin pale lines, the marks over them.
        if (i > 0 && d.round != review_->decisions[i - 1].round) {
            Image& line = strip_->add<Image>("review round " + std::to_string(d.round));
            place(line, {strip_w * static_cast<float>(i) / n, px(8)}, {px(2), button_h - px(16)});
            line.setTint(Color{1, 1, 1, 0.25f});
            line.setRaycastTarget(false);
        }
        if (d.agree) continue;
        Image& mark = strip_->add<Image>("review mark " + std::to_string(i));
        place(mark, {strip_w * static_cast<float>(i) / n, px(18)}, {mark_w, button_h - px(36)});
        mark.setTint(costColor(d.cost));
        // Marks and lines let the pointer through; otherwise a tap on a mark would not reach the
        // strip that handles it.
        mark.setRaycastTarget(false);
    }
    // The reference to the strip is good for as long as the handler is, since the strip holds the
    // handler and both go when the replay's nodes are removed.
    strip_->onClick().add([this, &strip] {
        // The click's place along the strip picks the decision.
        const float x = strip.clickX();
        const float width = std::max(1.0f, strip.rect().w);
        const auto count = static_cast<int32_t>(review_ ? review_->decisions.size() : 0);
        if (count == 0) return;
        // A tap at 600 of 1200 with 40 decisions gives 600 / 1200 * 40 = 20. The clamp matters at
        // the right edge, where the result would be 40, one past the last index.
        const int32_t at =
            std::clamp(static_cast<int32_t>(x / width * static_cast<float>(count)), 0, count - 1);
        // Looks for the nearest decision that differs. The comparison is strict, so on a tie the
        // earlier one stays: with marks at 18 and 22, a tap at 20 goes to 18.
        int32_t best = -1;
        for (int32_t i = 0; i < count; ++i)
            if (!review_->decisions[static_cast<size_t>(i)].agree &&
                (best < 0 || std::abs(i - at) < std::abs(best - at)))
                best = i;
        // Without a single differing decision the tap goes to the decision under it.
        jumpToDecision(best >= 0 ? best : at);
    });

    // The comparison, over the table under the round's panel.
    const float card_w =
        std::min(sz.x - 2 * margin - (wide() ? 2 * (bar_w + margin) : 0), px(1100));
    // On an upright screen the extra px(170) clears the round's panel, which is px(150) high
    // there; on a wide one that panel stands at the side.
    const float card_top = headerHeight() + margin + (wide() ? 0 : px(170));
    review_card_ = &replay_->add<Image>("review card");
    review_card_->setTint(menu_style::kCard);
    review_card_->setCornerRadius(px(22));
    review_card_->setRaycastTarget(false);
    // The height is provisional: refreshReview() sets it from the lines it writes.
    place(*review_card_, {(sz.x - card_w) / 2, card_top}, {card_w, px(300)});
    review_card_->setShown(false);

    // The summary is filled once, here, because the review does not change while it is open; later
    // it is merely shown and hidden.
    summary_card_ = &replay_->add<Image>("review summary");
    summary_card_->setTint(menu_style::kCard);
    summary_card_->setCornerRadius(px(22));
    summary_card_->setRaycastTarget(false);
    const review::Review& r = *review_;
    std::vector<std::string> lines = {
        "Rating " + std::to_string(r.rating) + " of 100",
        std::string("Agrees with ") + review::tierLabel(r.tier) + ": " +
            percent(r.agreed, static_cast<int32_t>(r.decisions.size())) + " of " +
            std::to_string(r.decisions.size()) + " decisions",
        "Best shanten kept: " + percent(r.kept_best_shanten, r.discards) + " of discards",
        "Best acceptance kept: " + percent(r.kept_best_acceptance, r.discards),
        "Deal-ins a fold would have avoided: " + std::to_string(r.avoidable_deal_ins),
        "Estimated loss: " + pointsText(r.total_cost) + " points",
    };
    if (!r.costliest.empty()) lines.emplace_back("Costliest:");
    // These are indices into the review's decisions, not decisions themselves.
    for (int32_t i : r.costliest) {
        const review::Decision& d = r.decisions[static_cast<size_t>(i)];
        lines.push_back("  " + d.where + "  " + d.player.text + " (" + review::tierLabel(r.tier) +
                        " " + d.tier.text + ")  " + pointsText(d.cost));
    }
    float y = px(28);
    for (size_t i = 0; i < lines.size(); ++i) {
        Text& t =
            addText(*summary_card_, "summary line " + std::to_string(i), lines[i], {px(30), y},
                    {card_w - px(60), px(54)}, fontPx(i == 0 ? 44 : 34), menu_style::kCardInk);
        if (i == 0) t.setStyle(true, false);
        y += i == 0 ? px(66) : px(50);
    }
    // Placed last, since the height follows from the lines. With the six fixed lines y ends at
    // px(28) + px(66) + 5 * px(50), which is 344 at a scale of 1, and the card is 368 high.
    place(*summary_card_, {(sz.x - card_w) / 2, card_top}, {card_w, y + px(24)});
}

// Runs at the end of refreshReplay() and when the summary is hidden. In a plain replay or a drill
// there is no card and no review, and it returns at once.
void HistoryScreen::refreshReview() {
    if (!review_card_ || !review_) return;
    while (review_card_->childCount() > 0)
        review_card_->remove(*review_card_->child(review_card_->childCount() - 1));
    // The card shows while the replay stands at the decision chosen.
    bool at_decision = false;
    if (review_at_ >= 0 && session_) {
        const review::Decision& d = review_->decisions[static_cast<size_t>(review_at_)];
        // The session's own place decides, not the last jump: stepping away from the decision
        // hides the card, and stepping back to it brings the card up again. review_at_ keeps its
        // value meanwhile.
        at_decision = session_->currentRound() == d.round && session_->currentAction() == d.action;
    }
    const std::vector<std::string> lines =
        at_decision ? comparisonLines() : std::vector<std::string>{};
    // The result and the summary lie over the same part of the table, so the comparison gives way
    // to both. refreshReplay() must therefore have set the result card's state before this runs.
    review_card_->setShown(!lines.empty() && !resultShown() && !summaryShown());
    const float cw = review_card_->placement().size_delta.x;
    float y = px(24);
    for (size_t i = 0; i < lines.size(); ++i) {
        Text& t = addText(*review_card_, "compare line " + std::to_string(i), lines[i], {px(28), y},
                          {cw - px(56), px(50)}, fontPx(i == 0 ? 36 : 32), menu_style::kCardInk);
        if (i == 0) t.setStyle(true, false);
        y += px(48);
    }
    // The width is kept and the height follows the lines: five lines at a scale of 1 give 24 + 5 *
    // 48 + 20 = 284.
    review_card_->setSizeDelta({cw, y + px(20)});
    // A negative result means that there is no such mistake. Before the first jump review_at_ is
    // -1, and 0 is passed in its place, as previousMistake() below does too.
    const bool any_before = review_->previousMistake(review_at_ < 0 ? 0 : review_at_) >= 0;
    const bool any_after = review_->nextMistake(review_at_) >= 0;
    if (Button* b = control("previous mistake")) b->setInteractable(any_before);
    if (Button* b = control("next mistake")) b->setInteractable(any_after);
}

// The one place that moves review_at_ to a decision. The range check also takes in the negative
// index the two searches give when they find nothing, so their callers pass the result on
// unchecked.
void HistoryScreen::jumpToDecision(int32_t index) {
    if (!review_ || index < 0 || index >= static_cast<int32_t>(review_->decisions.size())) return;
    // Set before the two calls below, because both end in refreshReview(), which reads it. The
    // card appears with the second, once the table stands at the decision.
    review_at_ = index;
    setSummaryShown(false);
    const review::Decision& d = review_->decisions[static_cast<size_t>(index)];
    seek(d.round, d.action);
}

void HistoryScreen::nextMistake() {
    if (review_) jumpToDecision(review_->nextMistake(review_at_));
}

void HistoryScreen::previousMistake() {
    if (review_) jumpToDecision(review_->previousMistake(review_at_ < 0 ? 0 : review_at_));
}

// The caption names what the next press will do. Showing the summary hides the comparison
// directly; hiding it leaves to refreshReview() whether the comparison comes back.
void HistoryScreen::setSummaryShown(bool shown) {
    if (!summary_card_) return;
    summary_card_->setShown(shown);
    if (Button* b = control("summary"))
        if (Text* cap = menu_style::captionOf(*b)) cap->setText(shown ? "HIDE" : "SUMMARY");
    if (review_card_ && shown) review_card_->setShown(false);
    if (!shown) refreshReview();
}

bool HistoryScreen::summaryShown() const {
    return summary_card_ && summary_card_->shown();
}

// ---- the drills -----------------------------------------------------------------------------

engine::ui::Button* HistoryScreen::drillTileButton(size_t i) const {
    return i < drill_buttons_.size() ? drill_buttons_[i] : nullptr;
}

// show() comes first: it closes a replay still open and sets the folder from which store() reads
// the drills at its first use.
void HistoryScreen::showDrills(const std::filesystem::path& data_folder) {
    show(data_folder);
    titleText().setText("Drills");
    review::ReviewStore& s = store();
    if (s.openDrills() == 0) {
        // Nothing reviewed yet: a self-played match's mistakes, a new one each time.
        const auto seed =
            drill_seed != 0
                ? drill_seed
                : static_cast<uint64_t>(
                      std::chrono::system_clock::now().time_since_epoch().count() & 0x7fffffff);
        // The match follows from its seed alone, so the store keeps the number and startDrill()
        // plays the match again from it. A drill_seed other than 0 takes the clock's place and
        // makes the drills repeatable.
        const records::MatchRecord m = review::selfPlayRecord(seed);
        review::Review r;
        std::string error;
        review::ReviewOptions o;
        o.seat = 0;
        o.check_replay = false;
        // If the match cannot be reviewed no drills are added, and startDrill() tells the player
        // so when it gets an index out of range.
        if (review::reviewRecord(m, o, r, error)) s.addSelfPlayDrills(seed, r);
    }
    startDrill(s.nextDrill());
}

// Finds the drill's match, checks it and then replaces what is on screen. Until closeReplay()
// below, the previous drill stays as it was, so an early return leaves it in place.
void HistoryScreen::startDrill(int32_t index) {
    review::ReviewStore& s = store();
    if (index < 0 || index >= static_cast<int32_t>(s.drills().size())) {
        setMessage("No drill is left: review a match to make new ones.", false);
        return;
    }
    const review::DrillEntry d = s.drills()[static_cast<size_t>(index)];
    records::MatchRecord record;
    bool found = false;
    if (d.selfPlay()) {
        uint64_t seed = 0;
        // What follows "self-play:" has to be a number to its last character: "self-play:42" is
        // taken, while "self-play:42x" and an empty number are refused.
        const std::string_view digits =
            std::string_view(d.record).substr(std::string_view("self-play:").size());
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
        if (ec == std::errc{} && end == digits.data() + digits.size()) {
            record = review::selfPlayRecord(seed);
            found = !record.rounds.empty();
        }
    } else if (!dataFolder().empty()) {
        // The name was checked as a record file's name when the drills file was read.
        std::string why;
        // The file may have changed since the drill was made, so it is read and replayed in full
        // before its position is used.
        found = records::loadRecord(records::recordsFolder(dataFolder()) / d.record, record, why) &&
                records::checkRecord(record).consistent;
        if (!found) engine::debugLog("drills: ", d.record, " not used: ", why);
    }
    // Empty when the match was not found, and also when drillPosition() finds no position for the
    // drill in it.
    const auto position = found ? review::drillPosition(record, d) : std::nullopt;
    if (!position) {
        // Its match is gone (or damaged): the drill is retired and the next one asked.
        for (int32_t k = 0; k < review::DrillEntry::kRetiredAfter; ++k) s.answered(index, true);
        // The failed drill has been marked as answered right often enough to retire it, so calling
        // this method again moves on to another. It ends when none is left or the same one comes
        // back.
        const int32_t next = s.nextDrill(index);
        if (next >= 0 && next != index) startDrill(next);
        return;
    }
    // Has to come before the new state is set: it resets drill_, drill_index_, the verdict and
    // all_hands_ along with the old session.
    closeReplay();
    session_ = std::make_unique<records::ReplaySession>(record);
    if (!session_->seek(d.round, d.action)) {
        setMessage("This drill's match does not replay: " + engine::printable(session_->problem()),
                   true);
        session_.reset();
        return;
    }
    drill_ = std::make_unique<review::DrillPosition>(*position);
    drill_index_ = index;
    drill_answered_ = false;
    drill_verdict_.clear();
    // Set before buildReplay(), which takes the button's caption from it, and before the refresh,
    // which lays the other hands by it. closeReplay() turns it on again afterwards.
    all_hands_ = false;
    buildReplay();
    titleText().setText("Drills");
    // The overlay hides the replay's controls but leaves them in controls_, because
    // refreshReplay() below uses four of them without checking for null. The title is set after
    // buildReplay(), which writes its own.
    buildDrillOverlay();
    refreshReplay();
}

void HistoryScreen::buildDrillOverlay() {
    if (!replay_ || !drill_) return;
    // The replay's own controls would walk away from the position: a drill has none.
    for (auto& [name, button] : controls_) button->setShown(false);
    const Vec2 sz = size();
    const float margin = px(24), gap = px(12);
    // The view's hand holds a count for each kind; here it becomes one entry per tile in order of
    // kind. Counts of 2 for kind 0 and 1 for kind 4 give 0, 0, 4.
    drill_tiles_.clear();
    for (int32_t k = 0; k < 34; ++k)
        for (int32_t c = 0; c < drill_->position.view.hand[static_cast<size_t>(k)]; ++c)
            drill_tiles_.push_back(k);
    // Two rows of seven on an upright screen, one row on a wide one; a picture's width is
    // two thirds of its height.
    const size_t per_row = wide() ? 14 : 7;
    const float avail = (wide() ? std::min(sz.x * 0.7f, px(1900)) : sz.x - 2 * margin);
    // What remains after the gaps is shared among a full row. With 982 available, gaps of 12 and
    // seven tiles: (982 - 72) / 7 = 130, and the height is then 182.
    const float tile_w = std::min(
        px(150), (avail - gap * static_cast<float>(per_row - 1)) / static_cast<float>(per_row));
    const float tile_h = tile_w * 1.4f;
    // Rounds up, so a last row that is not full still counts: 8 tiles at 7 per row make (8 + 6) /
    // 7 = 2 rows.
    const size_t rows = (drill_tiles_.size() + per_row - 1) / per_row;
    const float block_w = static_cast<float>(per_row) * (tile_w + gap) - gap;
    const float top = sz.y - margin - static_cast<float>(rows) * (tile_h + gap);
    // Kept parallel to drill_tiles_: the same index gives a button and its kind, which
    // answerDrill() relies on for the dimming.
    drill_buttons_.clear();
    for (size_t i = 0; i < drill_tiles_.size(); ++i) {
        const float x = (sz.x - block_w) / 2 + static_cast<float>(i % per_row) * (tile_w + gap);
        const size_t row = i / per_row;
        const float y = top + static_cast<float>(row) * (tile_h + gap);
        Button& b = tileButton(*replay_, "drill tile " + std::to_string(i), drill_tiles_[i]);
        place(b, {x, y}, {tile_w, tile_h});
        // The handler carries the kind and not the index, so equal tiles in the hand give the same
        // answer.
        const int32_t kind = drill_tiles_[i];
        b.onClick().add([this, kind] { answerDrill(kind); });
        drill_buttons_.push_back(&b);
    }
    // The prompt and the counts, then (after an answer) both choices and NEXT DRILL.
    const Settings* st = pd ? &pd->settings() : nullptr;
    std::string counts = st ? "streak " + std::to_string(st->DRILL_STREAK) + ", " +
                                  std::to_string(st->DRILL_RIGHT) + " of " +
                                  std::to_string(st->DRILL_ANSWERS) + " right"
                            : std::string();
    const float card_w = std::min(sz.x - 2 * margin, px(1100));
    drill_card_ = &replay_->add<Image>("drill card");
    drill_card_->setTint(menu_style::kCard);
    drill_card_->setCornerRadius(px(22));
    drill_card_->setRaycastTarget(false);
    // Tall enough for the prompt and the counts. answerDrill() starts its lines at this same
    // px(130) and lengthens the card to fit them, so the two numbers belong together.
    place(*drill_card_, {(sz.x - card_w) / 2, headerHeight() + margin + px(170)},
          {card_w, px(130)});
    drill_prompt_ =
        &addText(*drill_card_, "drill prompt", "What would you discard?", {px(28), px(18)},
                 {card_w - px(56), px(54)}, fontPx(40), menu_style::kCardInk);
    drill_prompt_->setStyle(true, false);
    drill_counts_ = &addText(*drill_card_, "drill counts", counts, {px(28), px(74)},
                             {card_w - px(56), px(46)}, fontPx(32), menu_style::kCardInk);
    Button& next = menu_style::button(*replay_, "drill next", "NEXT DRILL", unit());
    place(next, {sz.x - margin - px(360), top - gap - px(120)}, {px(360), px(110)});
    next.onClick().add([this] { nextDrill(); });
    next.setShown(false);
    // Added after the loop that hides the replay's controls, and kept under a name of its own so
    // that answerDrill() can show it.
    controls_["next drill"] = &next;
}

// One answer counts per drill: drill_answered_ blocks a second one until startDrill() clears it.
// The result goes to the store, to the player's counters and to the card.
void HistoryScreen::answerDrill(int32_t kind) {
    if (!drill_ || drill_answered_ || !drill_card_) return;
    const review::DrillAnswer a = review::answerDrill(*drill_, kind);
    drill_answered_ = true;
    store().answered(drill_index_, a.right);
    if (pd) {
        Settings& s = pd->settings();
        // The counters stop at this limit. Adding one to it still fits an int32_t, so the addition
        // inside min() does not overflow there.
        constexpr int32_t kMost = 999'999'999;
        s.DRILL_ANSWERS = std::min(kMost, s.DRILL_ANSWERS + 1);
        s.DRILL_RIGHT = std::min(kMost, s.DRILL_RIGHT + (a.right ? 1 : 0));
        // A wrong answer puts the streak back to 0 but leaves the count of right answers alone.
        s.DRILL_STREAK = a.right ? std::min(kMost, s.DRILL_STREAK + 1) : 0;
        pd->save();
        if (drill_counts_)
            drill_counts_->setText("streak " + std::to_string(s.DRILL_STREAK) + ", " +
                                   std::to_string(s.DRILL_RIGHT) + " of " +
                                   std::to_string(s.DRILL_ANSWERS) + " right");
    }
    const std::filesystem::path folder = dataFolder();
    // Written after each answer, so progress does not wait for the screen to close; without a
    // folder it lasts as long as the store does.
    if (!folder.empty()) store().save(folder / review::ReviewStore::kFileName);
    drill_verdict_ = a.right ? "Right: " + a.reason
                             : std::string(review::tierLabel(AITier::expert)) + " throws " +
                                   tileText(a.best.discard) + ": " + a.reason;
    // Both choices, with their acceptance and danger.
    const float cw = drill_card_->placement().size_delta.x;
    float y = px(130);
    const std::vector<std::pair<std::string, Color>> lines = {
        {drill_verdict_, a.right ? menu_style::kCardRightInk : menu_style::kCardWrongInk},
        {"You: " + tileText(a.chosen.discard) + "  (" + shapeText(a.chosen) + ")",
         menu_style::kCardInk},
        {dangerText(a.chosen, drill_->position.view.self), menu_style::kCardInk},
        {std::string(review::tierLabel(AITier::expert)) + ": " + tileText(a.best.discard) + "  (" +
             shapeText(a.best) + ")",
         menu_style::kCardInk},
        {dangerText(a.best, drill_->position.view.self), menu_style::kCardInk},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        // dangerText() gives an empty text when no seat threatens. Such a line is skipped without
        // taking height, so a card without dangers is 130 + 96 + 2 * 50 + 20 = 346 high at a scale
        // of 1.
        if (lines[i].first.empty()) continue;
        // The verdict may take two lines on a narrow screen.
        const float h = i == 0 ? px(96) : px(50);
        Text& t =
            addText(*drill_card_, "drill answer " + std::to_string(i), lines[i].first, {px(28), y},
                    {cw - px(56), h}, fontPx(i == 0 ? 36 : 32), lines[i].second, i == 0);
        if (i == 0) t.setStyle(true, false);
        y += h;
    }
    drill_card_->setSizeDelta({cw, y + px(20)});
    // The tier's tile lit among the hand's, the others dimmed.
    for (size_t i = 0; i < drill_buttons_.size(); ++i) {
        drill_buttons_[i]->setInteractable(false);
        // Compared by kind, so all copies of the best tile in the hand stay lit. Child 0 is the
        // picture that tileButton() added.
        if (drill_tiles_[i] != a.best.discard)
            if (auto* pic = dynamic_cast<Image*>(drill_buttons_[i]->child(0)))
                pic->setTint(Color{1, 1, 1, 0.45f});
    }
    if (Button* next = control("next drill")) next->setShown(true);
}

void HistoryScreen::nextDrill() {
    if (!drill_) return;
    const int32_t from = drill_index_;
    // If no drill is left, startDrill() shows its message and returns before closing anything, so
    // the answered drill stays readable.
    startDrill(store().nextDrill(from));
}

}  // namespace riichi
