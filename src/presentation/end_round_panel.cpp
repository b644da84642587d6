// UIController: the end-of-round panel (page one: the winner's score lines, its
// yaku with hover descriptions and its hand as tile pictures, the score button;
// page two: the score count and the next-round button), the timed advance, and
// the end-of-match panel.
//
// Sections: opening and closing, the buttons, the lines, the tile row, end of match.
#include <algorithm>

#include "engine/frame_clock.hpp"
#include "engine/log.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/palette.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_info.hpp"
#include "presentation/ui_controller.hpp"
#include "table/match_score.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/table_snapshot.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
const char* const kSeatNames[4] = {"You", "MIRELO", "CORVAN", "TAVI"};
const engine::ui::Color kLineInk = palette::kDarkInk;
const engine::ui::Color kDescriptionBox{0.88f, 0.84f, 0.74f, 0.98f};
}  // namespace

// ---- opening and closing ---------------------------------------------------------------------

void UIController::enableEndRoundPanel() {
    shown_winner_ = kNoSeat;
    winners_to_show_.clear();
    if (score_button_text_) score_button_text_->setText("SCORE");
    if (end_round_menu_go) end_round_menu_go->setShown(true);
    resetHandSummaryMenu();
    clearRoundRows();
    if (tc && tc->snapshot().hands_dealt) {
        addRoundFacts();
        if (!isSeat(tc->snapshot().winner)) addDrawnGameLines();
    }
    disableFuritenIndicator();
    disableValidNoYakuIndicator();
    if (auto_next_round_enabled) delayedNextRound(auto_next_round_time);
}

void UIController::enableNextRoundButton() {
    if (next_round_button_go) next_round_button_go->setShown(true);
}

void UIController::resetHandSummaryMenu() {
    if (score_menu) score_menu->setShown(true);
    if (next_round_menu) next_round_menu->setShown(false);
}

void UIController::disableEndRoundPanel() {
    shown_winner_ = kNoSeat;
    winners_to_show_.clear();
    if (end_round_menu_go) end_round_menu_go->setShown(false);
    if (banner_panel_) banner_panel_->setShown(false);
    if (next_round_button_go) next_round_button_go->setShown(false);
    clearRoundRows();
    for (std::vector<engine::ui::Text*>* list : {&yaku_text, &yakuman_text}) {
        for (engine::ui::Text* t : *list)
            if (t->parent()) t->parent()->remove(*t);
        list->clear();
    }
    for (engine::ui::UiNode* box : description_boxes_)
        if (box->parent()) box->parent()->remove(*box);
    description_boxes_.clear();
}

void UIController::clearRoundRows() {
    for (engine::ui::UiNode* parent : {sprite_hand_panel_tr, round_facts_})
        if (parent)
            while (parent->childCount() > 0) parent->remove(*parent->child(0));
    for (engine::ui::UiNode* row : round_rows_)
        if (row->parent()) row->parent()->remove(*row);
    round_rows_.clear();
}

namespace {

/// Tile-picture rows side by side under `parent`, a gap between them, from (x, y) (the
/// rows' lower-left corner); the first is named `first_name`. Returns the width used.
float addPictureRows(engine::ui::UiNode& parent, const std::vector<std::string>& rows, float size,
                     float x, float y, bool animate, const std::string& first_name,
                     std::vector<SpriteHand*>* made = nullptr) {
    const float start = x;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        SpriteHand& row =
            parent.add<SpriteHand>(i == 0 ? first_name : first_name + " meld " + std::to_string(i),
                                   rows[i], size, animate);
        row.setAnchors({0, 0}, {0, 0});
        row.setPivot({0, 0});
        row.setAnchoredPosition({x, y});
        row.setSizeDelta({row.rowWidth(), size});
        if (made) made->push_back(&row);
        x += row.rowWidth() + size * 0.35f;
    }
    return x - start;
}

float rowsWidth(const std::vector<std::string>& rows, float size) {
    float w = 0;
    for (const std::string& r : rows)
        if (!r.empty()) w += SpriteHand::rowWidthFor(r, size) + size * 0.35f;
    return w;
}

/// The kinds a thirteen-tile hand waits on, as a tile-picture row reads them.
std::string waitRowString(const PlayerHand& hand) {
    const std::array<bool, 34> kinds = hand.waitKinds();
    std::vector<MahjongTileData> tiles;
    for (size_t k = 0; k < kinds.size(); ++k)
        if (kinds[k]) tiles.push_back(MahjongTileData::fromInt(static_cast<int32_t>(k)));
    return tileRowString(tiles);
}

size_t tileCount(const std::vector<std::string>& rows) {
    size_t n = 0;
    for (const std::string& r : rows)
        if (!r.empty()) n += static_cast<size_t>(std::count(r.begin(), r.end(), ' ')) + 1;
    return n;
}

}  // namespace

void UIController::addRoundFacts() {
    if (!round_facts_ || !tc) return;
    const TableSnapshot table = tc->snapshot();
    const float band_h = round_facts_->placement().size_delta.y;
    const int rows = std::max(1, facts_rows_);
    const float h = band_h / static_cast<float>(rows);
    const float avail = round_facts_->placement().size_delta.x;
    const int font = panelSize(static_cast<int>(h * 0.38f));
    const float pic = h * 0.9f;
    const engine::ui::FontMetrics* metrics = lineFont();
    std::vector<std::pair<std::string, std::vector<MahjongTileData>>> groups = {
        {"Dora", table.dora_indicators}};
    // The tiles under the indicators count only for a riichi hand.
    if (isSeat(table.winner) && table.seat(table.winner).riichi)
        groups.push_back({"Ura-dora", table.ura_dora_indicators});
    const std::string honba = "Honba " + std::to_string(table.round_honba) + "   Deposits " +
                              formatPoints(table.deposits);
    auto textWidth = [&](const std::string& t, int size) {
        return metrics ? engine::ui::preferredTextSize(engine::ui::parseRichText(t), *metrics, size,
                                                       std::nullopt)
                             .x
                       : static_cast<float>(t.size()) * static_cast<float>(size) * 0.6f;
    };
    // Each group (a caption with its pictures, the honba line) stays whole; a group that
    // would run past the band's width starts the next row. Where the band has too few
    // rows, everything goes on one row, shrunk as a whole.
    struct Item {
        std::string caption, row;  // row empty for the honba line
        float width = 0;
    };
    std::vector<Item> items;
    for (const auto& [caption, tiles] : groups) {
        const std::string row = tileRowString(tiles);
        items.push_back(
            {caption, row, textWidth(caption, font) + 12 + rowsWidth({row}, pic) + h * 0.4f});
    }
    items.push_back({honba, "", textWidth(honba, font) + 4});
    std::vector<int> row_of;
    int used = 1;
    float x = 0, total = 0;
    for (const Item& it : items) {
        if (x > 0 && x + it.width > avail) {
            ++used;
            x = 0;
        }
        row_of.push_back(used - 1);
        x += it.width;
        total += it.width;
    }
    float k = 1;
    if (used > rows) {
        used = 1;
        std::fill(row_of.begin(), row_of.end(), 0);
        k = total > avail && total > 0 ? avail / total : 1;
    }
    int row = -1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (row_of[i] != row) {
            row = row_of[i];
            x = 0;
        }
        // Rows from the band's bottom up, the first row highest.
        const float y = static_cast<float>(used - 1 - row) * h;
        const Item& it = items[i];
        const std::string name = it.row.empty() ? "honba and deposits" : it.caption + " caption";
        engine::ui::Text& t = round_facts_->add<engine::ui::Text>(name, it.caption);
        t.setColor(kLineInk);
        if (menu_font) t.setFont(menu_font);
        const int size = std::max(1, static_cast<int>(static_cast<float>(font) * k));
        t.setFontSize(size);
        t.setWrap(false);
        t.setAnchors({0, 0}, {0, 0});
        t.setPivot({0, 0});
        const float w = textWidth(it.caption, size) + 4;
        t.setAnchoredPosition({x, y});
        t.setSizeDelta({w, h * k});
        t.setAlignment(engine::ui::TextAlign::Left, engine::ui::TextVerticalAlign::Middle);
        x += w + 8 * k;
        if (it.row.empty()) continue;
        x += addPictureRows(*round_facts_, {it.row}, pic * k, x, y + (h - pic) * k / 2, false,
                            it.caption + " indicators");
        x += h * 0.4f * k;
    }
}

void UIController::addDrawnGameLines() {
    if (!lines_ || !tc) return;
    std::array<bool, 4> tenpai{};
    for (size_t i = 0; i < 4; ++i) tenpai[i] = tenpaiAtDraw(*tc->hands[i]);
    const std::array<int32_t, 4> pay = drawPayments(tenpai);
    const int size = panelSize(generic_font_size * 11 / 16);
    const float step = lineStep(size);
    if (const AbortiveDraw abortive = tc->snapshot().abortive; abortive != AbortiveDraw::none) {
        // Nobody pays and nothing is shown down: the line says why the round ended.
        engine::ui::Text& t = makeLine(std::string("Abortive draw: ") + abortiveDrawName(abortive),
                                       size, x_col_1, y_col_1);
        yaku_text.push_back(&t);
        y_col_1 -= step * 1.2f;
        return;
    }
    // Upright, the hands go under their lines, as large as the card's width allows.
    const float pic = std::max(8.0f, step * (portrait() ? 2.0f : 0.95f));
    float y = y_col_1;
    for (size_t i = 0; i < 4; ++i) {
        std::string line =
            std::string(panelLabel(static_cast<int32_t>(i))) + (tenpai[i] ? "tenpai" : "noten");
        if (pay[i] != 0) line += std::string("  ") + (pay[i] > 0 ? "+" : "") + formatPoints(pay[i]);
        engine::ui::Text& t = makeLine(line, size, x_col_1, y);
        yaku_text.push_back(&t);
        if (tenpai[i]) {
            // The waiting hand beside its line (under it on a phone held upright).
            const std::vector<std::string> rows =
                handPictureRows(*tc->hands[i], nullptr, tc->visible_tiles->calls[i]);
            // Then what it waits on, after a caption, in one row with the hand.
            const std::vector<std::string> waits = {waitRowString(*tc->hands[i])};
            const std::string caption = "waits";
            const engine::ui::FontMetrics* metrics = lineFont();
            const float caption_w =
                (metrics ? engine::ui::preferredTextSize(engine::ui::parseRichText(caption),
                                                         *metrics, size, std::nullopt)
                               .x
                         : static_cast<float>(caption.size()) * static_cast<float>(size) * 0.6f) +
                step * 0.3f;
            const float x = portrait() ? x_col_1 : x_col_2;
            const float room = card_w_ > 0 ? card_w_ - x - 30 * scale_ - caption_w : 1e9f;
            // The rows' width is not quite proportional to the tile size: shrink until
            // they fit.
            float fit = pic;
            for (int pass = 0; pass < 4; ++pass) {
                const float want = rowsWidth(rows, fit) + rowsWidth(waits, fit);
                if (want <= room || want <= 0) break;
                fit *= room / want * (pass == 3 ? 0.97f : 1.0f);
            }
            const float row_y = portrait() ? y - fit - step * 0.15f : y;
            std::vector<SpriteHand*> made;
            // Placed from the lines' anchor, as the texts are (pivot at the row's bottom).
            const float hand_w = addPictureRows(*lines_, rows, fit, x, 0, false,
                                                "tenpai hand " + std::to_string(i), &made);
            round_rows_.push_back(&makeLine(caption, size, x + hand_w, row_y));
            addPictureRows(*lines_, waits, fit, x + hand_w + caption_w, 0, false,
                           "tenpai waits " + std::to_string(i), &made);
            for (SpriteHand* r : made) {
                r->setAnchors({0, anchor_offset}, {0, anchor_offset});
                r->setAnchoredPosition({r->placement().anchored_position.x, row_y});
                round_rows_.push_back(r);
            }
            if (portrait()) y -= fit + step * 0.15f;
        }
        y -= step * 1.2f;
    }
    y_col_1 = y;
}

void UIController::resetTextDisplacement() {
    x_col_1 = col_1_start_x_;
    y_col_1 = col_start_y_;
    x_col_2 = col_2_start_x_;
    y_col_2 = col_start_y_;
}

// ---- the buttons -------------------------------------------------------------------------------

void UIController::scoreAndAnimateHands() {
    if (!tc) {
        engine::debugLog("scoreAndAnimateHands: no table linked");
        return;
    }
    // The button and the timed advance may both press it: the table pays a round once.
    tc->settleRound();
}

void UIController::pressNextRoundButton() {
    if (!tc) {
        resetHandSummaryMenu();
        disableEndRoundPanel();
        return;
    }
    // The chart's label names the round just played, before the table moves on; its
    // points are those after the round (in the last, with the deposits left settled).
    const std::string label = roundLabel();
    // Ending the last round turns the table to a round that is never played: behind the
    // summary the winds stay those of the last round.
    const std::string round_wind = table_wind_image ? table_wind_image->picture() : "";
    const std::string seat_wind = seat_wind_image ? seat_wind_image->picture() : "";
    const bool more = tc->nextRound();
    notePoints(label);
    if (more) {
        resetHandSummaryMenu();
        disableEndRoundPanel();
        return;
    }
    if (table_wind_image) table_wind_image->setPicture(round_wind);
    if (seat_wind_image) seat_wind_image->setPicture(seat_wind);
    enableEndMatchMenu();
}

void UIController::prepareEndMatchMenu() {
    if (next_round_button_text) next_round_button_text->setText("SUMMARY");
}

void UIController::resetNextRoundButton() {
    if (next_round_button_text) next_round_button_text->setText("NEXT ROUND");
}

void UIController::delayedNextRound(float time) {
    routines_->start(delayedNextRoundRoutine(time), this);
}

engine::Routine UIController::delayedNextRoundRoutine(float time) {
    co_await engine::seconds(time);
    // A player who pressed the buttons first has already moved on.
    if (!end_round_menu_go || !end_round_menu_go->shown()) co_return;
    // The screen presses its own buttons: a button the player may not press (the
    // tutorial holds them back) is still pressed by the automatic round. Each further
    // winner on the same discard is one more press of the score button.
    do {
        if (score_button_go && score_menu && score_menu->shown())
            score_button_go->onClick().invoke();
        co_await engine::seconds(time);
        if (!end_round_menu_go->shown()) co_return;
    } while (score_button_go && score_menu && score_menu->shown());
    if (next_round_button_go) next_round_button_go->onClick().invoke();
    resetHandSummaryMenu();
}

// ---- the lines ---------------------------------------------------------------------------------

const engine::ui::FontMetrics* UIController::lineFont() const {
    if (menu_font) return menu_font;
    return root_->canvas() ? &root_->canvas()->font() : nullptr;
}

float UIController::lineStep(int size) const {
    // Never closer than a line of the font, so lines do not overlap.
    const float spaced = yaku_text_spacing != 0 ? static_cast<float>(size) / yaku_text_spacing : 0;
    const engine::ui::FontMetrics* font = lineFont();
    const float line = font ? font->lineHeight(size) : static_cast<float>(size) * 1.2f;
    return std::max(spaced, line);
}

engine::ui::Text& UIController::makeLine(const std::string& text, int size, float x, float y) {
    engine::ui::Text& t = lines_->add<engine::ui::Text>(text, text);
    t.setColor(kLineInk);
    if (menu_font)
        t.setFont(menu_font);
    else if (!lineFont())
        engine::debugLog("No font means no text!");
    t.setFontSize(size);
    t.setWrap(false);
    t.setAnchors({0, anchor_offset}, {0, anchor_offset});
    t.setPivot({0, 0});
    t.setAnchoredPosition({x, y});
    // As tall as the font's line at the least, so no descender hangs out of its box.
    t.setSizeDelta({400, screenWidth() * 80 / 1920});
    t.setContentSizeFit(engine::ui::ContentSizeFit::PreferredSize,
                        engine::ui::ContentSizeFit::PreferredSize);
    return t;
}

engine::ui::Text* UIController::addText(const std::string& text) {
    if (!lines_) return nullptr;
    const int size =
        panelSize(static_cast<int>(static_cast<float>(generic_font_size) * column_1_scale_));
    engine::ui::Text& t = makeLine(text, size, x_col_1, y_col_1);
    y_col_1 -= lineStep(size);
    yaku_text.push_back(&t);
    return &t;
}

engine::ui::Text* UIController::addText(const std::string& text, int32_t yaku_number,
                                        bool add_mouseover, bool is_yakuman) {
    if (!lines_) return nullptr;
    const int size =
        panelSize(static_cast<int>(static_cast<float>(yaku_text_font_size) * column_2_scale_));
    engine::ui::Text& t = makeLine(text, size, x_col_2, y_col_2);
    y_col_2 -= lineStep(size);
    (is_yakuman ? yakuman_text : yaku_text).push_back(&t);
    if (add_mouseover) {
        std::string description;
        if (is_yakuman) {
            const auto y = static_cast<YakumanType>(yaku_number);
            const auto i = static_cast<size_t>(yaku_number);
            const int32_t times =
                i < yaku_hand_.yakuman_multipliers.size() ? yaku_hand_.yakuman_multipliers[i] : 1;
            description =
                YakuHoverText::yakumanDescription(y) + " " + std::to_string(times) + "x yakuman";
        } else {
            const auto y = static_cast<YakuType>(yaku_number);
            const auto i = static_cast<size_t>(yaku_number);
            int32_t han = 0;
            if (i < yaku_hand_.closed_han_values.size())
                han = yaku_hand_.open &&
                              yaku_hand_.open_han_values[i] != yaku_hand_.closed_han_values[i]
                          ? yaku_hand_.open_han_values[i]
                          : yaku_hand_.closed_han_values[i];
            description = YakuHoverText::yakuDescription(y) + " + " + std::to_string(han) + " han";
        }
        addDescription(t, description, is_yakuman, yaku_number);
    }
    return &t;
}

void UIController::addDescription(engine::ui::Text& line, const std::string& text, bool is_yakuman,
                                  int32_t yaku_number) {
    const int size =
        panelSize(static_cast<int>(static_cast<float>(description_font_size) * column_2_scale_));
    const float pad = std::max(4.0f, static_cast<float>(size) * 0.3f);
    const float margin = 24 * scale_;
    const engine::ui::FontMetrics* font = lineFont();
    const engine::ui::RichText rich = engine::ui::parseRichText(text);
    const engine::ui::Vec2 wanted =
        font ? engine::ui::preferredTextSize(rich, *font, size, std::nullopt)
             : engine::ui::Vec2{static_cast<float>(text.size() * static_cast<size_t>(size)) / 2,
                                static_cast<float>(size) * 1.2f};
    const engine::ui::Vec2 line_at = line.placement().anchored_position;
    const float line_w =
        font
            ? engine::ui::preferredTextSize(line.richText(), *font, line.fontSize(), std::nullopt).x
            : 0;
    const float line_h = line.placement().size_delta.y;

    // The box sits to the right of the line when it fits the card, else just under it,
    // wrapped to the card's width. It lies in the overlay, so later lines never cover it.
    engine::ui::Image& box =
        descriptions_->add<engine::ui::Image>(line.name() + " description box");
    box.setTint(kDescriptionBox);
    box.setRaycastTarget(false);
    box.setCornerRadius(pad);
    box.setAnchors({0, anchor_offset}, {0, anchor_offset});
    engine::ui::Text& desc = box.add<engine::ui::Text>(line.name() + " description", text);
    desc.setStyle(false, true);
    desc.setFontSize(size);
    desc.setColor(kLineInk);
    if (menu_font) desc.setFont(menu_font);
    desc.stretchToParent();
    desc.setSizeDelta({-2 * pad, -2 * pad});
    const float right_x = line_at.x + line_w + 10;
    if (card_w_ <= 0 || right_x + wanted.x + 2 * pad <= card_w_ - margin) {
        box.setPivot({0, 0});
        box.setAnchoredPosition({right_x, line_at.y + 0.05f * line_h});
        box.setSizeDelta({wanted.x + 2 * pad, wanted.y + 2 * pad});
        desc.setWrap(false);
    } else {
        const float width = std::max(static_cast<float>(size), card_w_ - margin - line_at.x);
        const engine::ui::Vec2 wrapped =
            font ? engine::ui::preferredTextSize(rich, *font, size, width - 2 * pad) : wanted;
        box.setPivot({0, 1});
        box.setAnchoredPosition({line_at.x, line_at.y - 4});
        box.setSizeDelta({std::min(width, wrapped.x + 2 * pad), wrapped.y + 2 * pad});
        desc.setWrap(true);
    }
    box.setShown(false);
    description_boxes_.push_back(&box);

    YakuHoverText hover;
    hover.is_yakuman = is_yakuman;
    hover.yaku = yaku_number;
    hover.text_object = &box;
    hover.attachTo(line);
}

std::string UIController::fuLine(const PlayerController& winning_plc) const {
    const PlayerHand* hand = winning_plc.marked_hand;
    if (!hand || !hand->logic.yakuman.empty() || hand->logic.yaku.empty()) return {};
    LogicalHand logic = hand->logic;
    const bool ron = winning_plc.win_by_ron;
    logic.calculatePoints(ron);
    // From five han the fu no longer change the points.
    if (logic.giveHan() >= 5) return {};
    FuItems items;
    const int32_t fu = logic.giveFu(ron, &items);
    std::string out = "fu:";
    for (int i = 0; i < items.count(); ++i)
        out += std::string(i == 0 ? " " : ", ") + items[static_cast<size_t>(i)].reason + " " +
               std::to_string(items[static_cast<size_t>(i)].fu);
    return out + " = " + std::to_string(fu) + "fu";
}

std::string UIController::paymentLine(const PlayerController& winning_plc) const {
    const PlayerHand* hand = winning_plc.marked_hand;
    if (!hand || (hand->logic.yakuman.empty() && hand->logic.yaku.empty())) return {};
    LogicalHand logic = hand->logic;
    const bool ron = winning_plc.win_by_ron;
    logic.calculatePoints(ron);
    const Payments pay = paymentsFor(logic.basic_points, hand->is_dealer, ron);
    const TableSnapshot table = tc ? tc->snapshot() : TableSnapshot{};
    // Of several winners on one discard, the first collects the honba and the deposits.
    const bool first = !tc || !isSeat(tc->view().winning_hand) ||
                       winning_plc.this_player == tc->view().winning_hand;
    const bool honba = first && table.pays_honba && table.round_honba > 0;
    const int32_t h = table.round_honba;
    std::string out;
    if (ron) {
        const int32_t payer = tc ? tc->whoDealtIntoRon() : kNoSeat;
        if (!isSeat(payer)) return "nobody dealt in: nothing is paid";
        out = std::string(kSeatNames[payer]) + (payer == 0 ? " pay " : " pays ") +
              std::to_string(pay.ron);
        if (honba) out += " + " + std::to_string(300 * h) + " honba";
    } else {
        out = hand->is_dealer ? "each pays " + std::to_string(pay.each)
                              : "dealer pays " + std::to_string(pay.dealer) + ", others " +
                                    std::to_string(pay.non_dealer);
        if (honba) out += " + " + std::to_string(100 * h) + " honba each";
    }
    if (first && table.deposits > 0) out += "; deposits " + std::to_string(table.deposits);
    return out;
}

void UIController::showNextWinner() {
    if (winners_to_show_.empty()) return;
    const PlayerController& next = *winners_to_show_.front();
    winners_to_show_.erase(winners_to_show_.begin());
    // The winner before gives up its lines, descriptions and tile row; the dora strip
    // stays, as it is the round's.
    for (std::vector<engine::ui::Text*>* list : {&yaku_text, &yakuman_text}) {
        for (engine::ui::Text* t : *list)
            if (t->parent()) t->parent()->remove(*t);
        list->clear();
    }
    for (engine::ui::UiNode* box : description_boxes_)
        if (box->parent()) box->parent()->remove(*box);
    description_boxes_.clear();
    if (sprite_hand_panel_tr)
        while (sprite_hand_panel_tr->childCount() > 0)
            sprite_hand_panel_tr->remove(*sprite_hand_panel_tr->child(0));
    resetTextDisplacement();
    shown_winner_ = next.this_player;
    if (next.marked_hand) updateWinBanner(next.marked_hand->direction);
    updateYakuText(next);
    addSpriteHand(next.this_player);
    if (winners_to_show_.empty() && score_button_text_) score_button_text_->setText("SCORE");
}

void UIController::updateYakuText(const PlayerController& winning_plc) {
    const PlayerHand* hand = winning_plc.marked_hand;
    if (!hand) return;
    // A further winner on the same discard waits for the score button, one at a time.
    if (isSeat(shown_winner_) && winning_plc.this_player != shown_winner_) {
        winners_to_show_.push_back(&winning_plc);
        if (score_button_text_) score_button_text_->setText("NEXT WINNER");
        return;
    }
    shown_winner_ = winning_plc.this_player;
    yaku_hand_ = hand->logic;
    const LogicalHand& logic = hand->logic;
    const float floor_y = column_floor_ - anchor_offset * card_h_;  // from the lines' anchor
    column_1_scale_ = 1;
    // Built once, and once more smaller where the lines would reach the tile row (a low
    // screen held sideways).
    for (int pass = 0; pass < 2 && (!logic.yaku.empty() || !logic.yakuman.empty()); ++pass) {
        const size_t first = yaku_text.size();
        const float top = y_col_1;
        for (const std::string& line : scoreTextLines(winning_plc)) addText(line);
        // The fu and the payments, smaller and wrapped, so every number above can be
        // checked. Lines are placed by their bottom edge.
        const int big =
            panelSize(static_cast<int>(static_cast<float>(generic_font_size) * column_1_scale_));
        const int detail_units = generic_font_size * 9 / 16;  // whole units, then scaled
        const int detail =
            panelSize(static_cast<int>(static_cast<float>(detail_units) * column_1_scale_));
        const float width =
            std::max(100.0f, portrait() ? card_w_ - 2 * x_col_1 : x_col_2 - x_col_1 - 30 * scale_);
        const engine::ui::FontMetrics* font = lineFont();
        const float detail_line =
            font ? font->lineHeight(detail) : static_cast<float>(detail) * 1.2f;
        float last_bottom = y_col_1 + lineStep(big);
        for (const std::string& line : {fuLine(winning_plc), paymentLine(winning_plc)}) {
            if (line.empty()) continue;
            engine::ui::Text* t = addText(line);
            t->setFontSize(detail);
            t->setWrap(true);
            t->setContentSizeFit(engine::ui::ContentSizeFit::Unconstrained,
                                 engine::ui::ContentSizeFit::PreferredSize);
            t->setSizeDelta({width, 0});
            const float h =
                font ? engine::ui::preferredTextSize(t->richText(), *font, detail, width).y
                     : detail_line;
            last_bottom -= detail_line * 0.25f + h;
            t->setAnchoredPosition({x_col_1, last_bottom});
        }
        y_col_1 = last_bottom - lineStep(big);
        // On a phone held upright the second column goes under the first.
        if (portrait()) {
            x_col_2 = x_col_1;
            y_col_2 = last_bottom - lineStep(panelSize(yaku_text_font_size)) - detail_line;
        }
        if (pass == 1 || card_h_ <= 0 || portrait() || last_bottom >= floor_y) break;
        while (yaku_text.size() > first) {
            engine::ui::Text* t = yaku_text.back();
            if (t->parent()) t->parent()->remove(*t);
            yaku_text.pop_back();
        }
        y_col_1 = top;
        column_1_scale_ = std::clamp((top - floor_y) / (top - last_bottom), 0.4f, 1.0f);
    }
    // A long list is drawn smaller so its last line stays above the score button.
    column_2_scale_ = 1;
    const size_t n = logic.yakuman.size() + logic.yaku.size();
    const float natural = lineStep(panelSize(yaku_text_font_size));
    if (n > 1 && card_h_ > 0 && y_col_2 - static_cast<float>(n - 1) * natural < floor_y)
        column_2_scale_ =
            std::clamp((y_col_2 - floor_y) / (static_cast<float>(n - 1) * natural), 0.4f, 1.0f);
    for (YakumanType y : logic.yakuman)
        addText(LogicalHand::yakumanName(y), static_cast<int32_t>(y), true, true);
    for (YakuType y : logic.yaku) {
        std::string line = LogicalHand::yakuLabel(y);
        if (y == YakuType::dora) line += " x" + std::to_string(logic.dora_count);
        if (y == YakuType::uradora) line += " x" + std::to_string(logic.ura_dora_count);
        if (y == YakuType::aka_dora) line += " x" + std::to_string(logic.aka_dora_count);
        addText(line, static_cast<int32_t>(y), true, false);
    }
}

// ---- the tile row
// --------------------------------------------------------------------------------

void UIController::addSpriteHand(int32_t winning_player) {
    if (!isSeat(winning_player)) {
        engine::debugLog("winning_player was 4 in addSpriteHand");
        return;
    }
    if (!tc || !sprite_hand_panel_tr) return;
    // A winner still to come gets its row when it is shown.
    if (isSeat(shown_winner_) && winning_player != shown_winner_) return;
    const PlayerHand& hand = *tc->hands[static_cast<size_t>(winning_player)];
    const std::string str = hand.logic.getHandStringRegurg();
    engine::debugLog("adding sprite hand to winning_player: ", winning_player);
    engine::debugLog(str);
    // The concealed tiles with the winning tile set apart, then each meld as it lies.
    const MahjongTile* winning = hand.last_tile_added;
    // A further winner on the same discard: the tile lies in the first winner's hand.
    if (isSeat(tc->view().winning_hand) && winning_player != tc->view().winning_hand)
        winning = tc->hands[static_cast<size_t>(tc->view().winning_hand)]->last_tile_added;
    const std::vector<std::string> rows = handPictureRows(
        hand, winning, tc->visible_tiles->calls[static_cast<size_t>(winning_player)]);
    const auto n = static_cast<float>(tileCount(rows));
    if (n <= 0) return;
    const float k = screenWidth() / 1920.0f;
    float size = 1164.1f / n * 2.0f * k;
    const float room = card_w_ > 0 ? card_w_ - 2 * 76 * k : 1e9f;
    if (const float want = rowsWidth(rows, size); want > room) size *= room / want;
    std::vector<SpriteHand*> made;
    addPictureRows(*sprite_hand_panel_tr, rows, size, 76 * k, 15 * k, true, "spritehand", &made);
}

void UIController::updateSpriteHand(float dt) {
    if (!sprite_hand_panel_tr) return;
    for (int i = 0; i < sprite_hand_panel_tr->childCount(); ++i)
        if (auto* row = dynamic_cast<SpriteHand*>(sprite_hand_panel_tr->child(i))) row->animate(dt);
}

// ---- end of match
// --------------------------------------------------------------------------------

std::string UIController::roundLabel() const {
    const TableSnapshot table = tc->snapshot();
    std::string label = windLetter(table.table_round);
    label += std::to_string(std::clamp(table.dealer, 0, 3) + 1);
    if (table.round_honba > 0) {
        label += '-';
        label += std::to_string(table.round_honba);
    }
    return label;
}

void UIController::notePoints(std::string label) {
    const TableSnapshot table = tc->snapshot();
    if (round_points_.empty()) {
        const int32_t start = table.starting_points;
        round_points_.push_back({start, start, start, start});
        round_labels_.emplace_back("Start");
    }
    round_points_.push_back(table.points);
    round_labels_.push_back(std::move(label));
}

void UIController::enableEndMatchMenu() {
    const TableSnapshot table = tc ? tc->snapshot() : TableSnapshot{};
    const std::array<int32_t, 4> points = table.points;
    const int32_t start = table.starting_points;
    const std::array<int32_t, 4> order = placementOrder(points);
    // Standard matches are compared by the returned score: it follows each line.
    const bool returned = tc && tc->view().rules.preset == RulePreset::standard;
    const std::array<int32_t, 4> scores = returnedScoreTenths(points, start);
    for (size_t i = 0; i < 4; ++i)
        if (match_end_score_texts[i]) {
            const size_t seat = static_cast<size_t>(order[i]);
            std::string line =
                placementLine(static_cast<int32_t>(i), order[i], points[seat], start);
            if (returned) line += "   " + returnedScoreText(scores[seat]);
            match_end_score_texts[i]->setText(line);
        }
    if (match_end_rules_ && tc)
        match_end_rules_->setText(matchRulesText(tc->view().rules.preset,
                                                 std::optional(tc->settings().OPPONENT_STRENGTH)));
    if (match_points_chart) {
        // Seat colours as the legend names them: the player blue, the opponents apart.
        static constexpr uint32_t kSeatColors[4] = {0x2c6fb7, 0xc0392b, 0x2e8b57, 0xc77c0e};
        std::vector<engine::ui::LineChart::Series> series;
        for (size_t seat = 0; seat < 4; ++seat) {
            engine::ui::LineChart::Series one{seatName(static_cast<int32_t>(seat)),
                                              engine::ui::Color::rgb(kSeatColors[seat]),
                                              {}};
            for (const auto& p : round_points_) one.values.push_back(p[seat]);
            series.push_back(std::move(one));
        }
        match_points_chart->setSeries(std::move(series));
        match_points_chart->setXLabels(round_labels_);
    }
    fitMatchEndLines();
    if (match_end_menu_go) match_end_menu_go->setShown(true);
    disableEndRoundPanel();
}

void UIController::disableEndMatchPanel() {
    if (match_end_menu_go) match_end_menu_go->setShown(false);
}

}  // namespace riichi
