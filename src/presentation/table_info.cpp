// The table information the screen shows: the snapshot read from the table, and
// UIController's centre panel and seat marks that show it.
//
// Sections: reading the table, the widgets, where the centre panel goes, the frame.
#include "presentation/table_info.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ai/tier.hpp"
#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "presentation/palette.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_toggles.hpp"
#include "presentation/ui_build.hpp"
#include "presentation/ui_controller.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/round_presentation.hpp"
#include "table/table_snapshot.hpp"
#include "table/tile_controller.hpp"
#include "table/wall_controller.hpp"

namespace riichi {

// ---- reading the table -------------------------------------------------------------------

const char* windName(TileValue wind) {
    switch (wind) {
        case TileValue::east:
            return "East";
        case TileValue::south:
            return "South";
        case TileValue::west:
            return "West";
        case TileValue::north:
            return "North";
        default:
            return "";
    }
}

const char* windLetter(TileValue wind) {
    switch (wind) {
        case TileValue::east:
            return "E";
        case TileValue::south:
            return "S";
        case TileValue::west:
            return "W";
        case TileValue::north:
            return "N";
        default:
            return "";
    }
}

std::string roundName(TileValue round_wind, int32_t dealer_seat) {
    return std::string(windName(round_wind)) + " " + std::to_string(dealer_seat + 1);
}

TableInfo readTableInfo(const TileController& tc) {
    TableInfo info;
    const TableSnapshot table = tc.snapshot();
    const int32_t dealer = std::clamp(table.dealer, 0, 3);
    info.round_name = roundName(table.table_round, dealer);
    info.honba = table.honba;
    info.riichi_sticks = table.deposits / 1000;
    info.tiles_left = table.live_tiles_left;
    info.dora_indicators = table.dora_indicators;
    // A turn is shown while the seats play; not between rounds or once a win is called.
    const bool playing = table.hands_dealt && !table.at_menu &&
                         table.state != TileController::TurnState::win &&
                         table.state != TileController::TurnState::win_run_once;
    for (int32_t i = 0; i < 4; ++i) {
        SeatInfo& s = info.seats[static_cast<size_t>(i)];
        const SeatSnapshot& seat = table.seat(i);
        s.wind = seat.seat_wind;
        s.dealer = i == dealer;
        s.points = table.points[static_cast<size_t>(i)];
        s.turn = playing && table.turn == i;
        s.riichi = seat.riichi;
    }
    std::optional<AITier> tier;
    bool mixed = false;
    for (size_t i = 0; i < 4; ++i) {
        const PlayerHand* hand = tc.hands[i];
        const PlayerController* plc = tc.plcs[i];
        if (!hand || !hand->ai || !plc || plc->is_human) continue;
        if (tier && *tier != hand->ai->tier()) mixed = true;
        tier = hand->ai->tier();
    }
    info.rules_line = presetLabel(tc.view().rules.preset);
    if (tier) info.rules_line += std::string(" / ") + (mixed ? "Mixed" : tierLabel(*tier));
    return info;
}

std::array<int32_t, 4> placementOrder(const std::array<int32_t, 4>& points) {
    std::array<int32_t, 4> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return points[static_cast<size_t>(a)] > points[static_cast<size_t>(b)];
    });
    return order;
}

const char* placeName(int32_t place) {
    static const char* const kPlaces[4] = {"1st", "2nd", "3rd", "4th"};
    return place >= 0 && place < 4 ? kPlaces[place] : "";
}

std::string seatName(int32_t seat) {
    std::string label = panelLabel(seat);
    // The panel label without its ": ".
    return label.size() > 2 ? label.substr(0, label.size() - 2) : label;
}

std::string placementLine(int32_t place, int32_t seat, int32_t points, int32_t starting_points) {
    const int32_t diff = points - starting_points;
    return std::string(placeName(place)) + "  " + seatName(seat) + "  " + formatPoints(points) +
           "  (" + (diff > 0 ? "+" : "") + formatPoints(diff) + ")";
}

std::vector<std::string> handPictureRows(const PlayerHand& hand, const MahjongTile* winning_tile,
                                         const std::vector<MahjongTile*>& placed) {
    std::vector<const MahjongTile*> concealed;
    for (const MahjongTile* t : hand.tiles)
        if (t != winning_tile) concealed.push_back(t);
    std::stable_sort(concealed.begin(), concealed.end(),
                     [](const MahjongTile* a, const MahjongTile* b) {
                         return a->toData().getInt() < b->toData().getInt();
                     });
    std::vector<MahjongTileData> kinds;
    kinds.reserve(concealed.size());
    for (const MahjongTile* t : concealed) kinds.push_back(t->toData());
    std::string first = tileRowString(kinds);
    if (winning_tile) {
        if (!first.empty()) first += ' ';
        first += '*';
        first += winning_tile->toData().getShortName();
    }
    std::vector<std::string> rows{first};
    auto placedAt = [&](const MahjongTile* t) {
        const auto it = std::find(placed.begin(), placed.end(), t);
        return it - placed.begin();
    };
    for (const auto& m : hand.melds) {
        // Left to right as the seat sees it: the table laid them down from its right.
        std::vector<const MahjongTile*> ts;
        for (const MahjongTile* t : m->group)
            if (t) ts.push_back(t);
        std::stable_sort(ts.begin(), ts.end(), [&](const MahjongTile* a, const MahjongTile* b) {
            return placedAt(a) > placedAt(b);
        });
        // An added quad's tile went down last, onto the called tile: beside it here.
        if (m->open && ts.size() == 4 && ts.front()->isSideways() &&
            placedAt(ts.front()) == static_cast<std::ptrdiff_t>(placed.size()) - 1) {
            const MahjongTile* added = ts.front();
            ts.erase(ts.begin());
            auto called = std::find_if(ts.begin(), ts.end(),
                                       [](const MahjongTile* t) { return t->isSideways(); });
            ts.insert(called == ts.end() ? ts.end() : called + 1, added);
        }
        std::string row;
        for (const MahjongTile* t : ts) {
            if (!row.empty()) row += ' ';
            if (m->open && t->isSideways()) row += '_';
            row += t->toData().getShortName();
        }
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

bool tenpaiAtDraw(const PlayerHand& hand) {
    const LogicalHand logic = hand.toLogicalHand();
    return logic.regurgitateMelds(true).count() == 13 &&
           logic.checkThirteenTenpai(logic.tiles).has_value();
}

std::array<int32_t, 4> drawPayments(const std::array<bool, 4>& tenpai) {
    const auto k = static_cast<int32_t>(std::count(tenpai.begin(), tenpai.end(), true));
    std::array<int32_t, 4> out{};
    if (k == 0 || k == 4) return out;
    for (size_t i = 0; i < 4; ++i) out[i] = tenpai[i] ? 3000 / k : -3000 / (4 - k);
    return out;
}

std::string tileRowString(const std::vector<MahjongTileData>& tiles) {
    std::string out;
    for (const MahjongTileData& t : tiles) {
        if (!out.empty()) out += ' ';
        out += t.getShortName();
    }
    return out;
}

// ---- the widgets ---------------------------------------------------------------------------

namespace {

using engine::ui::Color;
using engine::ui::Image;
using engine::ui::Text;
using engine::ui::TextAlign;
using engine::ui::TextVerticalAlign;
using engine::ui::UiNode;
using engine::ui::Vec2;
using ui_build::addPanel;
using ui_build::pin;
using ui_build::px;

const Color kInfoPanel{0.03f, 0.05f, 0.06f, 0.78f};
const Color kInk = palette::kInk;
const Color kMutedInk{0.78f, 0.82f, 0.80f, 1};
const Color kWindBadge{0.20f, 0.25f, 0.28f, 1};
const Color kDealerBadge{0.70f, 0.14f, 0.11f, 1};
const Color kDealerChip{0.70f, 0.14f, 0.11f, 0.95f};
const Color kRiichiChip{0.93f, 0.93f, 0.90f, 0.97f};
const Color kRiichiInk{0.72f, 0.08f, 0.08f, 1};
const Color kTurnBar{1.0f, 0.76f, 0.20f, 1};
const Color kSeatPanel = palette::panel(0.72f);
const Color kTurnPanel{0.06f, 0.24f, 0.21f, 0.88f};
const Color kCallOutPanel{0.08f, 0.05f, 0.03f, 0.86f};
const Color kCallOutInk{1.0f, 0.80f, 0.25f, 1};
const Color kTileBack{0.16f, 0.42f, 0.30f, 1};  // a face-down tile's green, over its face

// The centre panel's design size (pixels of a 1920 x 1080 screen).
constexpr float kInfoW = 300, kInfoH = 214;

Text& infoText(UiNode& parent, const std::string& name, const Color& ink, bool bold) {
    Text& t = parent.add<Text>(name);
    t.setColor(ink);
    t.setStyle(bold, false);
    t.setWrap(false);
    t.setAlignment(TextAlign::Center, TextVerticalAlign::Middle);
    return t;
}

}  // namespace

void UIController::buildTableInfo() {
    Image& panel = addPanel(*root_, "table_info", kInfoPanel);
    table_info_go = &panel;
    round_name_text = &infoText(panel, "round name", kInk, true);
    honba_text = &infoText(panel, "honba", kMutedInk, false);
    riichi_sticks_text = &infoText(panel, "riichi sticks", kMutedInk, false);
    tiles_left_text = &infoText(panel, "tiles left", kInk, false);
    rules_text_ = &infoText(panel, "rules", kMutedInk, false);
    dora_caption_ = &infoText(panel, "dora caption", kMutedInk, false);
    dora_caption_->setText("Dora");
    dora_row_panel = &panel.add<UiNode>("dora row");
    panel.setShown(false);

    for (size_t i = 0; i < 4; ++i) {
        Image& out = addPanel(*root_, "call out " + std::to_string(i), kCallOutPanel);
        call_out_panels_[i] = &out;
        call_out_texts[i] = &infoText(out, "call out text", kCallOutInk, true);
        call_out_texts[i]->stretchToParent();
        out.setShown(false);
    }

    for (size_t i = 0; i < 4; ++i) {
        meld_pictures[i] = &root_->add<UiNode>("meld pictures " + std::to_string(i));
        meld_pictures[i]->stretchToParent();
    }

    for (size_t i = 0; i < 4; ++i) {
        Image& p = *score_panels_[i];
        turn_marks[i] = &addPanel(p, "turn mark", kTurnBar);
        Image& badge = addPanel(p, "seat wind badge", kWindBadge);
        seat_wind_badges_[i] = &badge;
        seat_wind_texts[i] = &infoText(badge, "seat wind", kInk, true);
        seat_wind_texts[i]->stretchToParent();
        Image& dealer = addPanel(p, "dealer mark", kDealerChip);
        infoText(dealer, "dealer label", kInk, true).stretchToParent();
        static_cast<Text*>(dealer.child(0))->setText("DEALER");
        dealer_marks[i] = &dealer;
        // A riichi stick as on the table: white, its red dot in the middle.
        Image& stick = addPanel(p, "riichi mark", kRiichiChip);
        Image& dot = addPanel(stick, "riichi dot", kRiichiInk);
        dot.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        dot.setPivot({0.5f, 0.5f});
        riichi_marks[i] = &stick;
        for (Image* n : {turn_marks[i], dealer_marks[i], riichi_marks[i]}) n->setShown(false);
    }
}

void UIController::placeSeatPanel(size_t seat, float s) {
    Image& p = *score_panels_[seat];
    const float w = p.placement().size_delta.x, h = p.placement().size_delta.y;
    const float pad = 8 * s, badge = h / 2 - pad;
    pin(*seat_wind_badges_[seat], {0, 1}, {0, 1}, {pad, -pad}, {badge, badge});
    seat_wind_badges_[seat]->setCornerRadius(badge / 4);
    seat_wind_texts[seat]->setFontSize(textPx(badge * 0.7f));
    // The dealer chip's word no smaller than the smallest text: the chip takes the
    // badge's height and what width the word needs.
    const int chip_text = textPx(badge * 0.4f);
    const float chip_h = std::max(badge * 0.8f, static_cast<float>(chip_text) * 1.25f);
    const float chip_y = -pad - (badge - chip_h) / 2;
    const float dealer_w =
        std::min(std::max(84 * s, static_cast<float>(chip_text) * 4.8f), w - 3 * pad - badge);
    pin(*dealer_marks[seat], {0, 1}, {0, 1}, {2 * pad + badge, chip_y}, {dealer_w, chip_h});
    dealer_marks[seat]->setCornerRadius(chip_h / 3);
    static_cast<Text*>(dealer_marks[seat]->child(0))->setFontSize(chip_text);
    // The riichi mark to the right of the dealer chip.
    const float stick_x = 3 * pad + badge + dealer_w;
    const float stick_h = badge * 0.32f;
    pin(*riichi_marks[seat], {0, 1}, {0, 1}, {stick_x, -pad - (badge - stick_h) / 2},
        {std::max(stick_h * 3, w - stick_x - pad), stick_h});
    riichi_marks[seat]->setCornerRadius(stick_h / 2);
    riichi_marks[seat]->child(0)->setSizeDelta({stick_h * 0.8f, stick_h * 0.8f});
    static_cast<Image*>(riichi_marks[seat]->child(0))->setCornerRadius(stick_h * 0.4f);
    // The points fill the lower half.
    Text& score = *panel_score_texts[seat];
    score.setAnchors({0, 0}, {1, 0.5f});
    score.setPivot({0.5f, 0.5f});
    score.setAnchoredPosition({0, pad / 2});
    score.setSizeDelta({-2 * pad, 0});
    score.setFontSize(textPx(30 * s));
    pin(*turn_marks[seat], {0.5f, 0}, {0.5f, 0}, {0, 0}, {w - 4 * s, 6 * s});
    turn_marks[seat]->setCornerRadius(3 * s);
}

void UIController::placeCallOuts() {
    // Between each seat's side of the screen and the middle, clear of the centre panel.
    const float s = portrait() ? scale_ * 1.4f : scale_;
    const Vec2 anchors[4] = {{0.5f, 0.32f}, {0.78f, 0.55f}, {0.5f, 0.78f}, {0.22f, 0.55f}};
    for (size_t i = 0; i < 4; ++i) {
        pin(*call_out_panels_[i], anchors[i], {0.5f, 0.5f}, {0, 0}, {300 * s, 110 * s});
        call_out_panels_[i]->setCornerRadius(24 * s);
        call_out_texts[i]->setFontSize(px(64 * s));
    }
}

void UIController::announceCalls(float dt) {
    for (size_t i = 0; i < 4; ++i) {
        const PlayerHand* hand = tc->hands[i];
        if (!hand) continue;
        SeatCalls now;
        now.melds = hand->melds.size();
        for (const auto& m : hand->melds)
            if (m->meld_type == MeldType::quad) ++now.quads;
        now.riichi = hand->riichi;
        now.won = hand->ron_taken || hand->tsumo_taken;
        const SeatCalls& was = seen_calls_[i];
        std::string word;
        if (now.won && !was.won) {
            word = hand->ron_taken ? "RON" : "TSUMO";
        } else if (now.melds > was.melds && !hand->melds.empty()) {
            const MeldType t = hand->melds.back()->meld_type;
            word = t == MeldType::straight ? "CHI" : t == MeldType::quad ? "KAN" : "PON";
        } else if (now.quads > was.quads) {
            word = "KAN";  // a pon grown into a quad
        } else if (now.riichi && !was.riichi) {
            word = "RIICHI";
        }
        seen_calls_[i] = now;
        if (!word.empty()) {
            call_out_texts[i]->setText(word);
            call_out_left_[i] = call_out_seconds;
        } else {
            call_out_left_[i] = std::max(0.0f, call_out_left_[i] - dt);
        }
        call_out_panels_[i]->setShown(call_out_left_[i] > 0);
    }
}

// ---- the melds as pictures ---------------------------------------------------------------

void UIController::refreshMeldPictures() {
    // Upright, the table view is narrowed to the ponds and the table's corners, where the
    // melds lie, are past the screen's sides. Each seat's melds go in a column of its own,
    // a meld a row: the left, top and right seats' side by side under the top panels, above
    // the ponds; the human's at the right, above the call buttons, clear of the waits panel.
    const bool upright = portrait();
    const float s = scale_, m = 24 * s, gap = 8 * s;
    const float size = std::max(30.0f, 64 * s);  // an upright picture at least 20 px wide
    const float column_w = screen_.x / 3 - m;
    for (size_t seat = 0; seat < 4; ++seat) {
        UiNode& column = *meld_pictures[seat];
        const PlayerHand* hand = tc ? tc->hands[seat] : nullptr;
        std::vector<std::string> rows;
        if (upright && hand && tc->visible_tiles && !hand->melds.empty())
            rows = handPictureRows(*hand, nullptr, tc->visible_tiles->calls[seat]);
        if (!rows.empty()) rows.erase(rows.begin());  // the concealed tiles stay hidden
        std::string key = std::to_string(screen_.x) + "x" + std::to_string(screen_.y);
        for (const std::string& r : rows) key += "|" + r;
        column.setShown(!rows.empty());
        if (key == meld_pictures_key_[seat]) continue;
        meld_pictures_key_[seat] = key;
        while (column.childCount() > 0) column.remove(*column.child(0));
        // Upright, the three top panels hang from the screen's top edge.
        auto below = [&](size_t i) {
            const auto& p = score_panels_[i]->placement();
            return -p.anchored_position.y + p.size_delta.y + gap;
        };
        float y = seat == 2 ? below(2) : std::max(below(1), below(3));
        // The human's above the call row's buttons, which would cover them.
        if (seat == 0) y = screen_.y * (1 - call_row_bottom_portrait) - call_row_h_ - gap;
        for (const std::string& r : rows) {
            // A long row (four tiles, one sideways) shrinks to its column.
            const float full = SpriteHand::rowWidthFor(r, size);
            const float k = size * std::min(1.0f, column_w / full);
            const float w = SpriteHand::rowWidthFor(r, k);
            // Left, middle or right: as the seats sit around the table seen from above.
            const float x = seat == 3 ? m : seat == 2 ? (screen_.x - w) / 2 : screen_.x - m - w;
            if (seat == 0) y -= k;
            SpriteHand& row = column.add<SpriteHand>("spritehand", r, k, false);
            row.setAnchors({0, 1}, {0, 1});
            row.setAnchoredPosition({x, -y});
            row.setSizeDelta({w, k});
            // A closed quad shows its two end tiles face down.
            const auto& pics = row.pictures();
            if (pics.size() == 4 && r.find('_') == std::string::npos)
                for (Image* p : {pics.front(), pics.back()}) p->setTint(kTileBack);
            y += seat == 0 ? -gap : k + gap;
        }
    }
}

// ---- where the centre panel goes ----------------------------------------------------------

std::optional<engine::ui::Rect> UIController::tableCentreBox() const {
    // The free middle of the table on screen: inside the inner edges of the four
    // discard rows, as the table camera shows them.
    const engine::CameraPose* cam = cameras[0];
    if (!cam || !tc || !tc->visible_tiles) return std::nullopt;
    const VisibleTiles& vt = *tc->visible_tiles;
    const float s = vt.global_tile_scale > 0 ? vt.global_tile_scale : 1;
    const float aspect = screen_.x / screen_.y;
    const engine::Mat4 view = cam->world();
    const int w = static_cast<int>(screen_.x), h = static_cast<int>(screen_.y);
    std::array<std::array<Vec2, 2>, 4> edges{};
    Vec2 centre{0, 0};
    for (size_t d = 0; d < 4; ++d) {
        const engine::SceneObject* row = vt.discard_origin[d];
        if (!row) return std::nullopt;
        // A row of six runs from x = 3/s down to -9.6/s; its inner edge lies at z = 1.4/s.
        const float xs[2] = {3 / s, -9.6f / s};
        for (size_t k = 0; k < 2; ++k) {
            const engine::Vec3 world = row->localToWorld().transformPoint({xs[k], 0, 1.4f / s});
            const auto px = engine::pixelOfPoint(view, cam->fovFor(aspect), cam->ortho_half_height,
                                                 w, h, world);
            if (!px) return std::nullopt;
            edges[d][k] = {(*px)[0], (*px)[1]};
            centre.x += (*px)[0] / 8;
            centre.y += (*px)[1] / 8;
        }
    }
    float left = 0, right = screen_.x, top = 0, bottom = screen_.y;
    for (const auto& e : edges) {
        const Vec2 mid{(e[0].x + e[1].x) / 2 - centre.x, (e[0].y + e[1].y) / 2 - centre.y};
        const bool side = std::abs(mid.x) > std::abs(mid.y);
        for (const Vec2& p : e) {
            if (side && mid.x < 0) left = std::max(left, p.x);
            if (side && mid.x >= 0) right = std::min(right, p.x);
            if (!side && mid.y < 0) top = std::max(top, p.y);
            if (!side && mid.y >= 0) bottom = std::min(bottom, p.y);
        }
    }
    if (right <= left || bottom <= top) return std::nullopt;
    return engine::ui::Rect{left, top, right - left, bottom - top};
}

std::optional<engine::ui::Rect> UIController::rightOfTableBox() const {
    // On a short wide screen the table's middle is too small for the panel, and above the
    // table lies the far pond: beside the table on the right, where only the seat panel
    // and the corner controls are, it finds room.
    const engine::CameraPose* cam = cameras[0];
    if (!cam || !tc || !tc->wall || !tc->visible_tiles || portrait()) return std::nullopt;
    const VisibleTiles& vt = *tc->visible_tiles;
    const float s = vt.global_tile_scale > 0 ? vt.global_tile_scale : 1;
    const float aspect = screen_.x / screen_.y;
    const int w = static_cast<int>(screen_.x), h = static_cast<int>(screen_.y);
    const auto pixel = [&](const engine::Vec3& world) -> std::optional<Vec2> {
        const auto p = engine::pixelOfPoint(cam->world(), cam->fovFor(aspect),
                                            cam->ortho_half_height, w, h, world);
        if (!p) return std::nullopt;
        return Vec2{(*p)[0], (*p)[1]};
    };
    // The right wall's outer edge on screen: its stacks run along its anchor's x, a tile's
    // depth to either side.
    std::array<Vec2, 2> wall{};
    float best = -1e9f;
    for (const engine::SceneObject* anchor : tc->wall->walls) {
        if (!anchor) return std::nullopt;
        const engine::Mat4 m = anchor->localToWorld();
        const float far_end = (WallController::kStacksPerWall - 1) * 2 / s + 1 / s;
        std::array<Vec2, 2> ends{};
        float mean = 0;
        for (size_t k = 0; k < 2; ++k) {
            // The edge away from the table's centre, whichever side that is on screen.
            Vec2 outer{-1e9f, 0};
            for (const float z : {-1.4f / s, 1.4f / s}) {
                const auto p = pixel(m.transformPoint({k == 0 ? -1 / s : far_end, 0, z}));
                if (!p) return std::nullopt;
                if (p->x > outer.x) outer = *p;
            }
            ends[k] = outer;
            mean += outer.x / 2;
        }
        if (mean > best) {
            best = mean;
            wall = ends;
        }
    }
    // What already stands at the right: the seat panels, the corner buttons, the toggles.
    std::vector<engine::ui::Rect> taken;
    const engine::ui::Rect screen{0, 0, screen_.x, screen_.y};
    for (const UiNode* n :
         {static_cast<const UiNode*>(score_panels_[1]),
          static_cast<const UiNode*>(score_panels_[2]), static_cast<const UiNode*>(pause_button_),
          static_cast<const UiNode*>(camera_button_), static_cast<const UiNode*>(auto_button_)})
        if (n) taken.push_back(engine::ui::placeRect(n->placement(), screen));
    for (const auto t : {TableToggles::Toggle::auto_win, TableToggles::Toggle::no_calls,
                         TableToggles::Toggle::auto_discard})
        taken.push_back(engine::ui::placeRect(toggles_->button(t).placement(), screen));
    // And the call row with the hand under it, whenever calls come.
    const float row_top = call_row_->placement().anchored_position.y + call_row_h_ * 2;
    taken.push_back({0, screen_.y - row_top, screen_.x, row_top});
    const float margin = 12 * scale_;
    const auto wall_x = [&](float top, float bottom) {
        // The wall's largest x between the two heights (it runs straight between its ends).
        float x = -1e9f;
        for (const float y : {top, bottom}) {
            const Vec2 a = wall[0], b = wall[1];
            const float t = b.y != a.y ? std::clamp((y - a.y) / (b.y - a.y), 0.0f, 1.0f) : 0;
            x = std::max(x, a.x + (b.x - a.x) * t);
        }
        return x;
    };
    std::optional<engine::ui::Rect> found;
    float left = wall_x(0, screen_.y);
    for (int pass = 0; pass < 3; ++pass) {
        // The tallest free run of height right of `left`.
        std::vector<std::pair<float, float>> blocks;
        for (const engine::ui::Rect& r : taken)
            if (r.right() > left) blocks.push_back({r.y - margin, r.bottom() + margin});
        std::sort(blocks.begin(), blocks.end());
        float y = margin, top = 0, bottom = 0;
        for (const auto& [b0, b1] : blocks) {
            if (b0 - y > bottom - top) top = y, bottom = b0;
            y = std::max(y, b1);
        }
        if (screen_.y - margin - y > bottom - top) top = y, bottom = screen_.y - margin;
        if (bottom <= top) return std::nullopt;
        const float x = wall_x(top, bottom) + margin;
        found = engine::ui::Rect{x, top, screen_.x - margin - x, bottom - top};
        if (x <= left + 0.5f) break;
        left = x;
    }
    if (!found || found->w <= 0) return std::nullopt;
    return found;
}

void UIController::placeTableInfo() {
    if (!table_info_go) return;
    // In the middle of the table when it fits there readably, else above the table,
    // under the top seat's panel (a phone held upright shows the table small).
    // Its smallest text (the dora caption, 22 units) no smaller than 12 CSS pixels.
    const float readable = floorScale(22, ui_build::kMinTextCss);
    float k = readable;
    Vec2 at{screen_.x / 2, screen_.y / 2};
    bool centred = !portrait();
    if (const auto box = tableCentreBox()) {
        const float margin = 6 * scale_;
        const float fit = std::min((box->w - 2 * margin) / kInfoW, (box->h - 2 * margin) / kInfoH);
        centred = fit >= std::max(0.75f * scale_, readable);
        if (centred) {
            k = std::min(fit, std::max(1.3f * scale_, readable));
            at = {box->x + box->w / 2, box->y + box->h / 2};
        }
    }
    if (!centred) {
        // Beside the table, where its texts can be a little smaller than in the middle
        // (the dora caption keeps to the smallest text by itself).
        if (const auto side = rightOfTableBox()) {
            const float fit = std::min(side->w / kInfoW, side->h / kInfoH);
            // Its rows' boxes (30 units) still hold the smallest text.
            if (fit >= floorScale(25, ui_build::kMinTextCss)) {
                centred = true;
                k = std::min(fit, readable);
                at = {side->x + side->w / 2, side->y + side->h / 2};
            }
        }
    }
    if (!centred) {
        k = std::max(portrait() ? 1.35f * scale_ : scale_, readable);
        const auto& top = score_panels_[2]->placement();
        at = {screen_.x / 2,
              -top.anchored_position.y + top.size_delta.y + 16 * scale_ + kInfoH * k / 2};
    }
    if (info_at_.x == at.x && info_at_.y == at.y && info_k_ == k) return;
    info_at_ = at;
    info_k_ = k;
    // Screen pixels from the top left, as the canvas's root lays out.
    pin(*table_info_go, {0, 1}, {0.5f, 0.5f}, {at.x, -at.y}, {kInfoW * k, kInfoH * k});
    table_info_go->setCornerRadius(18 * k);
    // Five rows: the round, honba and riichi, tiles left, the rules, the dora.
    const float pad = 8 * k;
    pin(*round_name_text, {0.5f, 1}, {0.5f, 1}, {0, -pad}, {kInfoW * k - 2 * pad, 42 * k});
    round_name_text->setFontSize(textPx(36 * k));
    pin(*honba_text, {0, 1}, {0, 1}, {pad, -pad - 42 * k}, {kInfoW * k / 2 - pad, 30 * k});
    pin(*riichi_sticks_text, {1, 1}, {1, 1}, {-pad, -pad - 42 * k}, {kInfoW * k / 2 - pad, 30 * k});
    pin(*tiles_left_text, {0.5f, 1}, {0.5f, 1}, {0, -pad - 72 * k}, {kInfoW * k - 2 * pad, 30 * k});
    pin(*rules_text_, {0.5f, 1}, {0.5f, 1}, {0, -pad - 102 * k}, {kInfoW * k - 2 * pad, 30 * k});
    for (Text* t : {honba_text, riichi_sticks_text, tiles_left_text, rules_text_})
        t->setFontSize(textPx(24 * k));
    pin(*dora_caption_, {0, 0}, {0, 0}, {pad, pad}, {64 * k, 66 * k});
    dora_caption_->setFontSize(textPx(22 * k));
    pin(*dora_row_panel, {0, 0}, {0, 0}, {pad + 66 * k, pad},
        {kInfoW * k - 2 * pad - 66 * k, 66 * k});
    dora_row_stale_ = true;  // the pictures follow the new size
}

// ---- the frame -------------------------------------------------------------------------------

void UIController::refreshTableInfo() {
    if (!tc || !table_info_go) return;
    const bool shown = !tc->view().looking_at_main_menu;
    table_info_go->setShown(shown);
    announceCalls(static_cast<float>(routines_->clock().deltaTime()));
    if (!shown) {
        for (UiNode* n : meld_pictures) n->setShown(false);
        return;
    }
    refreshMeldPictures();
    placeTableInfo();
    // Behind the summary the last round stays as it ended.
    if (match_end_menu_go && match_end_menu_go->shown()) return;
    const TableInfo info = readTableInfo(*tc);
    round_name_text->setText(info.round_name);
    honba_text->setText("Honba " + std::to_string(info.honba));
    riichi_sticks_text->setText("Riichi " + std::to_string(info.riichi_sticks));
    tiles_left_text->setText("Tiles left " + std::to_string(info.tiles_left));
    rules_text_->setText(info.rules_line);
    const std::string row = tileRowString(info.dora_indicators);
    if (row != dora_row_string_ || dora_row_stale_) {
        dora_row_string_ = row;
        dora_row_stale_ = false;
        if (UiNode* old = dora_row_panel->findChild("spritehand")) dora_row_panel->remove(*old);
        if (!row.empty()) {
            const float size = dora_row_panel->placement().size_delta.y;
            SpriteHand& pics = dora_row_panel->add<SpriteHand>("spritehand", row, size, false);
            pics.setAnchors({0, 0}, {0, 0});
            pics.setPivot({0, 0});
            pics.setAnchoredPosition({0, 0});
        }
    }
    for (size_t i = 0; i < 4; ++i) {
        const SeatInfo& s = info.seats[i];
        seat_wind_texts[i]->setText(windLetter(s.wind));
        seat_wind_badges_[i]->setTint(s.dealer ? kDealerBadge : kWindBadge);
        dealer_marks[i]->setShown(s.dealer);
        riichi_marks[i]->setShown(s.riichi);
        turn_marks[i]->setShown(s.turn);
        score_panels_[i]->setTint(s.turn ? kTurnPanel : kSeatPanel);
    }
}

}  // namespace riichi
