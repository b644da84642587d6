#pragma once
// A table for scripted rounds: the deck is arranged so that the deal gives each seat
// the hand a test writes, the live wall then yields the test's draws in order, and the
// dead wall its indicators and replacement tiles. Computer seats discard what the test
// asks of them (their request lists); the human seat is driven through its controls.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "../table_access.hpp"
#include "../tile_text.hpp"
#include "engine/frame_driver.hpp"
#include "engine/scene.hpp"
#include "table/headless_presentation.hpp"
#include "table/tile_controller.hpp"
#include "tiles/short_names.hpp"

namespace riichi::testing {

using TS = TileController::TurnState;

/// What the wall holds, in the order it is handed out.
struct Script {
    std::array<std::string, 4> hands;  // thirteen tiles each
    std::string draws;                 // live draws after the deal, in turn order
    std::string indicators;            // dora indicators in reveal order (the first at the break)
    std::string replacements;          // dead-wall draws after kans, in order
};

/// Deck positions in the order the table hands them out (with the break at stack 0).
struct DeckOrder {
    std::vector<int> live;          // the deal, then every live draw
    std::vector<int> indicators;    // positions of the five indicators, in reveal order
    std::vector<int> replacements;  // positions of the replacement tiles, in draw order
};

inline int deckIndexOf(const TileController& tc, const MahjongTile* t) {
    for (size_t i = 0; i < tc.all_tiles.size(); ++i)
        if (tc.all_tiles[i] == t) return static_cast<int>(i);
    return -1;
}

/// Found once by playing the wall out on a throwaway table.
inline const DeckOrder& deckOrder() {
    static const DeckOrder order = [] {
        DeckOrder o;
        engine::Scene scene;
        TableSettings settings;
        settings.ANIMATION_TIME = 0;
        TableSetup setup;
        setup.pd = &settings;
        setup.shuffle_tiles = false;
        TileController tc(scene, setup);
        tc.wall->dont_shuffle = true;
        for (MahjongTile* t : tc.mahjong_deck) tc.wall->addTile(*t);
        tc.wall->breakWall();
        for (MahjongTile* t = tc.wall->getNextTile(); t; t = tc.wall->getNextTile())
            o.live.push_back(deckIndexOf(tc, t));
        // Indicators: the first is face up after the break; reveal the rest one by one.
        auto faceUpIndicators = [&] {
            std::vector<int> up;
            for (const auto& s : tc.wall->dead_wall)
                if (s && s->top && s->top->facing == MahjongTile::FacingDir::up)
                    up.push_back(deckIndexOf(tc, s->top));
            return up;
        };
        for (int k = 0; k < 5; ++k) {
            for (int idx : faceUpIndicators())
                if (std::find(o.indicators.begin(), o.indicators.end(), idx) == o.indicators.end())
                    o.indicators.push_back(idx);
            if (k < 4) tc.wall->revealDora();
        }
        for (int k = 0; k < 4; ++k) {
            MahjongTile* t = tc.wall->deadWallDraw();
            tc.wall->nullifyDeadWallDraw();
            if (t) o.replacements.push_back(deckIndexOf(tc, t));
        }
        return o;
    }();
    return order;
}

/// Tile i of a scripted hand.
inline MahjongTileData scriptedTile(const std::vector<MahjongTileData>& l, int i) {
    EXPECT_EQ(l.size(), 13u) << "a scripted hand needs thirteen tiles";
    return static_cast<size_t>(i) < l.size() ? l[static_cast<size_t>(i)] : MahjongTileData();
}

/// Lays the deck out for a script: the four hands dealt, the live draws in order, the
/// indicators and the replacement tiles where the wall will show and give them.
inline void arrangeDeck(TileController& tc, const Script& s) {
    const DeckOrder& order = deckOrder();
    std::vector<MahjongTileData> live;
    const std::array<std::vector<MahjongTileData>, 4> h = {
        tilesOf(s.hands[0]), tilesOf(s.hands[1]), tilesOf(s.hands[2]), tilesOf(s.hands[3])};
    for (int pass = 0; pass < 3; ++pass)
        for (int seat = 0; seat < 4; ++seat)
            for (int k = 0; k < 4; ++k)
                live.push_back(scriptedTile(h[static_cast<size_t>(seat)], pass * 4 + k));
    for (int seat = 0; seat < 4; ++seat)
        live.push_back(scriptedTile(h[static_cast<size_t>(seat)], 12));
    for (const MahjongTileData& d : tilesOf(s.draws)) live.push_back(d);

    std::vector<MahjongTile*> pool(tc.all_tiles.begin(), tc.all_tiles.end());
    std::vector<MahjongTile*> deck(pool.size(), nullptr);
    auto take = [&](const MahjongTileData& want) -> MahjongTile* {
        // A red five only where the script writes one ("b0"), never for a plain "b5".
        for (MahjongTile*& t : pool)
            if (t && t->toData() == want && t->toData().red_five == want.red_five) {
                MahjongTile* got = t;
                t = nullptr;
                return got;
            }
        ADD_FAILURE() << "the script uses more than four " << want.getShortName();
        return nullptr;
    };
    auto place = [&](const std::vector<int>& positions, const std::vector<MahjongTileData>& tiles) {
        for (size_t i = 0; i < tiles.size() && i < positions.size(); ++i)
            deck[static_cast<size_t>(positions[i])] = take(tiles[i]);
    };
    place(order.live, live);
    place(order.indicators, tilesOf(s.indicators));
    place(order.replacements, tilesOf(s.replacements));
    size_t next = 0;
    for (MahjongTile*& slot : deck) {
        if (slot) continue;
        while (next < pool.size() && !pool[next]) ++next;
        slot = pool[next++];
    }
    tc.mahjong_deck = deck;
    tc.all_tiles = deck;
}

/// A match of `winds` by the table's rules, the deck left as it lies and no wall begun.
inline void beginMatch(TileController& tc, int32_t winds) {
    MatchSetup setup;
    setup.rules = tc.view().rules;
    setup.winds = winds;
    setup.starting_points = tc.startingPoints();
    setup.shuffle = false;
    setup.build_wall = false;
    tc.startMatch(setup);
}

/// A new match on the arranged deck; returns once the deal is done.
inline void startScripted(TileController& tc, engine::FrameDriver& driver, const Script& s) {
    tc.resetData();
    arrangeDeck(tc, s);
    tc.lookAwayMainMenu();
    tc.resetTurnState();
    TableAccess::of(tc).current_turn = tc.dealerSeat();
    tc.toggleBuildWall();
    ASSERT_TRUE(driver.runUntil([&] { return tc.view().hands_dealt; }, 100));
}

class TableFixture {
  public:
    explicit TableFixture(std::array<PlayerType, 4> types = {PlayerType::human, PlayerType::ai,
                                                             PlayerType::ai, PlayerType::ai},
                          uint64_t seed = 7) {
        settings.ANIMATION_TIME = 0;
        settings.FAST_WALL_BUILD = true;
        settings.STARTING_POINTS = 25000;
        TableSetup setup;
        setup.ui = &ui;
        setup.pd = &settings;
        setup.seed = seed;
        setup.player_types = types;
        setup.shuffle_tiles = false;
        tc = std::make_unique<TileController>(scene, setup);
        tc->wall->dont_shuffle = true;
        // Decisions run inside the request, as in the headless runner: a frame loop
        // that outpaces a busy machine's worker threads must not change a test's outcome.
        for (PlayerHand* h : tc->hands) {
            h->ai->behaviour = AIController::Behaviour::tutorial;
            h->ai->run_inline = true;
        }
        driver = std::make_unique<engine::FrameDriver>(scene);
        tc->attach(*driver);
    }
    ~TableFixture() { tc.reset(); }

    engine::Scene scene;
    HeadlessRoundPresentation ui;
    TableSettings settings;
    std::unique_ptr<TileController> tc;
    std::unique_ptr<engine::FrameDriver> driver;

    /// Plays the coming match by a preset's rules.
    void useRules(RulePreset p) { tc->setRules(Rules::of(p)); }

    PlayerHand& hand(int seat) { return *tc->hands[static_cast<size_t>(seat)]; }
    PlayerController& plc(int seat) { return *tc->plcs[static_cast<size_t>(seat)]; }

    /// Puts the scripted tiles where the table will hand them out; the other tiles fill
    /// the remaining places in deck order.
    void arrange(const Script& s) { arrangeDeck(*tc, s); }

    /// A new match with the arranged deck; returns once the deal is done.
    void start(const Script& s) { startScripted(*tc, *driver, s); }

    /// Steps until `pred` holds; every state the table passes is checked for the
    /// table's invariants on the way.
    bool runUntil(const std::function<bool()>& pred, int max_frames = 200000) {
        return driver->runUntil(pred, max_frames);
    }
    bool runToRoundEnd(int max_frames = 200000) {
        return runUntil([&] { return tc->view().state == TS::win; }, max_frames);
    }
    /// Runs until seat `seat` is offered something and waits for its answer.
    bool runUntilOffered(int seat, int max_frames = 200000) {
        return runUntil([&] { return hand(seat).waiting_on_call_response; }, max_frames);
    }

    void requestDiscards(int seat, const std::string& tiles) {
        for (const MahjongTileData& d : tilesOf(tiles)) hand(seat).discard_requests.push_back(d);
    }
    /// The human clicks the first tile of that kind in its hand.
    void click(const std::string& tile) {
        MahjongTile* t = hand(0).mahjongTileDataToMahjongTile(MahjongTileData(tile));
        ASSERT_NE(t, nullptr) << tile << " is not in the human hand: " << hand(0).handString();
        ui.clickTile(t);
    }
    /// Clicks and steps until the human's discard is made.
    void humanDiscard(const std::string& tile) {
        ASSERT_TRUE(runUntil([&] {
            return tc->view().current_turn == 0 &&
                   (tc->view().state == TS::discard || tc->view().state == TS::riichi_discard);
        })) << "the human never came to discard\n"
            << describe();
        const size_t before = tc->visible_tiles->discards[0].size();
        click(tile);
        ASSERT_TRUE(runUntil([&] { return tc->visible_tiles->discards[0].size() > before; }, 50))
            << "the human did not discard " << tile;
    }

    /// The table at a glance, for failure messages.
    std::string describe() {
        std::ostringstream out;
        out << "state " << static_cast<int>(tc->view().state) << ", turn "
            << tc->view().current_turn << ", live " << tc->wall->liveTilesLeft();
        for (int i = 0; i < 4; ++i) {
            out << "\n  seat " << i << ": " << hand(i).handString();
            if (hand(i).waiting_on_call_response) out << " (waiting)";
            out << " | pond";
            for (const MahjongTile* t : tc->visible_tiles->discards[static_cast<size_t>(i)])
                out << ' ' << t->toData().getShortName();
        }
        return out.str();
    }

    static std::string meldTiles(const Meld& m) {
        std::string out;
        for (const MahjongTile* t : m.group) {
            if (!out.empty()) out += ' ';
            out += t->toData().getShortName();
        }
        return out;
    }

    int32_t pointsSum() const {
        return std::accumulate(tc->view().points.begin(), tc->view().points.end(), 0) +
               tc->view().bet_pool;
    }
    void expectInvariants() const {
        EXPECT_EQ(tc->checkTileAccounting(), "");
        EXPECT_EQ(pointsSum(), 4 * settings.STARTING_POINTS);
    }
};

}  // namespace riichi::testing
