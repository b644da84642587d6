// The round's screens on phones held either way (and a tall modern phone), seen through
// the game's own cameras: the hand across the screen, the ponds large enough to read,
// the buttons big enough for a thumb and clear of the hand; the end-of-round and
// end-of-match panels keep every text, tile row and button inside their cards, with no
// text smaller than the menus' body text.
#include <gtest/gtest.h>

#include "engine/raycast.hpp"
#include "engine/scene.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_cameras.hpp"
#include "presentation/table_info.hpp"
#include "presentation/table_toggles.hpp"
#include "presentation/ui_build.hpp"
#include "presentation/waits_view.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

using engine::ui::Rect;
using engine::ui::Text;
using engine::ui::UiNode;
using engine::ui::Vec2;

const Vec2 kPhones[] = {{540, 960}, {720, 1280}, {1080, 2400}, {960, 540}};

std::string sizeName(Vec2 s) {
    return std::to_string(static_cast<int>(s.x)) + "x" + std::to_string(static_cast<int>(s.y));
}

bool inside(const Rect& r, const Rect& box) {
    constexpr float e = 0.5f;
    return r.x >= box.x - e && r.y >= box.y - e && r.right() <= box.right() + e &&
           r.bottom() <= box.bottom() + e;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

/// Every shown node under `n` lies inside `box`; every text is at least `min_text` pixels
/// and its laid-out lines fit its own box, so nothing is cut or runs out.
void expectFits(const UiNode& n, const Rect& box, int min_text, const std::string& where) {
    for (int i = 0; i < n.childCount(); ++i) {
        const UiNode& c = *n.child(i);
        if (!c.shown()) continue;
        EXPECT_TRUE(inside(c.rect(), box))
            << where << ": " << c.name() << " at " << c.rect().x << "," << c.rect().y << " "
            << c.rect().w << "x" << c.rect().h;
        if (const auto* t = dynamic_cast<const Text*>(&c); t && !t->text().empty()) {
            EXPECT_GE(t->shownSize(), min_text) << where << ": " << t->text();
            EXPECT_LE(t->textLayout().height, t->rect().h + 0.5f) << where << ": " << t->text();
            for (const engine::ui::TextLine& line : t->textLayout().lines)
                EXPECT_LE(line.width, t->rect().w + 0.5f) << where << ": " << t->text();
        }
        expectFits(c, box, min_text, where);
    }
}

/// The open end-of-round card, each hover description shown in turn.
void expectCardFits(ScreenFixture& f, const std::string& where) {
    UIController& ui = *f.ui;
    f.canvas.layout();
    UiNode& card = *ui.endRoundPanel()->find("end_round_card");
    const int min_text = ui_build::bodyTextSize(f.canvas.size());
    expectFits(card, card.rect(), min_text, where);
    // The lines keep clear of the button, the dora strip and the tile rows.
    std::vector<const UiNode*> below = {ui.scoreButton()};
    for (const char* strip : {"round_facts", "sprite_hand_panel"}) {
        const UiNode* n = card.find(strip);
        for (int i = 0; n && i < n->childCount(); ++i) below.push_back(n->child(i));
    }
    for (const std::vector<Text*>* list : {&ui.yakuTexts(), &ui.yakumanTexts()})
        for (const Text* line : *list)
            for (const UiNode* o : below)
                if (line->shownInHierarchy() && o->shownInHierarchy()) {
                    EXPECT_FALSE(overlap(line->rect(), o->rect()))
                        << where << ": " << line->text() << " over " << o->name();
                }
    for (const Text* line : ui.yakuTexts()) {
        UiNode* box = ui.root().find(line->name() + " description box");
        if (!box) continue;
        box->setShown(true);
        f.canvas.layout();
        expectFits(*box->parent(), card.rect(), min_text, where + ", " + line->name());
        box->setShown(false);
    }
}

// ---- the table through the game's cameras ----------------------------------------------

// A tile's box as the renderer draws it, in the tile's own units.
constexpr engine::Vec3 kTileHalf{0.475f, 0.65f, 0.375f};

/// The table camera at the table view and the hand close-up in front of the hand, as the
/// game places them for this screen.
struct GameCameras {
    engine::CameraPose table, hand;

    GameCameras(ScreenFixture& f, Vec2 screen) {
        const TableViewPose view = tableViewPose(screen.x / screen.y);
        table.position = view.position;
        table.euler = view.euler;
        table.fov = view.fov;
        hand.culling_mask = 1u << engine::kCurrentHandLayer;
        std::optional<engine::Vec3> centre;
        placeCloseUpCamera(f.hand(0), hand, centre, static_cast<int>(screen.x),
                           static_cast<int>(screen.y));
        f.ui->setCameras(&table, &hand);
        f.ui->enableZoomCamera();
    }
};

std::optional<Vec2> pixelOf(const engine::CameraPose& cam, Vec2 screen, const engine::Vec3& p) {
    const auto px =
        engine::pixelOfPoint(cam.world(), cam.fovFor(screen.x / screen.y), cam.ortho_half_height,
                             static_cast<int>(screen.x), static_cast<int>(screen.y), p);
    if (!px) return std::nullopt;
    return Vec2{(*px)[0], (*px)[1]};
}

/// The screen rectangle a table tile covers through `cam` (its box's eight corners).
Rect screenBox(const engine::CameraPose& cam, Vec2 screen, const MahjongTile& t) {
    const engine::Mat4 world = t.object->localToWorld();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const float x : {-kTileHalf.x, kTileHalf.x})
        for (const float y : {-kTileHalf.y, kTileHalf.y})
            for (const float z : {-kTileHalf.z, kTileHalf.z})
                if (const auto p = pixelOf(cam, screen, world.transformPoint({x, y, z}))) {
                    x0 = std::min(x0, p->x), x1 = std::max(x1, p->x);
                    y0 = std::min(y0, p->y), y1 = std::max(y1, p->y);
                }
    return {x0, y0, x1 - x0, y1 - y0};
}

/// How wide a tile's face shows through `cam`: across its middle, in pixels.
float faceWidth(const engine::CameraPose& cam, Vec2 screen, const MahjongTile& t) {
    const engine::Mat4 world = t.object->localToWorld();
    const auto a = pixelOf(cam, screen, world.transformPoint({-kTileHalf.x, 0, 0}));
    const auto b = pixelOf(cam, screen, world.transformPoint({kTileHalf.x, 0, 0}));
    if (!a || !b) return 0;
    return std::hypot(b->x - a->x, b->y - a->y);
}

/// Plays until the human is to discard with six discards in every pond: the computer
/// seats throw at random, the human its drawn tile; every call, riichi and win passed.
void playSixTurns(ScreenFixture& f) {
    for (PlayerHand* h : f.tc->hands) h->ai->behaviour = AIController::Behaviour::random;
    f.tc->setShuffleTiles(true);
    f.tc->wall->dont_shuffle = false;
    f.tc->resetData();
    f.tc->shuffleDeck();
    f.tc->lookAwayMainMenu();
    f.tc->resetTurnState();
    f.tc->toggleBuildWall();
    UIController& ui = *f.ui;
    auto ponds = [&] {
        size_t fewest = 99;
        for (const auto& row : f.tc->visible_tiles->discards) fewest = std::min(fewest, row.size());
        return fewest;
    };
    for (int step = 0;
         step < 400 && !(ponds() >= 6u && f.tc->view().current_turn == 0 &&
                         f.tc->view().state == TS::discard && !ui.passCallButton()->shown());
         ++step) {
        f.runUntil(
            [&] {
                return ui.passCallButton()->shown() || ui.passWinButton()->shown() ||
                       (f.tc->view().current_turn == 0 && f.tc->view().state == TS::discard &&
                        f.tc->view().master_animation_list.idle());
            },
            20000);
        if (ui.passWinButton()->shown()) {
            f.tap(*ui.passWinButton());
        } else if (ui.passCallButton()->shown()) {
            f.tap(*ui.passCallButton());
        } else if (ponds() < 6u) {
            f.tapTile(f.hand(0).last_tile_added);
            f.driver->step();
        }
    }
}

// Upright, the hand takes the screen's whole width (fourteen tiles at 11% of it would not
// fit), the drawn tile too; every pond tile is at least 24 pixels wide on a 540-wide
// screen (in proportion on the others); every button is at least 48 pixels tall and
// clear of the hand's tiles.
TEST(PhoneLayout, TheHandThePondsAndTheButtonsOnEveryPhoneShape) {
    for (const Vec2 screen : kPhones) {
        const std::string at = sizeName(screen);
        ScreenFixture f(screen);
        UIController& ui = *f.ui;
        playSixTurns(f);
        ASSERT_EQ(f.hand(0).tiles.size(), 14u) << at;
        GameCameras cams(f, screen);
        f.canvas.layout();

        std::vector<Rect> hand;
        float left = screen.x, right = 0;
        for (const MahjongTile* t : f.hand(0).tiles) {
            const Rect r = screenBox(cams.hand, screen, *t);
            EXPECT_TRUE(r.x >= 0 && r.right() <= screen.x && r.y >= 0 && r.bottom() <= screen.y)
                << at << ": " << t->toData().getShortName() << " at " << r.x << ".." << r.right();
            left = std::min(left, r.x);
            right = std::max(right, r.right());
            hand.push_back(r);
        }
        if (screen.y > screen.x)
            EXPECT_GT(right - left, 0.94f * screen.x) << at;
        else
            EXPECT_GT(right - left, 0.55f * screen.x) << at;

        // Sideways the whole table stays in view, the side seats' ponds seen at a slant:
        // held to what they measure today.
        const float need = screen.y > screen.x ? 24 * screen.x / 540 : 17.5f * screen.y / 540;
        for (size_t seat = 0; seat < 4; ++seat)
            for (const MahjongTile* t : f.tc->visible_tiles->discards[seat]) {
                const float w = faceWidth(cams.table, screen, *t);
                EXPECT_GE(w, need)
                    << at << ": " << t->toData().getShortName() << " of seat " << seat;
            }

        // Every control the round shows at once: a full call row, the win button.
        ui.enableCallButton(
            {ButtonCall::kan, ButtonCall::pon, ButtonCall::chi, ButtonCall::riichi});
        f.hand(0).tsumo_available = true;
        ui.enableWinButton();
        f.canvas.layout();
        int buttons = 0;
        std::function<void(const UiNode&)> visit = [&](const UiNode& n) {
            for (int i = 0; i < n.childCount(); ++i) {
                const UiNode& c = *n.child(i);
                if (!c.shownInHierarchy()) continue;
                if (dynamic_cast<const engine::ui::Button*>(&c)) {
                    ++buttons;
                    EXPECT_GE(c.rect().h, 48) << at << ": " << c.name();
                    for (const Rect& r : hand)
                        EXPECT_FALSE(overlap(c.rect(), r))
                            << at << ": " << c.name() << " over the hand";
                }
                visit(c);
            }
        };
        visit(ui.root());
        EXPECT_GE(buttons, 12) << at;
    }
}

// A phone held upright shows the side seats' ponds to their outer rows, a sideways
// (riichi) tile and the tiles it pushes along its row too: three full rows for each side
// seat, its riichi tile first in the third.
TEST(PhoneLayout, UprightTheSideSeatsRiichiRowsStayOnTheScreen) {
    for (const Vec2 screen : {Vec2{1170, 2532}, Vec2{720, 1280}, Vec2{540, 960}}) {
        const std::string at = sizeName(screen);
        ScreenFixture f(screen);
        f.start(humanRonOffer());
        GameCameras cams(f, screen);
        VisibleTiles& vt = *f.tc->visible_tiles;
        std::vector<MahjongTile*> spare;
        for (MahjongTile* t : f.tc->all_tiles) {
            bool held = false;
            for (const PlayerHand* h : f.tc->hands)
                held = held || std::find(h->tiles.begin(), h->tiles.end(), t) != h->tiles.end();
            if (t->object && !held) spare.push_back(t);
        }
        size_t next = 0;
        for (const size_t seat : {size_t{1}, size_t{3}})
            for (int i = 0; i < 24 && next < spare.size(); ++i) {
                MahjongTile& t = *spare[next++];
                vt.discardTile(t, static_cast<DiscardDir>(seat));
                if (i == 18) vt.riichiSpin(t, static_cast<DiscardDir>(seat));
            }
        f.driver->runFrames(60);  // the tiles settle in their places
        for (const size_t seat : {size_t{1}, size_t{3}})
            for (const MahjongTile* t : vt.discards[seat]) {
                const Rect r = screenBox(cams.table, screen, *t);
                EXPECT_TRUE(r.x >= 0 && r.right() <= screen.x && r.y >= 0 && r.bottom() <= screen.y)
                    << at << ": seat " << seat << " " << t->toData().getShortName() << " at " << r.x
                    << ".." << r.right();
            }
    }
}

// A tablet held upright has the room for the whole table: every tile but the human's hand
// (drawn by the close-up camera) shows whole through the table camera, the walls of the
// side seats too, while the ponds stay as large as a phone's in proportion.
TEST(PhoneLayout, AnUprightTabletShowsTheWholeTable) {
    for (const Vec2 screen : {Vec2{1536, 2048}, Vec2{1668, 2224}}) {
        const std::string at = sizeName(screen);
        ScreenFixture f(screen);
        playSixTurns(f);
        GameCameras cams(f, screen);
        const auto& hand = f.hand(0).tiles;
        for (const MahjongTile* t : f.tc->all_tiles) {
            if (!t->object || !t->object->activeInHierarchy()) continue;
            if (std::find(hand.begin(), hand.end(), t) != hand.end()) continue;
            const Rect r = screenBox(cams.table, screen, *t);
            EXPECT_TRUE(r.x >= 0 && r.right() <= screen.x && r.y >= 0 && r.bottom() <= screen.y)
                << at << ": " << t->toData().getShortName() << " at " << r.x << "," << r.y;
        }
        for (size_t seat = 0; seat < 4; ++seat)
            for (const MahjongTile* t : f.tc->visible_tiles->discards[seat])
                EXPECT_GE(faceWidth(cams.table, screen, *t), 40)  // 20 CSS pixels at ratio 2
                    << at << ": " << t->toData().getShortName() << " of seat " << seat;
    }
}

/// Where a seat's melds may lie, on the screen through the table camera: points along its
/// meld row from the first tile's place to the sixteenth's and past (four quads, each with
/// a sideways tile), across the row's depth (a sideways tile lies further out).
std::vector<Vec2> meldRowPoints(ScreenFixture& f, const engine::CameraPose& cam, Vec2 screen,
                                size_t seat) {
    const engine::Mat4 w = f.tc->visible_tiles->calls_origin[seat]->localToWorld();
    std::vector<Vec2> out;
    for (float x = -0.5f; x <= 18.5f; x += 0.25f)
        for (const float z : {-0.7f, 0.0f, 1.1f})
            for (const float y : {0.0f, 0.8f})
                if (const auto p = pixelOf(cam, screen, w.transformPoint({x, y, z})))
                    out.push_back(*p);
    return out;
}

// The table toggles: on the screen, clear of every tile the cameras show and of every
// place the seats' melds may take (four quads each), and of the corner buttons and the
// seat panels, on phones, tablets and desktop windows.
TEST(PhoneLayout, TheTogglesKeepClearOfTheMeldsAndEveryTile) {
    for (const Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{1920, 1080}, Vec2{540, 960},
                              Vec2{720, 1280}, Vec2{1080, 2400}, Vec2{960, 540}}) {
        const std::string at = sizeName(screen);
        ScreenFixture f(screen);
        playSixTurns(f);
        GameCameras cams(f, screen);
        f.canvas.layout();
        std::vector<std::pair<Vec2, std::string>> tiles;
        for (const MahjongTile* t : f.tc->all_tiles) {
            if (!t->object || !t->object->activeInHierarchy()) continue;
            const bool in_hand = std::find(f.hand(0).tiles.begin(), f.hand(0).tiles.end(), t) !=
                                 f.hand(0).tiles.end();
            if (const auto p =
                    pixelOf(in_hand ? cams.hand : cams.table, screen, t->object->worldPosition()))
                tiles.push_back({*p, t->toData().getShortName()});
        }
        for (size_t seat = 0; seat < 4; ++seat)
            for (const Vec2 p : meldRowPoints(f, cams.table, screen, seat))
                tiles.push_back({p, "seat " + std::to_string(seat) + "'s meld row"});
        std::vector<const UiNode*> others;
        for (int i = 0; i < 4; ++i)
            others.push_back(f.ui->root().find("score panel " + std::to_string(i)));
        for (const char* name :
             {"pause_button", "camera_button", "auto_next_round_button", "winds"})
            others.push_back(f.ui->root().find(name));
        for (const auto t : {TableToggles::Toggle::auto_win, TableToggles::Toggle::no_calls,
                             TableToggles::Toggle::auto_discard}) {
            const Rect r = f.ui->toggles().button(t).rect();
            const std::string which = at + ": " + f.ui->toggles().label(t);
            EXPECT_TRUE(inside(r, {0, 0, screen.x, screen.y})) << which;
            for (const auto& [p, name] : tiles)
                EXPECT_FALSE(r.contains(p))
                    << which << " covers " << name << " at " << p.x << "," << p.y;
            for (const UiNode* o : others)
                EXPECT_FALSE(overlap(r, o->rect())) << which << " over " << o->name();
        }
    }
}

// Every seat pons the discard of the seat before it: seat 1 the human's dw, seat 2 seat 1's
// m9, seat 3 seat 2's c8, the human seat 3's m1.
Script everySeatPons() {
    Script s;
    s.hands = {"m1 m1 b2 b5 b8 c3 c6 c9 we ws ww wn dg", "dw dw m2 m5 m8 b1 b4 b7 c1 c4 c7 dr m9",
               "m9 m9 m3 m6 b3 b6 b9 c2 c5 c8 we ws ww", "c8 c8 m1 m4 m7 b1 b4 b7 c1 c4 wn dg dr"};
    s.draws = "dw";
    s.indicators = "b9";
    return s;
}

// Upright, the table's corners are past the screen's sides: every seat's melds show as
// tile pictures, a meld a row, each picture at least 20 pixels wide, on the screen and
// clear of every pond tile, the hand, the panels, the buttons and one another.
TEST(PhoneLayout, EverySeatsMeldsShowAsPicturesOnAnUprightScreen) {
    for (const Vec2 screen : {Vec2{540, 960}, Vec2{1080, 2400}}) {
        const std::string at = sizeName(screen);
        ScreenFixture f(screen);
        UIController& ui = *f.ui;
        for (int seat = 1; seat < 4; ++seat) {
            PlayerHand& h = f.hand(seat);
            h.ai->behaviour = AIController::Behaviour::evaluator;
            h.ai->evaluator_call = [](AIController&) { return 1; };
            h.ai->evaluator_discard = nullptr;  // discards stay scripted
        }
        f.requestDiscards(1, "m9");
        f.requestDiscards(2, "c8");
        f.requestDiscards(3, "m1");
        f.start(everySeatPons());
        ASSERT_TRUE(f.humanToDiscard()) << at;
        f.tapTile(f.tileInHand("dw"));
        ASSERT_TRUE(f.runUntil([&] { return ui.callButtons()[0]->shown(); }, 100000)) << at;
        f.tap(*ui.callButtons()[0]);
        ASSERT_TRUE(f.runUntil([&] {
            return f.tc->view().current_turn == 0 && f.tc->view().state == TS::discard &&
                   f.tc->view().master_animation_list.idle();
        })) << at;
        f.tapTile(f.tileInHand("dg"));
        ASSERT_TRUE(f.runUntil([&] { return f.tc->view().current_turn == 1; }, 100000)) << at;
        GameCameras cams(f, screen);
        f.driver->step();
        f.canvas.layout();

        std::vector<Rect> tiles;
        // A called discard has left its pond for the caller's meld.
        auto called = [&](const MahjongTile* t) {
            for (const auto& c : f.tc->visible_tiles->calls)
                if (std::find(c.begin(), c.end(), t) != c.end()) return true;
            return false;
        };
        for (const auto& pond : f.tc->visible_tiles->discards)
            for (const MahjongTile* t : pond)
                if (!called(t)) tiles.push_back(screenBox(cams.table, screen, *t));
        for (const MahjongTile* t : f.hand(0).tiles)
            tiles.push_back(screenBox(cams.hand, screen, *t));
        std::vector<const UiNode*> others = {ui.tableInfoPanel()};
        for (int i = 0; i < 4; ++i)
            others.push_back(ui.root().find("score panel " + std::to_string(i)));
        for (const char* name :
             {"pause_button", "camera_button", "auto_next_round_button", "winds"})
            others.push_back(ui.root().find(name));
        for (const auto t : {TableToggles::Toggle::auto_win, TableToggles::Toggle::no_calls,
                             TableToggles::Toggle::auto_discard})
            others.push_back(&ui.toggles().button(t));

        std::vector<std::pair<Rect, std::string>> pictures;
        for (size_t seat = 0; seat < 4; ++seat) {
            const UiNode& column = *ui.meldPictures()[seat];
            const std::string which = at + " seat " + std::to_string(seat);
            ASSERT_EQ(f.tc->hands[seat]->melds.size(), 1u) << which;
            ASSERT_TRUE(column.shown()) << which;
            ASSERT_EQ(column.childCount(), 1) << which;
            const auto* row = dynamic_cast<const SpriteHand*>(column.child(0));
            ASSERT_NE(row, nullptr) << which;
            ASSERT_EQ(row->pictures().size(), 3u) << which;
            int sideways = 0;
            for (const engine::ui::Image* p : row->pictures()) {
                const Rect r = p->rect();
                sideways += r.w > r.h;
                EXPECT_GE(std::min(r.w, r.h), 20) << which << " " << p->name();
                EXPECT_TRUE(inside(r, {0, 0, screen.x, screen.y})) << which << " " << p->name();
                for (const Rect& t : tiles)
                    EXPECT_FALSE(overlap(r, t))
                        << which << " covers a tile at " << t.x << "," << t.y;
                for (const UiNode* o : others)
                    EXPECT_FALSE(overlap(r, o->rect())) << which << " over " << o->name();
                for (const auto& [q, name] : pictures)
                    EXPECT_FALSE(overlap(r, q)) << which << " over " << name;
            }
            EXPECT_EQ(sideways, 1) << which;  // the called tile
            for (const engine::ui::Image* p : row->pictures())
                pictures.push_back({p->rect(), which});
        }
    }
    // A wide screen keeps its melds on the table, with no pictures.
    ScreenFixture f({1280, 720});
    f.start(everySeatPons());
    f.driver->step();
    for (const UiNode* column : f.ui->meldPictures()) EXPECT_FALSE(column->shown());
}

// ---- touch ------------------------------------------------------------------------------

/// The finger on `tile` this frame: `pressed` a touch that begins, `released` one that ends.
void touch(ScreenFixture& f, MahjongTile* tile, bool pressed, bool released, int frames = 1) {
    HumanPointer p;
    p.hovered_tile = tile;
    p.position = {-100, -100};  // off every widget
    p.primary_pressed = pressed;
    p.primary_released = released;
    f.ui->feedPointer(p);
    f.driver->runFrames(frames);
}

// A tap (press and release on one tile) throws the tile; a press held on a tile shows
// the waits of its discard and throws nothing, nor does its release; a press that ends
// on another tile throws neither.
TEST(PhoneLayout, ATapThrowsATileAndAPressHeldShowsItsWaits) {
    ScreenFixture f({540, 960});
    f.requestDiscards(1, "m5");
    f.start(humanRonOffer());
    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    const auto& pond = f.tc->visible_tiles->discards[0];
    MahjongTile* dr = f.tileInHand("dr");  // thrown, it leaves the hand waiting on m2 m5
    const WaitsView& waits = f.ui->waitsView();

    touch(f, dr, true, false, 60);  // a second's hold
    EXPECT_TRUE(pond.empty());
    ASSERT_NE(waits.shownReading(), nullptr);
    EXPECT_EQ(waits.panelText().rfind("WAITS AFTER THIS DISCARD\nm2", 0), 0u) << waits.panelText();
    touch(f, dr, false, true, 30);
    EXPECT_TRUE(pond.empty()) << "a held press threw " << pond.front()->toData().getShortName();

    touch(f, dr, true, false);
    touch(f, f.tileInHand("b6"), false, true, 30);
    EXPECT_TRUE(pond.empty());

    touch(f, dr, true, false, 3);
    touch(f, dr, false, true);
    ASSERT_TRUE(f.runUntil([&] { return !pond.empty(); }, 100));
    EXPECT_EQ(pond.front(), dr);
}

// ---- the panels --------------------------------------------------------------------------

// A riichi ron with both indicator rows and fourteen tile pictures; the score page; a
// drawn round with four waiting hands; the summary with its longest lines.
TEST(PhoneLayout, TheRoundsPanelsFitEveryPhoneShape) {
    // Wider letters than the fixture's, as the game's font has.
    const engine::ui::FixedFontMetrics wide(0.62f, 1.2f);
    for (const Vec2 screen : kPhones) {
        const std::string at = sizeName(screen);
        // A riichi win (both indicator rows), and one of the most score lines (fu, honba).
        for (const bool riichi : {true, false}) {
            ScreenFixture f(screen);
            UIController& ui = *f.ui;
            ui.menu_font = &wide;
            f.requestDiscards(1, "m5");
            f.start(humanRonOffer());
            TableAccess::of(*f.tc).honba = TableAccess::of(*f.tc).round_honba = riichi ? 0 : 3;
            if (riichi) {
                f.declareRiichi("dr");
            } else {
                f.passRiichi();
                ASSERT_TRUE(f.humanToDiscard());
                f.tapTile(f.tileInHand("dr"));
            }
            ASSERT_TRUE(f.runUntil([&] { return ui.winButton()->shown(); }, 100000));
            f.tap(*ui.winButton());
            ASSERT_TRUE(f.runUntil([&] { return ui.endRoundPanel()->shown(); }, 1000));
            f.runUntil([&] { return false; }, 60);  // the tile row pops in
            EXPECT_EQ(ui.root().find("Ura-dora indicators") != nullptr, riichi);
            auto* row = dynamic_cast<SpriteHand*>(ui.handPicturePanel()->findChild("spritehand"));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->pictures().size(), 14u);
            const std::string what = at + (riichi ? " riichi win" : " win with honba");
            expectCardFits(f, what);
            f.tap(*ui.scoreButton());
            expectCardFits(f, what + ", scores");
        }
        {
            ScreenFixture f(screen);
            f.ui->menu_font = &wide;
            Script s;
            for (size_t i = 0; i < 4; ++i) s.hands[i] = kTenpaiHands[i];
            f.start(s);
            TableAccess::of(*f.tc).winning_hand = 4;
            f.ui->updateWinBanner(TileValue::bad_value);
            f.ui->enableEndRoundPanel();
            ASSERT_NE(f.ui->root().find("tenpai hand 3"), nullptr);
            expectCardFits(f, at + " drawn");
        }
        {
            ScreenFixture f(screen);
            f.ui->menu_font = &wide;
            TableAccess::of(*f.tc).points = {-12300, 25000, 31800, 55500};
            f.ui->enableEndMatchMenu();
            f.canvas.layout();
            UiNode& card = *f.ui->matchEndPanel()->child(0);
            expectFits(card, card.rect(), ui_build::bodyTextSize(screen), at + " summary");
        }
    }
}

}  // namespace
}  // namespace riichi::testing
