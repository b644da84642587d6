#include "presentation/waits_view.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "ai/visible_tiles.hpp"
#include "presentation/palette.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/ui_build.hpp"
#include "table/player_hand.hpp"

namespace riichi {

namespace {

using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAlign;
using engine::ui::TextVerticalAlign;
using engine::ui::Vec2;
using ui_build::pin;
using ui_build::px;

const Color kPanel = palette::panel(0.82f);
const Color kInk = palette::kInk;
const Color kFuritenInk{1.0f, 0.45f, 0.40f, 1};
const Color kNoYakuInk{1.0f, 0.75f, 0.25f, 1};
const Color kReadyMark{0.30f, 0.85f, 0.55f, 1};
const Color kFuritenMark{0.90f, 0.25f, 0.20f, 1};
constexpr size_t kMostWaits = 13;  // thirteen orphans waiting on all thirteen
constexpr size_t kMostMarks = 14;

Text& label(engine::ui::UiNode& parent, const std::string& name, const Color& ink) {
    Text& t = parent.add<Text>(name);
    t.setColor(ink);
    t.setStyle(true, false);
    t.setWrap(false);
    t.setRaycastTarget(false);
    return t;
}

}  // namespace

WaitsView::WaitsView(engine::ui::UiNode& parent) {
    root_ = &parent.add<engine::ui::UiNode>("waits");
    root_->stretchToParent();
    root_->setRaycastTarget(false);
    for (size_t i = 0; i < kMostMarks; ++i) {
        Image& m = root_->add<Image>("wait mark " + std::to_string(i));
        m.setRaycastTarget(false);
        m.setShown(false);
        marks_.push_back(&m);
    }
    panel_ = &root_->add<Image>("waits panel");
    panel_->setTint(kPanel);
    panel_->setRaycastTarget(false);
    title_ = &label(*panel_, "waits title", kInk);
    for (size_t i = 0; i < kMostWaits; ++i) {
        Image& pic = panel_->add<Image>("wait " + std::to_string(i));
        pic.setRaycastTarget(false);
        pictures_.push_back(&pic);
        Text& count = label(*panel_, "wait count " + std::to_string(i), kInk);
        count.setAlignment(TextAlign::Center, TextVerticalAlign::Top);
        counts_.push_back(&count);
    }
    status_ = &label(*panel_, "waits status", kFuritenInk);
    panel_->setShown(false);
}

WaitsView::~WaitsView() {
    if (engine::ui::UiNode* parent = root_->parent()) parent->remove(*root_);
}

// ---- layout --------------------------------------------------------------------------

void WaitsView::place(Vec2 screen, float scale, float bottom) {
    screen_ = screen;
    scale_ = scale;
    bottom_ = bottom;
    laid_out_ = nullptr;
    if (shown_) showReading(*shown_, shown_ != &current_);
}

void WaitsView::layoutPanel() {
    // Pictures at least about a third of an inch high on a phone; the row shrinks to
    // stay on the screen with thirteen waits.
    const float s = scale_;
    const size_t n = shown_ ? shown_->waits.size() : 0;
    const float pad = 14 * s, gap = 8 * s;
    float ph = std::max(44.0f, 96 * s);
    float pw = SpriteHand::uprightWidth(ph) - 5;
    const float avail = screen_.x - 2 * 24 * s - 2 * pad;
    if (n > 0 && pw * static_cast<float>(n) + gap * static_cast<float>(n - 1) > avail) {
        pw = (avail - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
        ph = pw * 1.5f;
    }
    // Its words and counts 12 CSS pixels at least.
    const float text_min =
        static_cast<float>(ui_build::minTextSize(ui_build::pixelRatioOf(*panel_)));
    const float title_h = std::max(text_min / 0.8f, 34 * s);
    const float count_h = std::max(text_min / 0.85f, 32 * s);
    const bool status = !status_->text().empty();
    const float status_h = status ? title_h : 0;
    const float row_w = n > 0 ? pw * static_cast<float>(n) + gap * static_cast<float>(n - 1) : 0;
    const float w = std::max(row_w, title_h * 7) + 2 * pad;
    const float h = pad + title_h + ph + count_h + status_h + pad;
    pin(*panel_, {0, 0}, {0, 0}, {24 * s, bottom_}, {w, h});
    panel_->setCornerRadius(16 * s);
    pin(*title_, {0, 1}, {0, 1}, {pad, -pad}, {w - 2 * pad, title_h});
    title_->setFontSize(std::max(px(title_h * 0.8f), static_cast<int>(text_min)));
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const float x = pad + static_cast<float>(i) * (pw + gap);
        pin(*pictures_[i], {0, 1}, {0, 1}, {x, -pad - title_h}, {pw, ph});
        pin(*counts_[i], {0, 1}, {0, 1}, {x - gap / 2, -pad - title_h - ph}, {pw + gap, count_h});
        counts_[i]->setFontSize(std::max(px(count_h * 0.85f), static_cast<int>(text_min)));
    }
    pin(*status_, {0, 0}, {0, 0}, {pad, pad}, {w - 2 * pad, status_h});
    status_->setFontSize(std::max(px(title_h * 0.8f), static_cast<int>(text_min)));
}

// ---- behaviour -----------------------------------------------------------------------

void WaitsView::hide() {
    panel_->setShown(false);
    for (Image* m : marks_) m->setShown(false);
    marked_.clear();
    shown_ = nullptr;
}

void WaitsView::refresh(const PlayerHand& hand) {
    // Only what the readings depend on: the hand's tiles, its melds, the ponds and open
    // tiles, and the seat's furiten flags.
    std::vector<uintptr_t> sig;
    auto add = [&sig](uintptr_t v) { sig.push_back(v); };
    for (const MahjongTile* t : hand.tiles) add(reinterpret_cast<uintptr_t>(t));
    add(hand.melds.size());
    add(hand.swap_forbidden.size());
    add(reinterpret_cast<uintptr_t>(hand.last_tile_added));
    add((hand.passed_ron ? 1u : 0u) | (hand.riichi_furiten ? 2u : 0u) | (hand.riichi ? 4u : 0u));
    if (hand.visible_tiles) {
        const auto& v = hand.visible_tiles->visible_tiles;
        add(static_cast<uintptr_t>(std::accumulate(v.begin(), v.end(), 0)));
        for (const auto& pond : hand.visible_tiles->discards) add(pond.size());
    }
    if (sig == signature_) return;
    signature_ = std::move(sig);
    aids_ = discardAids(hand);
    current_ = currentWait(hand);
    shown_ = laid_out_ = nullptr;
}

void WaitsView::update(const PlayerHand* hand, const MahjongTile* hovered,
                       const TileTop& tile_top) {
    if (!hand) {
        hide();
        return;
    }
    refresh(*hand);

    // The marks: over every copy of each kind whose discard leaves the hand ready. A
    // riichi hand throws what it draws: nothing to choose.
    marked_.clear();
    const DiscardAid* pointed = nullptr;
    size_t used = 0;
    if (!hand->riichi) {
        const float size = std::max(12.0f, 22 * scale_);
        for (const MahjongTile* t : hand->tiles) {
            const auto aid = std::find_if(aids_.begin(), aids_.end(), [&](const DiscardAid& a) {
                return a.tile->toData() == t->toData();
            });
            if (aid == aids_.end()) continue;
            if (t == hovered) pointed = &*aid;
            marked_.push_back(t);
            const std::optional<Vec2> top = tile_top ? tile_top(*t) : std::nullopt;
            if (!top || used >= marks_.size()) continue;
            Image& m = *marks_[used++];
            // Screen pixels from the top left, as the canvas's root lays out.
            m.setAnchors({0, 1}, {0, 1});
            m.setPivot({0.5f, 0});
            m.setAnchoredPosition({top->x, -top->y + 4 * scale_});
            m.setSizeDelta({size, size});
            m.setCornerRadius(size / 2);
            m.setTint(aid->reading.furiten != FuritenReason::none ? kFuritenMark : kReadyMark);
            m.setShown(true);
        }
    }
    for (size_t i = used; i < marks_.size(); ++i) marks_[i]->setShown(false);

    if (pointed)
        showReading(pointed->reading, true);
    else if (current_.ready())
        showReading(current_, false);
    else {
        panel_->setShown(false);
        shown_ = nullptr;
    }
}

void WaitsView::showReading(const WaitReading& reading, bool after_discard) {
    shown_ = &reading;
    panel_->setShown(true);
    if (laid_out_ == &reading) return;
    laid_out_ = &reading;
    title_->setText(after_discard ? "WAITS AFTER THIS DISCARD" : "WAITS");
    for (size_t i = 0; i < pictures_.size(); ++i) {
        const bool used = i < reading.waits.size();
        pictures_[i]->setShown(used);
        counts_[i]->setShown(used);
        if (!used) continue;
        const WaitAid& w = reading.waits[i];
        std::string picture = "sprites/2dtiles/";
        picture += std::to_string(SpriteHand::stringToIndex(w.tile.getShortName()));
        pictures_[i]->setPicture(std::move(picture));
        // A winning tile without a yaku is drawn faded.
        pictures_[i]->setTint(w.yaku ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.45f});
        std::string count = "x";
        count += std::to_string(w.unseen);
        counts_[i]->setText(std::move(count));
        counts_[i]->setColor(w.unseen == 0 ? kFuritenInk : kInk);
    }
    if (reading.furiten != FuritenReason::none) {
        std::string text = "FURITEN: ";
        text += furitenReasonText(reading.furiten);
        status_->setText(std::move(text));
        status_->setColor(kFuritenInk);
    } else if (reading.noYaku()) {
        // A closed hand wins by tsumo or with riichi whatever the wait: only a ron lacks one.
        status_->setText(reading.closed ? "No yaku on a ron" : "NO YAKU");
        status_->setColor(kNoYakuInk);
    } else {
        status_->setText("");
    }
    status_->setShown(!status_->text().empty());
    layoutPanel();
}

std::string WaitsView::panelText() const {
    if (!shown_ || !panel_->shown()) return "";
    std::string out = title_->text();
    for (const WaitAid& w : shown_->waits) {
        out += '\n';
        out += w.tile.getShortName();
        out += " x";
        out += std::to_string(w.unseen);
        if (!w.yaku) out += " (no yaku)";
    }
    if (!status_->text().empty()) {
        out += '\n';
        out += status_->text();
    }
    return out;
}

}  // namespace riichi
