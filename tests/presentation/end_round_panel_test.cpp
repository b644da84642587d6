// The end-of-round panel: the winner's score lines (limit names, fu, payments,
// honba), its yaku lines with their hover descriptions, the tile row, the two
// pages and their buttons, the timed advance, and a whole match through the screen
// to its summary.
#include <gtest/gtest.h>

#include "../rules/hand_test_util.hpp"
#include "engine/log.hpp"
#include "presentation/sprite_hand.hpp"
#include "presentation/table_info.hpp"
#include "screen_fixture.hpp"

namespace riichi::testing {
namespace {

constexpr const char* kRedTriple = "dr dr dr b1 b2 b3 c4 c5 c6 m7 m8 m9 c9 c9";   // ron on b3
constexpr const char* kWestTriple = "b1 b2 b3 c4 c5 c6 m2 m3 m4 ww ww ww b9 b9";  // tsumo on m4

std::vector<std::string> texts(const std::vector<engine::ui::Text*>& lines) {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const engine::ui::Text* t : lines) out.push_back(t->text());
    return out;
}

engine::ui::Text* lineNamed(UIController& ui, const std::string& name) {
    for (engine::ui::Text* t : ui.yakuTexts())
        if (t->text() == name) return t;
    for (engine::ui::Text* t : ui.yakumanTexts())
        if (t->text() == name) return t;
    return nullptr;
}

/// Seat 1's hand holds this scored win, as the table leaves it when the win is made;
/// a ron was dealt in by seat 2.
std::unique_ptr<Scored> winForSeatOne(ScreenFixture& f, const Win& w, bool dealer) {
    auto s = score(w);
    EXPECT_TRUE(s->complete) << w.concealed;
    PlayerHand& h = f.hand(1);
    h.logic = s->hand;
    h.is_dealer = dealer;
    h.open = s->hand.open;
    f.plc(1).win_by_ron = w.ron;
    TableAccess::of(*f.tc).ron_discarder = w.ron ? 2 : 4;
    return s;
}

TEST(EndRoundPanel, ScoreLinesNameTheLimitTheFuAndWhoPays) {
    struct Case {
        const char* name;
        Win win;
        int32_t honba;
        int32_t deposits;
        std::vector<std::string> lines;  // column one, in order
    };
    const std::vector<Case> cases = {
        {"6 han",
         {kRedTriple, "b3", kRon, {}, {}, "dr c9"},
         0,
         0,
         {"non-dealer!", "6 han", "haneman", "12000 points", "CORVAN pays 12000"}},
        {"4 han 30 fu",
         {kWestTriple, "m4", kTsumo, {}, {}, "b9 b1"},
         0,
         0,
         {"non-dealer!", "4 han, 30fu", "7900 points",
          "fu: base 20, closed triple of terminals or honours 8, self-draw 2 = 30fu",
          "dealer pays 3900, others 2000"}},
        {"13 han without a yakuman",
         {kRedTriple, "b3", kRon, {}, {}, "dr dr dr dr"},
         0,
         0,
         {"non-dealer!", "13 han", "kazoe yakuman", "32000 points", "CORVAN pays 32000"}},
        {"1 han 40 fu with honba and deposits",
         {kRedTriple, "b3", kRon},
         2,
         1000,
         {"non-dealer!", "1 han, 40fu", "1300 points", "2 honba",
          std::string("fu: base 20, closed triple of terminals or honours 8, edge wait 2, ") +
              "closed ron 10 = 40fu",
          "CORVAN pays 1300 + 600 honba; deposits 1000"}},
        {"tsumo with honba",
         {kWestTriple, "m4", kTsumo},
         1,
         0,
         {"non-dealer!", "1 han, 30fu", "1100 points", "1 honba",
          "fu: base 20, closed triple of terminals or honours 8, self-draw 2 = 30fu",
          "dealer pays 500, others 300 + 100 honba each"}},
    };
    for (const Case& c : cases) {
        ScreenFixture f;
        const auto held = winForSeatOne(f, c.win, false);
        TableAccess::of(*f.tc).pay_honba = c.honba > 0;
        TableAccess::of(*f.tc).round_honba = c.honba;
        TableAccess::of(*f.tc).bet_pool = c.deposits;
        f.ui->resetTextDisplacement();
        f.ui->updateYakuText(f.plc(1));
        std::vector<std::string> got = texts(f.ui->yakuTexts());
        got.resize(std::min(got.size(), c.lines.size()));
        EXPECT_EQ(got, c.lines) << c.name;
    }
}

TEST(EndRoundPanel, DealerWinsSixTimesTheBasicPointsOthersFour) {
    for (const bool dealer : {true, false}) {
        ScreenFixture f;
        const auto held = winForSeatOne(f, {kRedTriple, "b3", kRon}, dealer);
        f.ui->updateYakuText(f.plc(1));
        const std::vector<std::string> got = texts(f.ui->yakuTexts());
        ASSERT_GE(got.size(), 3u);
        // 320 basic points: 1920 and 1280, each rounded up to the next hundred.
        EXPECT_EQ(got[0], dealer ? "dealer!" : "non-dealer!");
        EXPECT_EQ(got[2], dealer ? "2000 points" : "1300 points");
    }
}

TEST(EndRoundPanel, YakuLinesToggleTheirDescriptionsWhenThePointerEnters) {
    ScreenFixture f;
    const auto held = winForSeatOne(f, {kRedTriple, "b3", kRon, {}, {}, "c9"}, false);
    UIController& ui = *f.ui;
    ui.enableEndRoundPanel();
    ui.updateYakuText(f.plc(1));
    engine::ui::Text* yakuhai = lineNamed(ui, "yakuhai");
    engine::ui::Text* dora = lineNamed(ui, "dora x2");
    ASSERT_NE(yakuhai, nullptr);
    ASSERT_NE(dora, nullptr);
    auto* box = ui.root().find("yakuhai description box");
    auto* text = ui.root().find<engine::ui::Text>("yakuhai description");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "dragon, table or seat wind triple + 1 han");
    EXPECT_EQ(ui.root().find<engine::ui::Text>("dora x2 description")->text(),
              "dora tile in hand + 1 han");
    EXPECT_FALSE(box->shown());

    f.pointAt(f.centre(*yakuhai));
    EXPECT_TRUE(box->shownInHierarchy());
    // The description stays on the card.
    f.canvas.layout();
    EXPECT_LE(box->rect().right(), ui.endRoundPanel()->rect().right());
    f.pointAt({4, 4});  // leaving changes nothing
    EXPECT_TRUE(box->shownInHierarchy());
    f.pointAt(f.centre(*yakuhai));
    EXPECT_FALSE(box->shownInHierarchy());
}

TEST(EndRoundPanel, DescriptionsCountOpenHanAndYakumanMultiples) {
    {
        ScreenFixture f;
        const auto held = winForSeatOne(
            f, {"b1 b1 b1 b2 b2 b3 b4 b5 b6 b6 b6", "b4", kRon, {chi("b7 b8 b9")}}, false);
        f.ui->updateYakuText(f.plc(1));
        auto* d = f.ui->root().find<engine::ui::Text>("chinitsu description");
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->text(), "flush, one suit + 5 han");
    }
    {
        ScreenFixture f;
        const auto held =
            winForSeatOne(f, {"b1 b9 c1 c9 m1 m9 we ws ww wn dw dg dr dr", "dr", kRon}, false);
        f.ui->updateYakuText(f.plc(1));
        EXPECT_EQ(texts(f.ui->yakumanTexts()), std::vector<std::string>{"kokushi"});
        const std::vector<std::string> lines = texts(f.ui->yakuTexts());
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], "yakuman!");
        EXPECT_EQ(lines[2], "32000 points");
        EXPECT_EQ(f.ui->root().find<engine::ui::Text>("kokushi description")->text(),
                  "thirteen orphans 1x yakuman");
    }
}

TEST(EndRoundPanel, ALongYakuListStaysAboveTheScoreButton) {
    ScreenFixture f({1280, 720});
    const Win eight_yaku{"b2 b3 b4 b2 b3 b4 c5 c6 c7 m3 m4 m5 c8 c8",
                         "m5",
                         kTsumo,
                         {},
                         [](LogicalHand& h) {
                             h.riichi = true;
                             h.ippatsu_possible = true;
                         },
                         "c8",
                         "m3"};
    const auto held = winForSeatOne(f, eight_yaku, false);
    UIController& ui = *f.ui;
    ui.enableEndRoundPanel();
    ui.updateYakuText(f.plc(1));
    f.canvas.layout();
    ASSERT_EQ(f.hand(1).logic.yaku.size(), 8u);
    const engine::ui::Rect button = ui.scoreButton()->rect();
    const engine::ui::Rect card = ui.endRoundPanel()->rect();
    const engine::ui::Text* last = ui.yakuTexts().back();
    EXPECT_EQ(last->text(), "uradora x1");
    EXPECT_LE(last->rect().bottom(), button.y);
    EXPECT_LT(last->fontSize(), ui.yakuTextFontSize());
    for (const engine::ui::Text* t : ui.yakuTexts()) {
        EXPECT_GE(t->rect().y, card.y) << t->text();
        EXPECT_LE(t->rect().bottom(), card.bottom()) << t->text();
    }
}

// The human (the dealer) waits on m2 m5 with tanyao and pinfu; seat 1 throws m5.
Script humanRon() {
    Script s;
    s.hands = {"b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6", "b1 b9 c1 c9 m1 m8 we ws ww wn dw dg m5",
               "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg", "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr"};
    s.draws = "dr wn";
    return s;
}

void playToHumanRon(ScreenFixture& f) {
    f.requestDiscards(1, "m5");
    f.start(humanRon());
    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return f.ui->winButton()->shown(); }, 100000));
    f.tap(*f.ui->winButton());
    ASSERT_TRUE(f.runUntil([&] { return f.ui->endRoundPanel()->shown(); }, 1000));
}

TEST(EndRoundPanel, AHumanRonFromBannerToTheNextRound) {
    engine::LogCapture log;
    ScreenFixture f;
    playToHumanRon(f);
    UIController& ui = *f.ui;
    EXPECT_EQ(ui.winBanner()->text(), "YOU WIN");
    EXPECT_TRUE(ui.winBanner()->shownInHierarchy());
    EXPECT_EQ(f.settings.record(RecordIndex::wins_by_ron), 1);
    EXPECT_EQ(f.settings.record(RecordIndex::wins_by_tsumo), 0);
    const std::vector<std::string> lines = texts(ui.yakuTexts());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "dealer!");
    EXPECT_NE(lineNamed(ui, "tanyao"), nullptr);
    EXPECT_NE(lineNamed(ui, "pinfu"), nullptr);
    EXPECT_TRUE(ui.scorePage()->shownInHierarchy());
    EXPECT_FALSE(ui.nextRoundPage()->shownInHierarchy());

    // The winning hand as fourteen tile pictures along the bottom of the card.
    auto* row = dynamic_cast<SpriteHand*>(ui.handPicturePanel()->findChild("spritehand"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->pictures().size(), 14u);
    // As large as fourteen pictures allow, shrunk only to stay inside the card.
    EXPECT_LE(row->pictureSize(), 1164.1f / 14 * 2 + 0.01f);
    EXPECT_GT(row->pictureSize(), 1164.1f / 14 * 2 * 0.9f);
    EXPECT_EQ(row->pictures().back()->name(), "*m5");
    EXPECT_TRUE(log.contains("adding sprite hand to winning_player: 0"));
    f.canvas.layout();
    EXPECT_LE(row->rect().x + row->rowWidth(), ui.endRoundPanel()->rect().right());

    const auto before = f.tc->view().points;
    f.tap(*ui.scoreButton());
    EXPECT_FALSE(ui.scorePage()->shownInHierarchy());
    EXPECT_TRUE(ui.nextRoundPage()->shownInHierarchy());
    EXPECT_GT(f.tc->view().points[0], before[0]);
    EXPECT_LT(f.tc->view().points[1], before[1]);
    // A second press pays nothing more.
    const auto paid = f.tc->view().points;
    ui.scoreAndAnimateHands();
    EXPECT_EQ(f.tc->view().points, paid);
    EXPECT_TRUE(log.contains("this round is already scored"));

    EXPECT_TRUE(ui.nextRoundButton()->shownInHierarchy());
    EXPECT_EQ(ui.nextRoundText()->text(), "NEXT ROUND");
    f.tap(*ui.nextRoundButton());
    EXPECT_FALSE(ui.endRoundPanel()->shown());
    EXPECT_FALSE(ui.winBanner()->shownInHierarchy());
    EXPECT_TRUE(ui.yakuTexts().empty());
    EXPECT_EQ(ui.handPicturePanel()->findChild("spritehand"), nullptr);
    EXPECT_EQ(ui.root().find("tanyao"), nullptr);
    EXPECT_EQ(ui.root().find("tanyao description box"), nullptr);
    // The dealer won: it deals again after the next wall is built.
    EXPECT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 1000));
    EXPECT_EQ(f.tc->dealerSeat(), 0);
    EXPECT_EQ(f.tc->checkTileAccounting(), "");
}

TEST(EndRoundPanel, AutoNextRoundPressesBothButtonsAfterTheirDelays) {
    ScreenFixture f;
    f.ui->auto_next_round_enabled = true;
    f.ui->auto_next_round_time = 0.25f;
    playToHumanRon(f);
    const double opened = f.scene.clock().time();
    ASSERT_TRUE(f.runUntil([&] { return f.ui->nextRoundPage()->shownInHierarchy(); }, 100));
    const double scored = f.scene.clock().time();
    ASSERT_TRUE(f.runUntil([&] { return !f.ui->endRoundPanel()->shown(); }, 100));
    const double next = f.scene.clock().time();
    const double frame = f.driver->frameTime();
    EXPECT_GE(scored - opened, 0.25 - 1e-9);
    EXPECT_LE(scored - opened, 0.25 + frame + 1e-9);
    EXPECT_GE(next - scored, 0.25 - 1e-9);
    EXPECT_LE(next - scored, 0.25 + frame + 1e-9);
    EXPECT_TRUE(f.tc->view().should_build_wall || f.tc->view().hands_dealt);
    EXPECT_GT(f.tc->view().points[0], 25000);
}

TEST(EndRoundPanel, TheAutoButtonSwitchedOnAtAnOpenPanelGoesOnFromThere) {
    ScreenFixture f;
    playToHumanRon(f);
    ASSERT_TRUE(f.ui->endRoundPanel()->shown());
    auto* button = f.ui->root().find<engine::ui::Button>("auto_next_round_button");
    ASSERT_NE(button, nullptr);
    f.tap(*button);
    EXPECT_TRUE(f.ui->auto_next_round_enabled);
    // The delay stays the round screen's own: a few frames, not seconds.
    EXPECT_EQ(f.ui->auto_next_round_time, 0.01f);
    EXPECT_TRUE(f.runUntil([&] { return !f.ui->endRoundPanel()->shown(); }, 10));
    EXPECT_GT(f.tc->view().points[0], 25000);
    f.tap(*button);
    EXPECT_FALSE(f.ui->auto_next_round_enabled);
}

TEST(EndRoundPanel, AddSpriteHandRefusesASeatOutOfRange) {
    engine::LogCapture log;
    ScreenFixture f;
    f.ui->addSpriteHand(4);
    EXPECT_TRUE(log.contains("winning_player was 4 in addSpriteHand"));
    EXPECT_EQ(f.ui->handPicturePanel()->childCount(), 0);
}

// Under Standard each summary line also gives the seat's returned score.
TEST(EndRoundPanel, TheStandardSummaryGivesEachSeatsReturnedScore) {
    for (const RulePreset preset : {RulePreset::classic, RulePreset::standard}) {
        ScreenFixture f({1920, 1080});
        f.tc->setRules(Rules::of(preset));
        TableAccess::of(*f.tc).points = {35700, 22200, 24500, 17600};
        f.ui->enableEndMatchMenu();
        const std::string first = f.ui->matchEndScoreTexts()[0]->text();
        const std::string last = f.ui->matchEndScoreTexts()[3]->text();
        const std::string plain = placementLine(0, 0, 35700, 25000);
        if (preset == RulePreset::standard) {
            EXPECT_EQ(first, plain + "   +40.7");
            EXPECT_EQ(last, placementLine(3, 3, 17600, 25000) + "   -27.4");
        } else {
            EXPECT_EQ(first, plain);
        }
    }
}

TEST(EndRoundPanel, AOneWindMatchOfComputerSeatsEndsOnTheSummary) {
    constexpr PlayerType AI = PlayerType::ai;
    ScreenFixture f({1920, 1080}, {AI, AI, AI, AI}, 11);
    for (PlayerHand* h : f.tc->hands) h->ai->behaviour = AIController::Behaviour::random;
    f.tc->setShuffleTiles(true);
    f.tc->wall->dont_shuffle = false;
    UIController& ui = *f.ui;
    ui.auto_next_round_enabled = true;
    ui.auto_next_round_time = 0.05f;
    int left = 0;
    ui.onLeaveMatch().add([&] { ++left; });
    f.tc->resetData();
    f.tc->shuffleDeck();
    f.tc->lookAwayMainMenu();
    f.tc->resetTurnState();
    f.tc->toggleBuildWall();

    // Each opening of the panel: the banner names the winner, or the draw.
    int rounds = 0, draws = 0;
    bool open = false;
    std::array<std::string, 3> last_round;  // its name and wind pictures as it ended
    std::vector<std::string> problems;
    auto watch = [&] {
        const bool now = ui.endRoundPanel()->shown();
        if (now && !open) {
            ++rounds;
            const int32_t w = f.tc->view().winning_hand;
            const std::string want =
                w < 4 ? winBannerText(f.hand(w).direction) : std::string("DRAWN GAME");
            if (w == 4) ++draws;
            if (ui.winBanner()->text() != want)
                problems.push_back("round " + std::to_string(rounds) + ": " +
                                   ui.winBanner()->text() + " for " + want);
            const bool last = f.tc->isLastRound();
            if ((ui.nextRoundText()->text() == "SUMMARY") != last)
                problems.push_back("round " + std::to_string(rounds) + " label " +
                                   ui.nextRoundText()->text());
            last_round = {ui.roundNameText()->text(), ui.tableWindImage()->picture(),
                          ui.seatWindImage()->picture()};
        }
        open = now;
        return ui.matchEndPanel()->shown();
    };
    ASSERT_TRUE(f.runUntil(watch, 2000000))
        << rounds << " rounds; state " << static_cast<int>(f.tc->view().state) << ", panel "
        << ui.endRoundPanel()->shown() << ", page two " << ui.nextRoundPage()->shown() << ", dealt "
        << f.tc->view().hands_dealt << ", building " << f.tc->view().should_build_wall << ", label "
        << ui.nextRoundText()->text() << ", turn " << f.tc->view().current_turn << ", live "
        << f.tc->wall->liveTilesLeft() << ", routines " << f.scene.routines().count();
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_GE(rounds, 4);
    // Behind the summary the table shows the last round, not the one after it.
    f.driver->runFrames(5);
    EXPECT_EQ(
        (std::array<std::string, 3>{ui.roundNameText()->text(), ui.tableWindImage()->picture(),
                                    ui.seatWindImage()->picture()}),
        last_round);
    EXPECT_GE(draws, 1);  // random discards rarely win: the draws' banner is seen

    // The summary lists the seats by their final points, each with its difference.
    int32_t sum = 0;
    const std::array<int32_t, 4> order = placementOrder(f.tc->view().points);
    for (size_t i = 0; i < 4; ++i) {
        const int32_t seat = order[i];
        EXPECT_EQ(ui.matchEndScoreTexts()[i]->text(),
                  placementLine(static_cast<int32_t>(i), seat, f.tc->view().points[seat], 25000));
        if (i > 0) {
            EXPECT_GE(f.tc->view().points[order[i - 1]], f.tc->view().points[seat]);
        }
        sum += f.tc->view().points[i];
    }
    EXPECT_EQ(sum, 100000);  // deposits left went to the first-placed seat
    // The chart: each seat from the starting points through every round to its final
    // points, the rounds named along the bottom.
    const engine::ui::LineChart& chart = *ui.matchPointsChart();
    ASSERT_EQ(chart.series().size(), 4u);
    for (size_t seat = 0; seat < 4; ++seat) {
        const std::vector<double>& v = chart.series()[seat].values;
        ASSERT_EQ(v.size(), static_cast<size_t>(rounds) + 1);
        EXPECT_EQ(v.front(), 25000);
        EXPECT_EQ(v.back(), f.tc->view().points[seat]);
    }
    EXPECT_EQ(chart.series()[0].name, "You");
    f.canvas.layout();
    EXPECT_FALSE(chart.empty());
    EXPECT_EQ(chart.shownXLabels().front(), 0u);
    EXPECT_EQ(f.tc->view().bet_pool, 0);
    EXPECT_FALSE(ui.endRoundPanel()->shown());
    EXPECT_FALSE(f.tc->view().should_build_wall);

    // Every round reached the statistics once, the last one too.
    EXPECT_EQ(f.stats.rounds, rounds);
    f.tap(*ui.root().find("main_menu_button"));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(f.stats.rounds, rounds);
    EXPECT_TRUE(f.tc->view().looking_at_main_menu);
    EXPECT_FALSE(ui.matchEndPanel()->shown());
    EXPECT_EQ(ui.nextRoundText()->text(), "NEXT ROUND");
    EXPECT_EQ(ui.panelScoreTexts()[0]->text(), "You: 25,000");
    // The next match's chart starts afresh.
    ui.enableEndMatchMenu();
    EXPECT_TRUE(chart.series()[0].values.empty());
}

// Under Standard the human and CORVAN both win on MIRELO's m5: CORVAN, first in turn
// order from MIRELO, is shown first; the score button then shows the human's win, and
// only after the last winner pays the round.
void playToDoubleRon(ScreenFixture& f) {
    f.tc->setRules(Rules::of(RulePreset::standard));
    Script s;
    s.hands = {"b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6", "b2 b5 b8 c2 c5 c8 m1 m4 m7 we ws ww m5",
               "c2 c3 c4 b3 b4 b5 c6 c7 c8 b8 b8 m6 m7", "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg"};
    s.draws = "dr wn";
    s.indicators = "wn";
    f.requestDiscards(1, "m5");
    f.start(s);
    f.passRiichi();
    ASSERT_TRUE(f.humanToDiscard());
    f.tapTile(f.tileInHand("dr"));
    ASSERT_TRUE(f.runUntil([&] { return f.ui->winButton()->shown(); }, 100000));
    f.tap(*f.ui->winButton());
    ASSERT_TRUE(f.runUntil([&] { return f.ui->endRoundPanel()->shown(); }, 1000));
}

TEST(EndRoundPanel, SeveralWinnersAreShownOneAfterAnother) {
    ScreenFixture f;
    playToDoubleRon(f);
    UIController& ui = *f.ui;
    auto row = [&] {
        return dynamic_cast<SpriteHand*>(ui.handPicturePanel()->findChild("spritehand"));
    };
    EXPECT_EQ(ui.winBanner()->text(), "WINNER CORVAN");
    auto* label = dynamic_cast<engine::ui::Text*>(ui.scoreButton()->findChild("score label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "NEXT WINNER");
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(ui.handPicturePanel()->childCount(), 1);
    const std::vector<std::string> first = texts(ui.yakuTexts());
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "non-dealer!");

    const auto before = f.tc->view().points;
    f.tap(*ui.scoreButton());
    // Still page one, now the human's win; nothing is paid yet.
    EXPECT_TRUE(ui.scorePage()->shownInHierarchy());
    EXPECT_EQ(f.tc->view().points, before);
    EXPECT_EQ(ui.winBanner()->text(), "YOU WIN");
    const std::vector<std::string> second = texts(ui.yakuTexts());
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0], "dealer!");
    EXPECT_EQ(second[2], "2900 points");
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->pictures().size(), 14u);
    EXPECT_EQ(row()->pictures().back()->name(), "*m5");
    EXPECT_EQ(ui.handPicturePanel()->childCount(), 1);

    EXPECT_EQ(label->text(), "SCORE");
    f.tap(*ui.scoreButton());
    EXPECT_TRUE(ui.nextRoundPage()->shownInHierarchy());
    EXPECT_EQ(f.tc->view().points[0] - before[0], 2900);
    EXPECT_EQ(f.tc->view().points[2] - before[2], 2000);
    EXPECT_EQ(f.tc->view().points[1] - before[1], -4900);
    f.tap(*ui.nextRoundButton());
    // The dealer was among the winners: it deals again.
    EXPECT_TRUE(f.runUntil([&] { return f.tc->view().hands_dealt; }, 1000));
    EXPECT_EQ(f.tc->dealerSeat(), 0);
    EXPECT_EQ(f.tc->view().honba, 1);
}

// The timed advance presses the score button once per winner before the next round.
TEST(EndRoundPanel, AutoNextRoundShowsEveryWinnerBeforeItPays) {
    ScreenFixture f;
    f.ui->auto_next_round_enabled = true;
    f.ui->auto_next_round_time = 0.25f;
    const auto start = f.tc->view().points;
    playToDoubleRon(f);
    ASSERT_TRUE(f.runUntil([&] { return f.ui->winBanner()->text() == "YOU WIN"; }, 100));
    EXPECT_EQ(f.tc->view().points, start);
    ASSERT_TRUE(f.runUntil([&] { return !f.ui->endRoundPanel()->shown(); }, 200));
    EXPECT_EQ(f.tc->view().points[0] - start[0], 2900);
    EXPECT_EQ(f.tc->view().points[2] - start[2], 2000);
}

}  // namespace
}  // namespace riichi::testing
