// The round's screens on phones held either way (and a tall modern phone): the
// end-of-round and end-of-match panels keep every text, tile row and button inside their
// cards, with no text smaller than the menus' body text.
#include <gtest/gtest.h>

#include "presentation/sprite_hand.hpp"
#include "presentation/table_info.hpp"
#include "presentation/ui_build.hpp"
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
    UiNode& card = *ui.end_round_menu_go->find("end_round_card");
    const int min_text = ui_build::bodyTextSize(f.canvas.size());
    expectFits(card, card.rect(), min_text, where);
    // The lines keep clear of the button, the dora strip and the tile rows.
    std::vector<const UiNode*> below = {ui.score_button_go};
    for (const char* strip : {"round_facts", "sprite_hand_panel"}) {
        const UiNode* n = card.find(strip);
        for (int i = 0; n && i < n->childCount(); ++i) below.push_back(n->child(i));
    }
    for (const std::vector<Text*>* list : {&ui.yaku_text, &ui.yakuman_text})
        for (const Text* line : *list)
            for (const UiNode* o : below)
                if (line->shownInHierarchy() && o->shownInHierarchy()) {
                    EXPECT_FALSE(overlap(line->rect(), o->rect()))
                        << where << ": " << line->text() << " over " << o->name();
                }
    for (const Text* line : ui.yaku_text) {
        UiNode* box = ui.root().find(line->name() + " description box");
        if (!box) continue;
        box->setShown(true);
        f.canvas.layout();
        expectFits(*box->parent(), card.rect(), min_text, where + ", " + line->name());
        box->setShown(false);
    }
}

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
            f.tc->honba = f.tc->round_honba = riichi ? 0 : 3;
            if (riichi) {
                ASSERT_TRUE(
                    f.runUntil([&] { return ui.callBinding(1) == ButtonCall::riichi; }, 100000));
                f.tap(*ui.call_button_gos[0]);
            } else {
                f.passRiichi();
            }
            ASSERT_TRUE(f.humanToDiscard());
            f.tapTile(f.tileInHand("dr"));
            ASSERT_TRUE(f.runUntil([&] { return ui.win_button->shown(); }, 100000));
            f.tap(*ui.win_button);
            ASSERT_TRUE(f.runUntil([&] { return ui.end_round_menu_go->shown(); }, 1000));
            f.runUntil([&] { return false; }, 60);  // the tile row pops in
            EXPECT_EQ(ui.root().find("Ura-dora indicators") != nullptr, riichi);
            auto* row = dynamic_cast<SpriteHand*>(ui.sprite_hand_panel_tr->findChild("spritehand"));
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->pictures().size(), 14u);
            const std::string what = at + (riichi ? " riichi win" : " win with honba");
            expectCardFits(f, what);
            f.tap(*ui.score_button_go);
            expectCardFits(f, what + ", scores");
        }
        {
            ScreenFixture f(screen);
            f.ui->menu_font = &wide;
            Script s;
            for (size_t i = 0; i < 4; ++i) s.hands[i] = kTenpaiHands[i];
            f.start(s);
            f.tc->winning_hand = 4;
            f.ui->updateWinBanner(TileValue::bad_value);
            f.ui->enableEndRoundPanel();
            ASSERT_NE(f.ui->root().find("tenpai hand 3"), nullptr);
            expectCardFits(f, at + " drawn");
        }
        {
            ScreenFixture f(screen);
            f.ui->menu_font = &wide;
            f.tc->points = {-12300, 25000, 31800, 55500};
            f.ui->enableEndMatchMenu();
            f.canvas.layout();
            UiNode& card = *f.ui->match_end_menu_go->child(0);
            expectFits(card, card.rect(), ui_build::bodyTextSize(screen), at + " summary");
        }
    }
}

}  // namespace
}  // namespace riichi::testing
