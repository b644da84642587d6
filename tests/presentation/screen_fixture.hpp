#pragma once
// A table played through the round screen: a real TileController on a scripted deck
// (the deck order comes from the table tests' fixture), the UIController on a canvas
// with fixed font measures, and the input the player would give, fed through the
// canvas (taps on widgets) and the screen's pointer (taps on tiles).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../table/table_fixture.hpp"
#include "engine/frame_driver.hpp"
#include "engine/scene.hpp"
#include "engine/ui/input_state.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "presentation/ui_controller.hpp"

namespace riichi::testing {

/// The human (the dealer) waits on m2 m5 with tanyao and pinfu; seat 1 throws m5. The
/// first indicator is c1.
inline Script humanRonOffer() {
    Script s;
    s.hands = {"b2 b3 b4 c3 c4 c5 c6 c7 c8 m3 m4 b6 b6", "b1 b9 c1 c9 m1 m8 we ws ww wn dw dg m5",
               "b1 b4 b7 c2 c5 c8 m3 m6 m9 we ws dw dg", "b1 b4 b7 c2 c5 c8 m6 m9 we ws dw dg dr"};
    s.draws = "dr wn";
    s.indicators = "c1";
    return s;
}

/// Four hands that wait (on c2, c4, c9, c8) and one that does not.
inline constexpr const char* kTenpaiHands[4] = {
    "b1 b2 b3 b4 b5 b6 b7 b8 b9 c1 c1 c1 c2", "m1 m2 m3 m4 m5 m6 m7 m8 m9 c3 c3 c3 c4",
    "b1 b2 b3 m1 m2 m3 c5 c6 c7 dr dr dr c9", "b4 b5 b6 m4 m5 m6 c5 c6 c7 dg dg dg c8"};
inline constexpr const char* kNotenHand = "b1 b4 b7 c2 c5 c8 m2 m8 m9 we ws dw wn";

/// Settings that count how often the records were read again and written.
class CountingSettings final : public TableSettings {
  public:
    int reloads = 0;
    int saves = 0;
    void reload() override { ++reloads; }
    void save() override { ++saves; }
};

/// Counts the finished rounds the table reports.
class CountingStats final : public RoundStats {
  public:
    int rounds = 0;
    void updatePoints(const std::array<int32_t, 4>&, const PlayerHand*) override { ++rounds; }
};

class ScreenFixture {
  public:
    explicit ScreenFixture(engine::ui::Vec2 screen = {1920, 1080},
                           std::array<PlayerType, 4> types = {PlayerType::human, PlayerType::ai,
                                                              PlayerType::ai, PlayerType::ai},
                           uint64_t seed = 7, float pixel_ratio = 1)
        : canvas(screen, font) {
        canvas.setPixelRatio(pixel_ratio);
        ui = std::make_unique<UIController>(canvas.root(), scene.routines());
        settings.ANIMATION_TIME = 0;
        settings.FAST_WALL_BUILD = true;
        settings.STARTING_POINTS = 25000;
        TableSetup setup;
        setup.ui = ui.get();
        setup.pd = &settings;
        setup.stats = &stats;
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
        ui->attachTable(*tc);
        driver = std::make_unique<engine::FrameDriver>(scene);
        tc->attach(*driver);
        ui->attach(*driver);
        canvas.layout();
    }
    ~ScreenFixture() {
        tc.reset();
        ui.reset();
    }

    engine::Scene scene;
    engine::ui::FixedFontMetrics font;
    engine::ui::UiCanvas canvas;
    CountingSettings settings;
    CountingStats stats;
    std::unique_ptr<UIController> ui;
    std::unique_ptr<TileController> tc;
    std::unique_ptr<engine::FrameDriver> driver;

    PlayerHand& hand(int seat) { return *tc->hands[static_cast<size_t>(seat)]; }
    PlayerController& plc(int seat) { return *tc->plcs[static_cast<size_t>(seat)]; }

    /// The scripted tiles where the table hands them out (as the table tests do).
    void arrange(const Script& s) { arrangeDeck(*tc, s); }
    void start(const Script& s) { startScripted(*tc, *driver, s); }
    void requestDiscards(int seat, const std::string& tiles) {
        for (const MahjongTileData& d : tilesOf(tiles)) hand(seat).discard_requests.push_back(d);
    }
    bool runUntil(const std::function<bool()>& pred, int max_frames = 200000) {
        return driver->runUntil(pred, max_frames);
    }
    bool humanToDiscard() {
        return runUntil([&] {
            return tc->view().current_turn == 0 &&
                   (tc->view().state == TS::discard || tc->view().state == TS::riichi_discard);
        });
    }
    /// The human passes on the riichi its first draw offers (the PASS button).
    void passRiichi() {
        ASSERT_TRUE(runUntil([&] { return ui->callBinding(1) == ButtonCall::riichi; }, 100000));
        tap(*ui->passCallButton());
    }
    /// The human declares the riichi its draw offers: RIICHI, then the declaring tile.
    void declareRiichi(const std::string& tile) {
        ASSERT_TRUE(runUntil([&] { return ui->callBinding(1) == ButtonCall::riichi; }, 100000));
        tap(*ui->callButtons()[0]);
        driver->step();
        ASSERT_TRUE(ui->riichiChoosing());
        tapTile(tileInHand(tile));
    }
    MahjongTile* tileInHand(const std::string& name) {
        return hand(0).mahjongTileDataToMahjongTile(MahjongTileData(name));
    }
    /// A tap on a table tile (no widget under the pointer), seen by the next frame.
    void tapTile(MahjongTile* tile) {
        HumanPointer p;
        p.hovered_tile = tile;
        p.position = {-100, -100};                      // off every widget
        p.primary_pressed = p.primary_released = true;  // a tap within one frame
        ui->feedPointer(p);
    }

    /// The centre of a widget as last laid out.
    engine::ui::Vec2 centre(const engine::ui::UiNode& n) {
        canvas.layout();
        return {n.rect().x + n.rect().w / 2, n.rect().y + n.rect().h / 2};
    }
    /// A tap on a widget through the canvas: press, then release on the next pass.
    void tap(const engine::ui::UiNode& n) {
        const engine::ui::Vec2 at = centre(n);
        input.beginFrame();
        input.setPointerPosition(at);
        input.setButton(engine::PointerButton::Primary, true);
        canvas.update(input, ++ui_frame);
        input.beginFrame();
        input.setButton(engine::PointerButton::Primary, false);
        canvas.update(input, ++ui_frame);
    }
    /// The pointer moved to `at` (hovering, no press).
    void pointAt(engine::ui::Vec2 at) {
        input.beginFrame();
        input.setPointerPosition(at);
        canvas.update(input, ++ui_frame);
    }

    engine::InputState input;
    int64_t ui_frame = 0;
};

}  // namespace riichi::testing
