// The yaku encyclopedia: its texts and example hands held to the rules engine,
// and the screen's rows (building, expanding and collapsing, several open at
// once, taps, scrolling, sizes that follow the screen width).
#include "menus/encyclopedia.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/sprite_hand.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/meld_data.hpp"
#include "tiles/short_names.hpp"

namespace riichi {
namespace {

using engine::ui::Rect;
using engine::ui::UiNode;
using engine::ui::Vec2;

const EncyclopediaText& text() {
    return encyclopediaText();
}

// ---- the texts against the engine ------------------------------------------------------

// The yaku each of rows 1 .. 31 describes.
constexpr YakuType kRowYaku[] = {
    YakuType::chiitoitsu,   YakuType::kuitan,    YakuType::tanyao,         YakuType::riichi,
    YakuType::doubleriichi, YakuType::ippatsu,   YakuType::mentsumo,       YakuType::iipeikou,
    YakuType::ittsu,        YakuType::yakuhai,   YakuType::sanshokudoujun, YakuType::sanshokudoukou,
    YakuType::toitoi,       YakuType::sanankou,  YakuType::sankantsu,      YakuType::chanta,
    YakuType::junchan,      YakuType::honroutou, YakuType::ryanpeikou,     YakuType::shousangen,
    YakuType::honitsu,      YakuType::chinitsu,  YakuType::rinshan,        YakuType::haitei,
    YakuType::houtei,       YakuType::chankan,   YakuType::pinfu,          YakuType::nagashimangan,
    YakuType::dora,         YakuType::uradora,   YakuType::aka_dora,
};
// The yakuman each of rows 33 .. 44 describes.
constexpr YakumanType kRowYakuman[] = {
    YakumanType::kokushi,     YakumanType::daisangen,  YakumanType::suuankou,
    YakumanType::shousuushii, YakumanType::daisuushii, YakumanType::tsuuiisou,
    YakumanType::ryuuiisou,   YakumanType::chinroutou, YakumanType::chuurenpoutou,
    YakumanType::suukantsu,   YakumanType::tenhou,     YakumanType::chiihou,
};

YakuType rowYaku(int row) {
    return kRowYaku[row - kEncyFirstYakuRow];
}

enum class Eligible { open_only, closed_only, both };

struct HanClaim {
    Eligible eligible = Eligible::both;
    int open = -1;  // -1: the text gives none
    int closed = -1;
};

// A cursor over a text that reads literals and whole numbers.
struct Reader {
    std::string_view s;
    bool lit(std::string_view l) {
        if (!s.starts_with(l)) return false;
        s.remove_prefix(l.size());
        return true;
    }
    bool number(int& out) {
        size_t n = 0;
        out = 0;
        while (n < s.size() && s[n] >= '0' && s[n] <= '9') out = out * 10 + (s[n++] - '0');
        s.remove_prefix(n);
        return n > 0;
    }
};

// The opening sentence: "Closed Only, 1 han", "Open Only, 1 han", "Open or Closed, 2 han",
// or "Open (1 han)/Closed (2 han).".
bool readOpening(std::string_view s, HanClaim& claim) {
    int a = 0, b = 0;
    if (Reader r{s}; r.lit("Open (") && r.number(a) && r.lit(" han)/Closed (") && r.number(b) &&
                     r.lit(" han).")) {
        claim = {Eligible::both, a, b};
    } else if (Reader c{s}; c.lit("Closed Only, ") && c.number(a) && c.lit(" han")) {
        claim = {Eligible::closed_only, -1, a};
    } else if (Reader o{s}; o.lit("Open Only, ") && o.number(a) && o.lit(" han")) {
        claim = {Eligible::open_only, a, -1};
    } else if (Reader e{s}; e.lit("Open or Closed, ") && e.number(a) && e.lit(" han")) {
        claim = {Eligible::both, a, a};
    } else {
        return false;
    }
    return true;
}

// Every "N han" in a text (not "hand").
std::vector<int> hanFigures(std::string_view s) {
    std::vector<int> out;
    for (size_t at = s.find(" han"); at != std::string_view::npos; at = s.find(" han", at + 1)) {
        const size_t after = at + 4;
        if (after < s.size() && std::isalpha(static_cast<unsigned char>(s[after]))) continue;
        size_t begin = at;
        while (begin > 0 && std::isdigit(static_cast<unsigned char>(s[begin - 1]))) --begin;
        if (begin == at) continue;
        out.push_back(std::stoi(std::string(s.substr(begin, at - begin))));
    }
    return out;
}

TEST(EncyclopediaText, HanFiguresMatchTheEngine) {
    const LogicalHand tables;
    for (int row = kEncyFirstYakuRow; row <= kEncyLastYakuRow; ++row) {
        const std::string verbose(text().yaku_verbose_descriptions[static_cast<size_t>(row)]);
        SCOPED_TRACE(std::string(text().yaku_names[static_cast<size_t>(row)]));
        const YakuType y = rowYaku(row);
        const auto i = static_cast<size_t>(y);
        // Dora and ura-dora are counted at their closed value in every hand.
        const bool per_tile =
            y == YakuType::dora || y == YakuType::uradora || y == YakuType::aka_dora;
        const int open = per_tile ? tables.closed_han_values[i] : tables.open_han_values[i];
        const int closed = tables.closed_han_values[i];

        HanClaim claim;
        ASSERT_TRUE(readOpening(verbose, claim)) << verbose;
        if (claim.open >= 0) {
            EXPECT_EQ(claim.open, open) << "open han";
        }
        if (claim.closed >= 0) {
            EXPECT_EQ(claim.closed, closed) << "closed han";
        }

        // Any later figure must be one the yaku is worth where it counts.
        std::set<int> allowed;
        if (claim.eligible != Eligible::closed_only) allowed.insert(open);
        if (claim.eligible != Eligible::open_only) allowed.insert(closed);
        const std::vector<int> figures = hanFigures(verbose);
        EXPECT_FALSE(figures.empty());
        for (int n : figures) EXPECT_TRUE(allowed.count(n)) << n << " han in: " << verbose;
    }
}

TEST(EncyclopediaText, YakumanRowsSayWhereTheyCountDouble) {
    const LogicalHand tables;
    for (int row = kEncyFirstYakumanRow; row < kEncyRowCount; ++row) {
        const std::string_view verbose = text().yaku_verbose_descriptions[static_cast<size_t>(row)];
        const YakumanType y = kRowYakuman[row - kEncyFirstYakumanRow];
        const bool twice = tables.yakuman_multipliers[static_cast<size_t>(y)] == 2;
        SCOPED_TRACE(std::string(text().yaku_names[static_cast<size_t>(row)]));
        EXPECT_EQ(verbose.starts_with("Double yakuman."), twice) << verbose;
        EXPECT_EQ(verbose.starts_with("Yakuman."), !twice) << verbose;
        // A yakuman is paid by its multiple, never by han.
        EXPECT_TRUE(hanFigures(verbose).empty()) << verbose;
    }
}

TEST(EncyclopediaText, RowsAndSplitting) {
    EXPECT_EQ(text().yaku_names[4], "riichi");
    EXPECT_EQ(text().yaku_names[32], "");
    EXPECT_EQ(text().yaku_descriptions[0], "");
    EXPECT_EQ(text().yaku_verbose_descriptions[32], "");
    EXPECT_EQ(text().yaku_categories[44], EncyCategory::yakuman);
    EXPECT_EQ(encyCategoryLabel(EncyCategory::openinground), "last round");
    EXPECT_EQ(encyCategoryLabel(EncyCategory::yakuman), "");
    // Every category but yakuman is named in the legend.
    for (int c = 0; c < kEncyCategoryCount - 1; ++c)
        EXPECT_NE(text().yaku_verbose_descriptions[0].find(
                      encyCategoryLabel(static_cast<EncyCategory>(c))),
                  std::string_view::npos);

    EXPECT_EQ(splitExampleHands(""), std::vector<std::string>{""});
    EXPECT_EQ(splitExampleHands("Text.\n $b1 b2  $ $c1 *c1"),
              (std::vector<std::string>{"Text.", "b1 b2", "c1 *c1"}));
    EXPECT_EQ(splitExampleHands(text().yaku_verbose_descriptions[13]).size(), 3u);
}

// ---- the example hands, scored -------------------------------------------------------

struct NotationTile {
    MahjongTileData tile;
    bool called = false;
    bool winning = false;
};

// Reads a hand strictly: every token a short name behind at most one marker, and the
// winning tile last and only there.
bool readHand(const std::string& hand, std::vector<NotationTile>& out, std::string& error) {
    size_t start = 0;
    while (start <= hand.size()) {
        size_t end = hand.find(' ', start);
        if (end == std::string::npos) end = hand.size();
        std::string_view token(hand.data() + start, end - start);
        start = end + 1;
        NotationTile t;
        if (!token.empty() && (token[0] == '_' || token[0] == '*')) {
            t.called = token[0] == '_';
            t.winning = token[0] == '*';
            token.remove_prefix(1);
        }
        if (!parseShortName(token, t.tile)) {
            error = "bad token \"" + std::string(token) + "\"";
            return false;
        }
        out.push_back(t);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].winning != (i + 1 == out.size())) {
            error = "the winning tile must be the last and only the last";
            return false;
        }
    }
    return true;
}

bool sameTile(const NotationTile& a, const NotationTile& b) {
    return a.tile == b.tile;
}
bool follows(const NotationTile& a, const NotationTile& b) {
    return a.tile.suit == b.tile.suit && !a.tile.isHonor() &&
           static_cast<int>(b.tile.val) == static_cast<int>(a.tile.val) + 1;
}

// The hand as the table hands it over: the groups that hold a called tile become
// called melds, four of a kind without one a closed quad, everything else concealed.
struct ExampleWin {
    LogicalHand hand;
    bool open = false;
};

ExampleWin buildWin(const std::vector<NotationTile>& tiles, bool ron) {
    ExampleWin w;
    std::string concealed;
    size_t i = 0;
    auto conceal = [&](size_t from, size_t to) {
        for (size_t k = from; k < to; ++k) {
            if (!concealed.empty()) concealed += ' ';
            concealed += tiles[k].tile.getShortName();
        }
    };
    while (i < tiles.size()) {
        size_t len = 1;
        bool straight = false;
        if (i + 3 < tiles.size() && sameTile(tiles[i], tiles[i + 1]) &&
            sameTile(tiles[i], tiles[i + 2]) && sameTile(tiles[i], tiles[i + 3])) {
            len = 4;
        } else if (i + 2 < tiles.size() && sameTile(tiles[i], tiles[i + 1]) &&
                   sameTile(tiles[i], tiles[i + 2])) {
            len = 3;
        } else if (i + 2 < tiles.size() && follows(tiles[i], tiles[i + 1]) &&
                   follows(tiles[i + 1], tiles[i + 2])) {
            len = 3;
            straight = true;
        }
        const bool called = std::any_of(tiles.begin() + static_cast<long>(i),
                                        tiles.begin() + static_cast<long>(i + len),
                                        [](const NotationTile& t) { return t.called; });
        if (called || len == 4) {
            TileList group;
            for (size_t k = i; k < i + len; ++k) group.push_back(tiles[k].tile);
            const MeldType type = len == 4   ? MeldType::quad
                                  : straight ? MeldType::straight
                                             : MeldType::triple;
            w.hand.melds.push_back(MeldData(group, type, called));
            w.open = w.open || called;
        } else {
            conceal(i, i + len);
        }
        i += len;
    }
    LogicalHand built(concealed);
    built.melds = w.hand.melds;
    built.open = w.open;
    // The south seat (not the dealer) in an east round.
    built.seat_wind = static_cast<int32_t>(TileValue::south);
    built.table_wind = static_cast<int32_t>(TileValue::east);
    built.winning_tile = tiles.back().tile;
    built.win_by_ron = ron;
    if (!ron) built.last_tile_drawn = tiles.back().tile;
    w.hand = built;
    return w;
}

TEST(EncyclopediaText, ExampleHandsEarnTheirRow) {
    int hands_scored = 0;
    for (int row = kEncyFirstYakuRow; row < kEncyRowCount; ++row) {
        if (row > kEncyLastYakuRow && row < kEncyFirstYakumanRow) continue;
        const std::vector<std::string> parts =
            splitExampleHands(text().yaku_verbose_descriptions[static_cast<size_t>(row)]);
        HanClaim claim;
        const bool yaku_row = row <= kEncyLastYakuRow;
        if (yaku_row) readOpening(parts[0], claim);
        for (size_t k = 1; k < parts.size(); ++k) {
            SCOPED_TRACE(std::string(text().yaku_names[static_cast<size_t>(row)]) + ": " +
                         parts[k]);
            std::vector<NotationTile> tiles;
            std::string error;
            ASSERT_TRUE(readHand(parts[k], tiles, error)) << error;
            // Scored as a ron, so a closed hand earns nothing by being self-drawn.
            ExampleWin w = buildWin(tiles, true);
            if (yaku_row && rowYaku(row) == YakuType::riichi) w.hand.riichi = true;
            ASSERT_TRUE(w.hand.scoreBestReading()) << "not a complete hand";
            if (yaku_row) {
                EXPECT_TRUE(w.hand.yakuman.empty());
                EXPECT_TRUE(w.hand.hasYaku(rowYaku(row))) << "earns " << [&] {
                    std::string names;
                    for (YakuType y : w.hand.yaku)
                        names += LogicalHand::yakuName(y) + std::string(" ");
                    return names;
                }();
                // An open example needs a row that counts open hands, and the reverse.
                if (w.open) {
                    EXPECT_NE(claim.eligible, Eligible::closed_only);
                } else {
                    EXPECT_NE(claim.eligible, Eligible::open_only);
                }
            } else {
                EXPECT_TRUE(w.hand.yakuman.contains(kRowYakuman[row - kEncyFirstYakumanRow]));
            }
            ++hands_scored;
        }
    }
    EXPECT_GT(hands_scored, 0);
}

TEST(EncyclopediaText, ReadingTheNotationCatchesBadHands) {
    std::vector<NotationTile> tiles;
    std::string error;
    EXPECT_FALSE(readHand("b1 b2 x3 *b4", tiles, error));
    tiles.clear();
    EXPECT_FALSE(readHand("b1 *b2 b3", tiles, error));
    tiles.clear();
    ASSERT_TRUE(readHand("m1 _m2 m3 m4 m4 m4 _dg dg dg b5 b5 b5 b5 c7 *c7", tiles, error));
    const ExampleWin w = buildWin(tiles, true);
    ASSERT_EQ(w.hand.melds.size(), 3u);
    EXPECT_EQ(w.hand.melds[0].meld_type, MeldType::straight);
    EXPECT_TRUE(w.hand.melds[0].open);
    EXPECT_EQ(w.hand.melds[1].meld_type, MeldType::triple);
    EXPECT_EQ(w.hand.melds[2].meld_type, MeldType::quad);
    EXPECT_FALSE(w.hand.melds[2].open);
    EXPECT_EQ(w.hand.tiles.size(), 5u);
}

// ---- the screen ----------------------------------------------------------------------

struct ScreenFixture {
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas;
    engine::InputState input;
    int64_t frame = 0;
    EncyclopediaScreen screen;

    explicit ScreenFixture(Vec2 size = {1080, 1920}) : canvas(size, font), screen(canvas.root()) {
        screen.show();
        step();
    }
    FillYakuList& list() { return screen.list(); }
    engine::ui::Button& row(int i) {
        return *list().encyclopedia_title_objects[static_cast<size_t>(i)];
    }
    EncyclopediaEntry& entry(int i) { return *list().encyclopedia_entries[static_cast<size_t>(i)]; }
    void step() {
        ++frame;
        canvas.update(input, frame);
        input.beginFrame();
    }
    void tap(Vec2 p) {
        input.setPointerPosition(p);
        input.setButton(engine::PointerButton::Primary, true);
        step();
        input.setButton(engine::PointerButton::Primary, false);
        step();
    }
    std::vector<float> tops() {
        canvas.layout();
        std::vector<float> out;
        for (engine::ui::Button* b : list().encyclopedia_title_objects) out.push_back(b->rect().y);
        return out;
    }
};

TEST(EncyclopediaScreen, BuildsEveryRowCollapsedAndStacked) {
    ScreenFixture f;
    FillYakuList& list = f.list();
    ASSERT_TRUE(list.yakus_displayed);
    ASSERT_EQ(list.encyclopedia_entries.size(), static_cast<size_t>(kEncyRowCount));
    EXPECT_EQ(list.title_font_size, 48);
    EXPECT_EQ(list.entry_font_size, 40);
    EXPECT_EQ(list.sprh_size, 75);
    EXPECT_EQ(f.row(4).name(), "riichi");
    EXPECT_EQ(f.entry(4).entry_text->text(), "declared hand");
    EXPECT_EQ(f.entry(32).title->text(), "");
    EXPECT_FALSE(f.entry(0).entry_text->shown());  // row 0 has no short description
    EXPECT_EQ(f.entry(33).stripe->child(0)->name(), "colour");

    // Panels in order, apart, and the content ends below the last one.
    f.canvas.layout();
    const Rect& view = f.screen.scrollView().rect();
    EXPECT_GT(f.row(0).rect().y, view.y);
    for (int i = 0; i < kEncyRowCount; ++i) {
        const Rect& r = f.row(i).rect();
        EXPECT_FALSE(f.entry(i).is_verbose);
        EXPECT_EQ(f.list().countSpriteHands(f.row(i)), 0);
        EXPECT_GT(r.h, 0);
        EXPECT_NEAR(r.x, 20, 1e-3);
        EXPECT_NEAR(r.w, 1040, 1e-3);
        if (i > 0) {
            EXPECT_GT(r.y, f.row(i - 1).rect().bottom()) << i;
        }
        // The title and the description stay inside their panel.
        EXPECT_GE(f.entry(i).title->rect().x, r.x);
        EXPECT_LE(f.entry(i).title->rect().bottom(), r.bottom());
        if (f.entry(i).entry_text->shown()) {
            EXPECT_LE(f.entry(i).entry_text->rect().right(), r.right());
            EXPECT_LE(f.entry(i).entry_text->rect().bottom(), r.bottom());
        }
    }
    EXPECT_NEAR(f.screen.scrollView().contentHeight(),
                f.row(kEncyRowCount - 1).rect().bottom() - view.y + 14, 1.0);
}

TEST(EncyclopediaScreen, ExpandingShowsTheTextAndHandsAndMovesTheRowsBelow) {
    ScreenFixture f;
    const std::vector<float> before = f.tops();
    const float content_before = f.list().parentContentHeight();
    const float height_before = f.row(4).rect().h;

    f.screen.expandRow(4);
    const std::vector<float> after = f.tops();
    EncyclopediaEntry& riichi = f.entry(4);
    EXPECT_TRUE(riichi.is_verbose);
    EXPECT_TRUE(riichi.entry_text->text().starts_with("Closed Only, 1 han."));
    const std::vector<SpriteHand*> hands = f.list().spriteHandsUnder(f.row(4));
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_EQ(hands[0]->name(), "ency_sprite_hand");
    ASSERT_EQ(hands[0]->pictures().size(), 14u);
    EXPECT_EQ(hands[0]->pictures()[13]->name(), "*ww");
    EXPECT_FLOAT_EQ(hands[0]->pictureSize(), 75);
    // The hand lies under the detailed text, inside the grown panel.
    EXPECT_GE(hands[0]->pictures()[0]->rect().y, riichi.entry_text->rect().bottom());
    EXPECT_LE(hands[0]->pictures()[0]->rect().bottom(), f.row(4).rect().bottom());

    const float growth = f.row(4).rect().h - height_before;
    EXPECT_GT(growth, 75);
    for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
    for (int i = 5; i < kEncyRowCount; ++i) EXPECT_NEAR(after[i], before[i] + growth, 1e-3) << i;
    EXPECT_NEAR(f.list().parentContentHeight(), content_before + growth, 1e-3);

    // Tapping again puts everything back.
    f.screen.expandRow(4);
    EXPECT_FALSE(riichi.is_verbose);
    EXPECT_EQ(riichi.entry_text->text(), "declared hand");
    EXPECT_EQ(f.list().countSpriteHands(f.row(4)), 0);
    EXPECT_EQ(f.tops(), before);
    EXPECT_FLOAT_EQ(f.list().parentContentHeight(), content_before);
    EXPECT_FLOAT_EQ(f.row(4).rect().h, height_before);
}

TEST(EncyclopediaScreen, HandsStackAndTextOnlyRowsGrowByTheirText) {
    ScreenFixture f;
    f.screen.expandRow(13);  // toitoi: two hands
    f.canvas.layout();
    const std::vector<SpriteHand*> hands = f.list().spriteHandsUnder(f.row(13));
    ASSERT_EQ(hands.size(), 2u);
    EXPECT_GE(hands[1]->rect().y, hands[0]->rect().y + 75);
    EXPECT_LE(hands[1]->rect().y, hands[0]->rect().y + 75 + 20);
    EXPECT_EQ(hands[1]->pictures()[0]->name(), "_b1");
    EXPECT_EQ(hands[1]->pictures()[0]->quarterTurns(), 1);

    const float before = f.row(6).rect().y;
    const float height = f.row(5).rect().h;
    f.screen.expandRow(5);  // double riichi: text alone
    f.canvas.layout();
    EXPECT_EQ(f.list().countSpriteHands(f.row(5)), 0);
    const float growth = f.row(5).rect().h - height;
    EXPECT_GT(growth, 0);
    EXPECT_NEAR(f.row(6).rect().y, before + growth, 1e-3);
    EXPECT_NEAR(f.row(5).rect().bottom() - f.entry(5).entry_text->rect().bottom(), 18, 1.0);
}

TEST(EncyclopediaScreen, CollapsingAnUpperRowMovesOnlyTheRowsAfterIt) {
    ScreenFixture f;
    const std::vector<float> start = f.tops();
    f.screen.expandRow(13);
    const std::vector<float> one = f.tops();
    f.screen.expandRow(4);
    const std::vector<float> both = f.tops();
    const float growth4 = both[5] - one[5];
    EXPECT_GT(growth4, 0);
    f.canvas.layout();
    const float hand_y = f.list().spriteHandsUnder(f.row(13))[0]->rect().y;

    f.screen.expandRow(4);  // collapse the upper one
    EXPECT_EQ(f.tops(), one);
    EXPECT_TRUE(f.entry(13).is_verbose);
    ASSERT_EQ(f.list().countSpriteHands(f.row(13)), 2);
    EXPECT_NEAR(f.list().spriteHandsUnder(f.row(13))[0]->rect().y, hand_y - growth4, 1e-3);

    f.screen.expandRow(13);
    EXPECT_EQ(f.tops(), start);
}

TEST(EncyclopediaScreen, TapsExpandAndDragsAndTheWheelScroll) {
    ScreenFixture f;
    const Rect r = f.row(3).rect();
    f.tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(f.entry(3).is_verbose);

    // A drag that starts on a row scrolls the list and does not toggle the row.
    engine::ui::ScrollView& view = f.screen.scrollView();
    const Rect r8 = f.row(8).rect();
    const Vec2 p{r8.x + 50, r8.y + r8.h / 2};
    f.input.setPointerPosition(p);
    f.input.setButton(engine::PointerButton::Primary, true);
    f.step();
    for (int k = 1; k <= 4; ++k) {
        f.input.setPointerPosition({p.x, p.y - 50.0f * k});
        f.step();
    }
    f.input.setButton(engine::PointerButton::Primary, false);
    f.step();
    EXPECT_FALSE(f.entry(8).is_verbose);
    EXPECT_GT(view.scrollOffset(), 100);

    const float offset = view.scrollOffset();
    f.input.setPointerPosition(p);
    f.input.addWheel(-1);
    f.step();
    EXPECT_FLOAT_EQ(view.scrollOffset(), offset + 120);
}

TEST(EncyclopediaScreen, LegendRowShowsEachCategory) {
    ScreenFixture f;
    f.screen.expandRow(0);
    EncyclopediaEntry& legend = f.entry(0);
    ASSERT_NE(legend.legend, nullptr);
    EXPECT_EQ(legend.entry_text->text(), "Colour code:");
    EXPECT_EQ(legend.legend->childCount(), kEncyCategoryCount - 1);
    EXPECT_NE(legend.legend->find("chip last round"), nullptr);
    f.canvas.layout();
    EXPECT_LE(legend.legend->rect().bottom(), f.row(0).rect().bottom());
    for (int c = 0; c < legend.legend->childCount(); ++c)
        EXPECT_LE(legend.legend->child(c)->rect().right(), f.row(0).rect().right());
    f.screen.expandRow(0);
    EXPECT_EQ(legend.legend, nullptr);
    EXPECT_EQ(f.row(0).find("legend"), nullptr);
}

TEST(EncyclopediaScreen, SizesFollowTheScreenWidth) {
    ScreenFixture f({540, 960});
    EXPECT_EQ(f.list().title_font_size, 24);
    EXPECT_EQ(f.list().entry_font_size, 20);
    EXPECT_EQ(f.list().sprh_size, 37);
    EXPECT_EQ(f.entry(4).title->fontSize(), 24);
    // The widest hand is drawn smaller so it stays inside its panel.
    f.screen.expandRow(42);
    f.canvas.layout();
    const std::vector<SpriteHand*> hands = f.list().spriteHandsUnder(f.row(42));
    ASSERT_EQ(hands.size(), 1u);
    EXPECT_LT(hands[0]->pictureSize(), 37);
    EXPECT_LE(hands[0]->pictures().back()->rect().right(), f.row(42).rect().right());
    f.screen.expandRow(4);
    EXPECT_FLOAT_EQ(f.list().spriteHandsUnder(f.row(4))[0]->pictureSize(), 37);
}

TEST(EncyclopediaScreen, HideDestroysTheRowsAndShowRebuildsThemCollapsed) {
    ScreenFixture f;
    const float content = f.list().parentContentHeight();
    f.screen.expandRow(4);
    f.screen.hide();
    EXPECT_FALSE(f.screen.isShown());
    EXPECT_FALSE(f.list().yakus_displayed);
    EXPECT_TRUE(f.list().encyclopedia_entries.empty());
    EXPECT_EQ(f.screen.scrollView().content().childCount(), 0);

    engine::LogCapture log;
    f.screen.expandRow(4);
    EXPECT_TRUE(log.contains("no row 4"));

    f.screen.show();
    EXPECT_EQ(f.list().encyclopedia_entries.size(), static_cast<size_t>(kEncyRowCount));
    EXPECT_FALSE(f.entry(4).is_verbose);
    EXPECT_FLOAT_EQ(f.list().parentContentHeight(), content);
    f.list().toggleYakuEntries();
    EXPECT_FALSE(f.list().yakus_displayed);
    f.list().toggleYakuEntries();
    EXPECT_TRUE(f.list().yakus_displayed);

    UiNode stranger("stranger");
    EXPECT_EQ(f.list().encyEntryObjectToIndex(stranger), kEncyRowCount);
    EXPECT_TRUE(log.contains("couldn't find encyObject in encyEntryObjectToIndex"));
    f.list().expandEntry(stranger);  // logged, nothing changes
    EXPECT_FLOAT_EQ(f.list().parentContentHeight(), content);
}

TEST(EncyclopediaScreen, ChromeAndBackButton) {
    ScreenFixture f;
    EXPECT_TRUE(f.screen.isShown());
    EXPECT_EQ(f.screen.titleText().text(), "Yaku encyclopedia");
    int backs = 0;
    f.screen.backButton().onClick().add([&] { ++backs; });
    f.canvas.layout();
    const Rect b = f.screen.backButton().rect();
    EXPECT_GT(b.w, 100);
    f.tap({b.x + b.w / 2, b.y + b.h / 2});
    EXPECT_EQ(backs, 1);
    // The list starts under the title bar.
    EXPECT_GE(f.screen.scrollView().rect().y, b.bottom());
}

}  // namespace
}  // namespace riichi
