// The encyclopedia's rows and panel. Sections: categories, splitting the texts,
// FillYakuList (building, layout, expanding), EncyclopediaScreen.
#include "menus/encyclopedia.hpp"

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"
#include "engine/ui/physical_size.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "menus/menu_style.hpp"
#include "presentation/sprite_hand.hpp"

namespace riichi {

using engine::ui::Button;
using engine::ui::Color;
using engine::ui::FontMetrics;
using engine::ui::Image;
using engine::ui::LayoutContext;
using engine::ui::Text;
using engine::ui::UiNode;
using engine::ui::Vec2;

// ---- categories ----------------------------------------------------------------------

Color encyCategoryColor(EncyCategory category) {
    switch (category) {
        case EncyCategory::luck:
            return {1, 1, 1, 1};
        case EncyCategory::sequence:
            return {0, 0, 1, 1};
        case EncyCategory::triplesorquads:
            return {0, 1, 0, 1};
        case EncyCategory::terminalsorhonors:
            return {1, 0.92156863f, 0.015686275f, 1};
        case EncyCategory::suits:
            return {1, 0, 0, 1};
        case EncyCategory::openinground:
            return {1, 0, 1, 1};
        case EncyCategory::other:
            return {0, 0, 0, 1};
        case EncyCategory::yakuman:
            return {0, 1, 1, 1};
    }
    return {0, 0, 0, 1};
}

std::string_view encyCategoryLabel(EncyCategory category) {
    switch (category) {
        case EncyCategory::luck:
            return "luck";
        case EncyCategory::sequence:
            return "sequence";
        case EncyCategory::triplesorquads:
            return "triples or quads";
        case EncyCategory::terminalsorhonors:
            return "terminals or honours";
        case EncyCategory::suits:
            return "suits";
        case EncyCategory::openinground:
            return "last round";
        case EncyCategory::other:
            return "other";
        case EncyCategory::yakuman:
            return "";
    }
    return "";
}

// ---- splitting the texts -------------------------------------------------------------

namespace {

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<std::string> splitExampleHands(std::string_view verbose) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t mark = verbose.find('$', start);
        const std::string_view part = trimEnd(verbose.substr(start, mark - start));
        if (parts.empty() || !part.empty()) parts.emplace_back(part);
        if (mark == std::string_view::npos) break;
        start = mark + 1;
    }
    return parts;
}

// ---- FillYakuList --------------------------------------------------------------------

namespace {

constexpr float kReferenceWidth = 1080;
constexpr Vec2 kTopLeft{0, 1};

// The look: dark rounded panels, light text, the category in a framed stripe (the
// frame keeps the black and blue stripes visible on the dark panel).
constexpr Color kPanel = Color::rgb(0x1f2731);
constexpr Color kPanelHover = Color::rgb(0x27313d);
constexpr Color kPanelPressed = Color::rgb(0x303c4b);
constexpr Color kHeaderPanel = Color::rgb(0x2a3a52);
constexpr Color kStripeFrame = Color::rgb(0x8c98a5);
constexpr Color kTitleColor = Color::rgb(0xf5f1e8);
constexpr Color kDescriptionColor = Color::rgb(0x9eafc1);
constexpr Color kDetailColor = Color::rgb(0xe2e7ed);
constexpr Color kClear{0, 0, 0, 0};

void pinTopLeft(UiNode& node, Vec2 position, Vec2 size) {
    node.setAnchors(kTopLeft, kTopLeft);
    node.setPivot(kTopLeft);
    node.setAnchoredPosition(position);
    node.setSizeDelta(size);
}

// The heading of the legend: its text up to the first colour tag.
std::string legendHeading(std::string_view legend) {
    return std::string(trimEnd(legend.substr(0, legend.find('<'))));
}

}  // namespace

// Pixel sizes at the current screen width.
struct FillYakuList::Metrics {
    float s;      // screen width / 1080
    float inset;  // panel from each side of the content
    float panel_w;
    float stripe_x, stripe_w, stripe_margin, stripe_frame;
    float text_x;     // texts' left edge inside the panel
    float text_w;     // texts' width inside the panel
    float pad_y;      // above the title and below the last line
    float gap;        // between two panels
    float title_gap;  // between the title and the short description beside it
    float line_gap;   // between the title and the detailed text, and above each hand
    float chip_swatch, chip_gap;
};

FillYakuList::Metrics FillYakuList::metrics() const {
    const float w = screen_width_;
    const float s = scale();
    Metrics m{};
    m.s = s;
    m.inset = std::floor(static_cast<float>(x_initial) * s);
    m.panel_w = w - 2 * m.inset;
    m.stripe_x = 14 * s;
    m.stripe_w = 12 * s;
    m.stripe_margin = 14 * s;
    m.stripe_frame = std::max(1.0f, 2 * s);
    m.text_x = m.stripe_x + m.stripe_w + 20 * s;
    m.text_w = std::max(1.0f, m.panel_w - m.text_x - 24 * s);
    m.pad_y = 18 * s;
    m.gap = std::floor(static_cast<float>(y_change) * s);
    m.title_gap = 18 * s;
    m.line_gap = 12 * s;
    m.chip_swatch = 26 * s;
    m.chip_gap = 30 * s;
    return m;
}

FillYakuList::FillYakuList(UiNode& content, float screen_width)
    : yakuman_descriptions(encyclopediaText().yakuman_descriptions),
      yaku_descriptions(encyclopediaText().yaku_descriptions),
      yaku_verbose_descriptions(encyclopediaText().yaku_verbose_descriptions),
      yakuman_names(encyclopediaText().yakuman_names),
      yaku_names(encyclopediaText().yaku_names),
      yaku_categories(encyclopediaText().yaku_categories),
      parent_content_rt(&content),
      screen_width_(screen_width) {
    setScreenWidth(screen_width);
    // The description starts smaller, until a row is added.
    entry_font_size = static_cast<int32_t>(screen_width * 20 / kReferenceWidth);
}

FillYakuList::~FillYakuList() {
    // The rows' taps call back into this list.
    if (yakus_displayed) destroyAllEntries();
}

float FillYakuList::scale() const {
    return std::max(screen_width_ / kReferenceWidth, min_scale_);
}

void FillYakuList::setScreenWidth(float screen_width, float min_scale) {
    if (!(screen_width > 0)) {
        engine::debugLog("encyclopedia: screen width ", screen_width, " refused, keeping ",
                         screen_width_);
        return;
    }
    screen_width_ = screen_width;
    min_scale_ = min_scale;
    const int32_t w = static_cast<int32_t>(screen_width);
    title_font_size = static_cast<int32_t>(static_cast<float>(INIT_TITLE_SIZE) * scale());
    // The example hands keep to the width: fourteen tiles fit across it.
    sprh_size = w * 75 / 1080;
    small_shift = {0, 20 * scale()};
}

const FontMetrics& FillYakuList::fontOf(const FontMetrics* chosen) const {
    if (chosen) return *chosen;
    if (parent_content_rt->canvas()) return parent_content_rt->canvas()->font();
    // Off a canvas (a test building rows alone): plain measurements.
    static const engine::ui::FixedFontMetrics fallback;
    return fallback;
}

void FillYakuList::toggleYakuEntries() {
    if (yakus_displayed)
        destroyAllEntries();
    else
        addAllEntries();
}

void FillYakuList::addAllEntries() {
    if (yakus_displayed) destroyAllEntries();
    const Metrics m = metrics();
    const float top = std::floor(static_cast<float>(y_initial) * m.s);
    setParentContentHeight(-top);
    float y = top;
    for (int i = 0; i < kEncyRowCount; ++i) {
        addEntry(yaku_names[static_cast<size_t>(i)], yaku_descriptions[static_cast<size_t>(i)], y,
                 yaku_categories[static_cast<size_t>(i)]);
        y -= encyclopedia_entries.back()->height + m.gap;
    }
    yakus_displayed = true;
}

void FillYakuList::destroyAllEntries() {
    for (size_t i = encyclopedia_title_objects.size(); i-- > 0;)
        parent_content_rt->remove(*encyclopedia_title_objects[i]);
    encyclopedia_title_objects.clear();
    encyclopedia_description_objects.clear();
    encyclopedia_entries.clear();
    yakus_displayed = false;
}

void FillYakuList::addEntry(std::string_view yaku_name, std::string_view entry_text, float y_pos,
                            EncyCategory category) {
    entry_font_size = static_cast<int32_t>(static_cast<float>(INIT_ENTRY_SIZE) * scale());
    title_font_size = static_cast<int32_t>(static_cast<float>(INIT_TITLE_SIZE) * scale());
    const Metrics m = metrics();
    const int index = static_cast<int>(encyclopedia_entries.size());
    const bool separator = yaku_name.empty() && entry_text.empty();

    auto entry = std::make_unique<EncyclopediaEntry>();
    entry->category = category;
    entry->fyl = this;
    for (int c = 0; c < kEncyCategoryCount; ++c)
        entry->colors[static_cast<size_t>(c)] = encyCategoryColor(static_cast<EncyCategory>(c));

    Button& panel = parent_content_rt->add<Button>(std::string(yaku_name));
    // Stretched across the content, less the inset on each side; hung from its top.
    panel.setAnchors({0, 1}, {1, 1});
    panel.setPivot(kTopLeft);
    panel.setAnchoredPosition({m.inset, y_pos});
    panel.setCornerRadius(18 * m.s);
    Button::Colors colors;
    colors.normal = index == 0 ? kHeaderPanel : kPanel;
    colors.hovered = kPanelHover;
    colors.pressed = kPanelPressed;
    colors.disabled = colors.normal;
    if (separator) colors = {kClear, kClear, kClear, kClear};
    panel.setColors(colors);
    panel.onClick().add([this, &panel] { expandEntry(panel); });

    // The framed stripe; the header row and the separator have no category to show.
    Image& frame = panel.add<Image>("stripe");
    frame.setTint(kStripeFrame);
    frame.setCornerRadius(m.stripe_w / 2);
    Image& stripe = frame.add<Image>("colour");
    stripe.setAnchors({0, 0}, {1, 1});
    stripe.setSizeDelta({-2 * m.stripe_frame, -2 * m.stripe_frame});
    stripe.setTint(entry->colors[static_cast<size_t>(category)]);
    stripe.setCornerRadius(m.stripe_w / 2 - m.stripe_frame);
    frame.setShown(index != 0 && !separator);

    Text& title = panel.add<Text>(std::string(yaku_name), std::string(yaku_name));
    title.setFont(title_font);
    title.setStyle(true, false);
    title.setColor(kTitleColor);
    Text& description = panel.add<Text>(std::string(entry_text), std::string(entry_text));
    description.setFont(entry_font);
    description.setColor(kDescriptionColor);

    entry->title_object = &panel;
    entry->title = &title;
    entry->entry_object = &description;
    entry->entry_text = &description;
    entry->stripe = &frame;
    EncyclopediaEntry& built = *entry;
    encyclopedia_entries.push_back(std::move(entry));
    encyclopedia_title_objects.push_back(&panel);
    encyclopedia_description_objects.push_back(&description);

    built.height = built.collapsed_height = layoutEntry(built);
    growParentContentHeight(built.height + m.gap);
}

float FillYakuList::layoutEntry(EncyclopediaEntry& e) {
    const Metrics m = metrics();
    const FontMetrics& title_font_m = fontOf(title_font);
    const FontMetrics& entry_font_m = fontOf(entry_font);
    const LayoutContext title_ctx{&title_font_m};
    const LayoutContext entry_ctx{&entry_font_m};
    Text& title = *e.title;
    Text& description = *e.entry_text;
    title.setFontSize(title_font_size);
    description.setFontSize(entry_font_size);
    description.setColor(e.is_verbose ? kDetailColor : kDescriptionColor);
    const bool has_description = !description.text().empty();

    // The title, wrapped only when it will not fit its share of the line.
    const float title_room = has_description && !e.is_verbose ? m.text_w * 0.6f : m.text_w;
    Vec2 title_size = title.preferredSize(title_ctx, std::nullopt);
    float title_w = title_size.x + 1;  // a pixel spare, so the measured line never wraps
    if (title_w > title_room) {
        title_w = title_room;
        title_size = title.preferredSize(title_ctx, title_w);
    }
    pinTopLeft(title, {m.text_x, -m.pad_y}, {title_w, title_size.y});
    float bottom = m.pad_y + title_size.y;  // downward from the panel's top

    const float beside_x = m.text_x + title_w + m.title_gap;
    const float beside_w = m.text_x + m.text_w - beside_x;
    if (!has_description) {
        description.setShown(false);
    } else if (!e.is_verbose && beside_w >= m.text_w * 0.35f) {
        // Beside the title, its first line centred on the title's first line.
        description.setShown(true);
        const float dy = std::max(0.0f, (title_font_m.lineHeight(title_font_size) -
                                         entry_font_m.lineHeight(entry_font_size)) /
                                            2);
        const Vec2 size = description.preferredSize(entry_ctx, beside_w);
        pinTopLeft(description, {beside_x, -(m.pad_y + dy)}, {beside_w, size.y});
        bottom = std::max(bottom, m.pad_y + dy + size.y);
    } else {
        // Under the title, across the panel: the detailed text, or a short description
        // that found no room beside a long title.
        description.setShown(true);
        const float y = bottom + m.line_gap;
        const Vec2 size = description.preferredSize(entry_ctx, m.text_w);
        pinTopLeft(description, {m.text_x, -y}, {m.text_w, size.y});
        bottom = y + size.y;
    }

    if (e.is_verbose && e.legend) {
        const float y = bottom + m.line_gap;
        e.legend->setAnchoredPosition({m.text_x, -y});
        bottom = y + e.legend->placement().size_delta.y;
    }
    if (e.is_verbose) {
        float y = bottom + small_shift.y;
        for (SpriteHand* hand : spriteHandsUnder(*e.title_object)) {
            hand->setAnchors(kTopLeft, kTopLeft);
            hand->setAnchoredPosition({m.text_x, -y});
            bottom = y + hand->pictureSize();
            y = bottom + m.line_gap;
        }
    }

    // A row is a control: never lower than a finger needs (the screen's least scale says
    // how much that is).
    const float height = std::max(std::ceil(bottom + m.pad_y), std::ceil(96 * min_scale_));
    e.title_object->setSizeDelta({-2 * m.inset, height});
    e.stripe->setAnchors(kTopLeft, kTopLeft);
    e.stripe->setPivot(kTopLeft);
    e.stripe->setAnchoredPosition({m.stripe_x, -m.stripe_margin});
    e.stripe->setSizeDelta({m.stripe_w, std::max(m.stripe_w, height - 2 * m.stripe_margin)});
    return height;
}

// Row 0's legend: a framed swatch and the label of each category, flowing in lines.
void FillYakuList::buildLegend(EncyclopediaEntry& e) {
    const Metrics m = metrics();
    const FontMetrics& font = fontOf(entry_font);
    const LayoutContext ctx{&font};
    UiNode& legend = e.title_object->add<UiNode>("legend");
    legend.setAnchors(kTopLeft, kTopLeft);
    legend.setPivot(kTopLeft);
    const float line_h = std::max(font.lineHeight(entry_font_size), m.chip_swatch) + 10 * m.s;
    float x = 0, y = 0;
    for (int c = 0; c < kEncyCategoryCount; ++c) {
        const auto category = static_cast<EncyCategory>(c);
        const std::string_view label = encyCategoryLabel(category);
        if (label.empty()) continue;
        UiNode& chip = legend.add<UiNode>("chip " + std::string(label));
        Text& text = chip.add<Text>("label", std::string(label));
        text.setFont(entry_font);
        text.setFontSize(entry_font_size);
        text.setColor(kDetailColor);
        text.setWrap(false);
        const Vec2 text_size = text.preferredSize(ctx, std::nullopt);
        const float chip_w = m.chip_swatch + 12 * m.s + text_size.x + 1;
        if (x > 0 && x + chip_w > m.text_w) {
            x = 0;
            y += line_h;
        }
        pinTopLeft(chip, {x, -y}, {chip_w, line_h});
        Image& frame = chip.add<Image>("swatch");
        frame.setTint(kStripeFrame);
        frame.setCornerRadius(6 * m.s);
        const float swatch_y = (font.lineHeight(entry_font_size) - m.chip_swatch) / 2;
        pinTopLeft(frame, {0, -std::max(0.0f, swatch_y)}, {m.chip_swatch, m.chip_swatch});
        Image& swatch = frame.add<Image>("colour");
        swatch.setAnchors({0, 0}, {1, 1});
        swatch.setSizeDelta({-2 * m.stripe_frame, -2 * m.stripe_frame});
        swatch.setTint(encyCategoryColor(category));
        swatch.setCornerRadius(6 * m.s - m.stripe_frame);
        pinTopLeft(text, {m.chip_swatch + 12 * m.s, 0}, {text_size.x + 1, text_size.y});
        x += chip_w + m.chip_gap;
    }
    legend.setSizeDelta({m.text_w, y + line_h});
    e.legend = &legend;
}

void FillYakuList::expandEntry(UiNode& go) {
    const int i = encyEntryObjectToIndex(go);
    if (i >= static_cast<int>(encyclopedia_entries.size())) return;
    EncyclopediaEntry& e = *encyclopedia_entries[static_cast<size_t>(i)];
    if (e.is_verbose) {
        e.is_verbose = false;
        e.entry_text->setText(std::string(yaku_descriptions[static_cast<size_t>(i)]));
        moveUnderEntriesUp(go);
        return;
    }
    e.is_verbose = true;
    const std::vector<std::string> parts =
        splitExampleHands(yaku_verbose_descriptions[static_cast<size_t>(i)]);
    if (i == 0) {
        // The legend shows its colours as swatches: a word drawn in black or blue would
        // vanish on the dark panel.
        e.entry_text->setText(legendHeading(parts[0]));
        buildLegend(e);
    } else {
        e.entry_text->setText(parts[0]);
    }
    const Metrics m = metrics();
    for (size_t k = 1; k < parts.size(); ++k) {
        // A hand wider than the panel is drawn smaller rather than cut off.
        float size = static_cast<float>(sprh_size);
        for (int tries = 0; tries < 4; ++tries) {
            const float width = SpriteHand::rowWidthFor(parts[k], size);
            if (width <= m.text_w || size <= 8) break;
            size = std::floor(size * m.text_w / width);
        }
        go.add<SpriteHand>("ency_sprite_hand", parts[k], size, false);
    }
    moveUnderEntriesDown(go);
}

void FillYakuList::moveRowsAfter(int index, float dy) {
    for (size_t j = static_cast<size_t>(index) + 1; j < encyclopedia_title_objects.size(); ++j) {
        UiNode& row = *encyclopedia_title_objects[j];
        const Vec2 p = row.placement().anchored_position;
        row.setAnchoredPosition({p.x, p.y + dy});
    }
}

void FillYakuList::moveUnderEntriesDown(UiNode& go) {
    const int i = encyEntryObjectToIndex(go);
    if (i >= static_cast<int>(encyclopedia_entries.size())) return;
    EncyclopediaEntry& e = *encyclopedia_entries[static_cast<size_t>(i)];
    e.height = layoutEntry(e);
    const float growth = e.height - e.collapsed_height;
    if (growth > 0) {
        moveRowsAfter(i, -growth);
        growParentContentHeight(growth);
    }
}

void FillYakuList::moveUnderEntriesUp(UiNode& go) {
    const int i = encyEntryObjectToIndex(go);
    if (i >= static_cast<int>(encyclopedia_entries.size())) return;
    EncyclopediaEntry& e = *encyclopedia_entries[static_cast<size_t>(i)];
    // The growth of the expansion, measured before its hands go.
    const float growth = e.height - e.collapsed_height;
    if (growth > 0) {
        moveRowsAfter(i, growth);
        growParentContentHeight(-growth);
    }
    destroySpriteHandsUnder(go);
    if (e.legend) {
        go.remove(*e.legend);
        e.legend = nullptr;
    }
    e.height = layoutEntry(e);
}

std::vector<SpriteHand*> FillYakuList::spriteHandsUnder(UiNode& go) const {
    std::vector<SpriteHand*> hands;
    for (int c = 0; c < go.childCount(); ++c)
        if (auto* hand = dynamic_cast<SpriteHand*>(go.child(c))) hands.push_back(hand);
    return hands;
}

int FillYakuList::countSpriteHands(UiNode& go) const {
    return static_cast<int>(spriteHandsUnder(go).size());
}

void FillYakuList::destroySpriteHandsUnder(UiNode& go) {
    for (SpriteHand* hand : spriteHandsUnder(go)) go.remove(*hand);
}

int FillYakuList::encyEntryObjectToIndex(const UiNode& go) const {
    for (size_t i = 0; i < encyclopedia_title_objects.size(); ++i)
        if (encyclopedia_title_objects[i] == &go) return static_cast<int>(i);
    engine::debugLog("couldn't find encyObject in encyEntryObjectToIndex");
    return static_cast<int>(encyclopedia_title_objects.size());
}

void FillYakuList::growParentContentHeight(float growth) {
    setParentContentHeight(parentContentHeight() + growth);
}

void FillYakuList::setParentContentHeight(float new_height) {
    const Vec2 size = parent_content_rt->placement().size_delta;
    parent_content_rt->setSizeDelta({size.x, std::max(0.0f, new_height)});
}

float FillYakuList::parentContentHeight() const {
    return parent_content_rt->placement().size_delta.y;
}

// ---- EncyclopediaScreen --------------------------------------------------------------

namespace {
constexpr Color kBackdrop = Color::rgb(0x12171d);
constexpr Color kHeader = Color::rgb(0x1a222c);
constexpr float kHeaderHeight = 150;  // at a width of 1080
}  // namespace

EncyclopediaScreen::EncyclopediaScreen(UiNode& parent, float screen_width)
    : parent_(&parent), fallback_width_(screen_width > 0 ? screen_width : kReferenceWidth) {
    root_ = &parent.add<Image>("Encyclopedia");
    root_->stretchToParent();
    root_->setTint(kBackdrop);
    root_->setRaycastTarget(true);  // the table and menus behind take no taps

    scroll_ = &root_->add<engine::ui::ScrollView>("EncyclopediaScroll");
    scroll_->setAnchors({0.5f, 0}, {0.5f, 1});
    scroll_->setPivot({0.5f, 1});

    header_ = &root_->add<Image>("EncyclopediaHeader");
    header_->setTint(kHeader);
    header_->setAnchors({0.5f, 1}, {0.5f, 1});
    header_->setPivot({0.5f, 1});
    header_->setRaycastTarget(true);

    title_ = &header_->add<Text>("EncyclopediaTitle", "Yaku encyclopedia");
    title_->setAnchors({0, 0}, {1, 1});
    title_->setStyle(true, false);
    title_->setColor(kTitleColor);
    title_->setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    title_->setWrap(false);

    back_ = &header_->add<Button>("EncyclopediaBack");
    back_->setAnchors({0, 0.5f}, {0, 0.5f});
    back_->setPivot({0, 0.5f});
    Button::Colors colors;
    colors.normal = Color::rgb(0x2d3a4c);
    colors.hovered = Color::rgb(0x36465c);
    colors.pressed = Color::rgb(0x415470);
    colors.disabled = colors.normal.withAlpha(0.5f);
    back_->setColors(colors);
    back_label_ = &back_->add<Text>("Label", "Back");
    back_label_->stretchToParent();
    back_label_->setStyle(true, false);
    back_label_->setColor(kTitleColor);
    back_label_->setAlignment(engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle);
    back_label_->setWrap(false);

    list_ = std::make_unique<FillYakuList>(scroll_->content(), fallback_width_);
    layoutChrome(fallback_width_);
    root_->setShown(false);
}

EncyclopediaScreen::~EncyclopediaScreen() {
    list_.reset();
    parent_->remove(*root_);
}

void EncyclopediaScreen::layoutChrome(float width) {
    const float s = std::max(width / kReferenceWidth, scale_);
    const float header_h = std::floor(kHeaderHeight * s);
    // A column `width` wide, centred: the whole screen on a phone held upright, a
    // readable column on a wide screen.
    header_->setSizeDelta({width, header_h});
    scroll_->setAnchoredPosition({0, -header_h});
    scroll_->setSizeDelta({width, -header_h});
    scroll_->setWheelStep(120 * s);
    title_->setFontSize(static_cast<int>(56 * s));
    // The title stays clear of the back button on both sides, so it sits centred.
    title_->setSizeDelta({-2 * 250 * s, 0});
    back_->setAnchoredPosition({24 * s, 0});
    back_->setSizeDelta({200 * s, 96 * s});
    back_->setCornerRadius(20 * s);
    back_label_->setFontSize(static_cast<int>(42 * s));
}

void EncyclopediaScreen::show() {
    // The whole width the screen has; never smaller than the smallest text (40 units) and
    // control (96 units) allow at its pixel ratio.
    const float width = root_->canvas() ? root_->canvas()->size().x : fallback_width_;
    const float ratio = engine::ui::pixelRatioOf(*root_);
    scale_ = std::max(static_cast<float>(engine::ui::minTextSize(ratio)) / 40.0f,
                      engine::ui::minControlSize(ratio) / 96.0f);
    layoutChrome(width);
    list_->setScreenWidth(width, scale_);
    list_->addAllEntries();
    scroll_->setScrollOffset(0);
    root_->setShown(true);
}

void EncyclopediaScreen::hide() {
    root_->setShown(false);
    if (list_->yakus_displayed) list_->destroyAllEntries();
}

void EncyclopediaScreen::expandRow(int index) {
    if (!isShown() || !list_->yakus_displayed || index < 0 ||
        index >= static_cast<int>(list_->encyclopedia_title_objects.size())) {
        engine::debugLog("encyclopedia: no row ", index, " to expand");
        return;
    }
    list_->expandEntry(*list_->encyclopedia_title_objects[static_cast<size_t>(index)]);
}

}  // namespace riichi
