// TileController: table creation, the deck and its shuffle, laying it out, the wall
// build, the deal routine and the reset of every tile between rounds.
#include <algorithm>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "table/headless_presentation.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

namespace {
constexpr int kHumanHandLayer = 8;

// Seeds for the seats' computer controllers, apart from the table's own stream.
uint64_t seatSeed(uint64_t seed, int32_t seat) {
    return (seed ^ 0x9E3779B97F4A7C15ULL) * 0xBF58476D1CE4E5B9ULL +
           static_cast<uint64_t>(seat) * 0x94D049BB133111EBULL;
}
}  // namespace

// ---- creation ------------------------------------------------------------------------

TileController::TileController(engine::Scene& scene, const TableSetup& setup)
    : own_settings_(setup.pd ? nullptr : std::make_unique<TableSettings>()),
      ui(setup.ui),
      stats(setup.stats),
      tileset(setup.tileset),
      shuffle_tiles(setup.shuffle_tiles),
      pd(setup.pd ? setup.pd : own_settings_.get()),
      STARTING_POINTS(pd->STARTING_POINTS),
      ANIMATION_TIME(pd->ANIMATION_TIME),
      ENGLISH_TILES(pd->ENGLISH_TILES),
      ZOOM(pd->ZOOM),
      FAST_WALL_BUILD(pd->FAST_WALL_BUILD),
      player_types(setup.player_types),
      sec(setup.sounds),
      scene_(&scene),
      table_object_(&scene.create("Table")),
      random_(setup.seed),
      first_scene_(setup.first_scene) {
    table_object_->addTag("table");
    records_ = std::make_unique<LifetimeRecords>(*pd, this_player);
    addObserver(*records_);
    if (!sec) {
        own_sounds_ = std::make_unique<SilentTableSounds>();
        sec = own_sounds_.get();
    }
    if (!ui) {
        own_ui_ = std::make_unique<HeadlessRoundPresentation>();
        ui = own_ui_.get();
    }
    tilestring = tileset == 1 ? "green" : tileset == 2 ? "lowpoly" : "";
    english_string = ENGLISH_TILES ? "_eng" : "";
    tile_context_ = TileContext{this, table_object_, sec, &master_animation_list, &ANIMATION_TIME};

    visible_tiles =
        std::make_unique<VisibleTiles>(scene.create("Visible Tiles", table_object_), random_);
    visible_tiles->start();
    wall = std::make_unique<WallController>(scene.create("Wall", table_object_), random_);
    wall->tc = this;
    VisibleTiles* record = visible_tiles.get();
    wall->on_dora_revealed = [record](const MahjongTileData& indicator) {
        record->updateVisibleTileArray(indicator);
    };

    loadTemplates();
    generateDeck();
    generateHands();
    attachHandstoPlayerControllers();
    if (auto* headless = dynamic_cast<HeadlessRoundPresentation*>(ui)) {
        if (!headless->plc) headless->plc = plcs[static_cast<size_t>(this_player)];
        if (!headless->pd) headless->pd = pd;
    }
    // Until a match is started, the settings' starting points.
    match_.starting_points = STARTING_POINTS;
    points.fill(STARTING_POINTS);
    ui->clearPanelScores();
    ui->setPanelScores(points);
    generateRiichiSticks();
    updateDealer();
    displayDeck();
    if (ZOOM) ui->enableZoomCamera();
}

TileController::~TileController() {
    // Routines may hold the table's objects in their frames.
    stopAllRoutines();
}

void TileController::loadTemplates() {
    size_t i = 0;
    auto add = [&](TileValue v, TileSuit s, std::string path) {
        tile_templates[i++] = TileTemplate{v, s, tilestring + std::move(path)};
    };
    for (int v = 1; v <= 9; ++v)
        add(static_cast<TileValue>(v), TileSuit::bamboo, "prefabs/bam/bam" + std::to_string(v));
    for (int v = 1; v <= 9; ++v)
        add(static_cast<TileValue>(v), TileSuit::circle, "prefabs/cir/cir" + std::to_string(v));
    for (int v = 1; v <= 9; ++v)
        add(static_cast<TileValue>(v), TileSuit::man,
            "prefabs/man/man" + std::to_string(v) + english_string);
    add(TileValue::white, TileSuit::dragon, "prefabs/hon/dwhite");
    add(TileValue::green, TileSuit::dragon, "prefabs/hon/dgreen");
    add(TileValue::red, TileSuit::dragon, "prefabs/hon/dred");
    add(TileValue::east, TileSuit::wind, "prefabs/hon/weast" + english_string);
    add(TileValue::south, TileSuit::wind, "prefabs/hon/wsouth" + english_string);
    add(TileValue::west, TileSuit::wind, "prefabs/hon/wwest" + english_string);
    add(TileValue::north, TileSuit::wind, "prefabs/hon/wnorth" + english_string);
}

void TileController::generateDeck() {
    for (int copy = 0; copy < 4; ++copy)
        for (const TileTemplate& t : tile_templates) {
            tile_store_.push_back(
                MahjongTile::make(*scene_, t.value, t.suit, tile_context_, table_object_));
            MahjongTile* tile = tile_store_.back().get();
            tile->parent_tile_controller = this;
            mahjong_deck.push_back(tile);
            all_tiles.push_back(tile);
        }
}

void TileController::setRules(const Rules& r) {
    rules = r;
    // The first copy of each suit's five is its red one; the deck's first 34 tiles are one
    // copy of each kind in template order, so the fives sit at 4, 13 and 22.
    for (size_t five : {size_t{4}, size_t{13}, size_t{22}}) {
        if (five >= tile_store_.size()) break;
        MahjongTile& t = *tile_store_[five];
        t.data.red_five = r.red_fives;
        t.tile_name = r.red_fives ? "red 5 " + std::string(suitName(t.data.suit))
                                  : "5 " + std::string(suitName(t.data.suit));
    }
}

void TileController::generateHands() {
    static const engine::Vec3 kPlace[4] = {
        {-1.5f, 0, -11}, {11, 0, -1.5f}, {-1.5f, 0, 11}, {-11, 0, -1.5f}};
    static const float kTurn[4] = {0, 270, 180, 90};
    for (int32_t i = 0; i < 4; ++i) {
        std::string name = wallDirName(static_cast<WallDir>(i));
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        engine::SceneObject& obj = scene_->create(name + " Hand", table_object_);
        engine::Vec3 at = kPlace[i];
        engine::Vec3 euler{0, kTurn[i], 0};
        if (i != this_player) {
            euler.x = -90;
            at.y += 0.35f;
        } else {
            obj.setLayer(kHumanHandLayer);
        }
        obj.setLocalPosition(at);
        obj.setLocalEulerAngles(euler);
        hand_store_[static_cast<size_t>(i)] =
            std::make_unique<PlayerHand>(obj, *this, i, seatSeed(random_.next(), i));
        PlayerHand* h = hand_store_[static_cast<size_t>(i)].get();
        if (i == this_player) h->ui = ui;
        hands[static_cast<size_t>(i)] = h;
    }
}

void TileController::attachHandstoPlayerControllers() {
    for (int32_t i = 0; i < 4; ++i) {
        plc_store_[static_cast<size_t>(i)] = std::make_unique<PlayerController>(*this, i);
        PlayerController* p = plc_store_[static_cast<size_t>(i)].get();
        plcs[static_cast<size_t>(i)] = p;
        p->marked_hand = hands[static_cast<size_t>(i)];
        hands[static_cast<size_t>(i)]->plc = p;
        p->is_human = player_types[static_cast<size_t>(i)] == PlayerType::human;
    }
}

void TileController::generateRiichiSticks() {
    static const engine::Vec3 kAt[4] = {
        {0, -0.16f, -2.96f}, {2.96f, -0.16f, 0}, {0, -0.16f, 2.96f}, {-2.96f, -0.16f, 0}};
    for (int32_t i = 0; i < 4; ++i) {
        engine::SceneObject& stick = scene_->create("Riichi Stick", table_object_);
        stick.addTag("riichi_stick");
        stick.setLocalPosition(kAt[i]);
        stick.setLocalEulerAngles({0, -90.0f * static_cast<float>(i), 0});
        stick.setActive(false);
        riichi_stick_gos[static_cast<size_t>(i)] = &stick;
    }
}

void TileController::setPlayerTypeList(TileValue tv) {
    const int32_t seat = static_cast<int32_t>(tv) - static_cast<int32_t>(TileValue::east);
    if (!isSeat(seat)) return;
    for (int32_t i = 0; i < 4; ++i)
        player_types[static_cast<size_t>(i)] = i == seat ? PlayerType::human : PlayerType::ai;
}

// ---- deck ----------------------------------------------------------------------------

void TileController::shuffleDeck() {
    for (size_t p = mahjong_deck.size(); p-- > 1;) {
        // j from 0 to p inclusive (range is half-open).
        const auto j = static_cast<size_t>(random_.range(0, static_cast<int32_t>(p) + 1));
        std::swap(mahjong_deck[p], mahjong_deck[j]);
        if (p < all_tiles.size() && j < all_tiles.size()) std::swap(all_tiles[p], all_tiles[j]);
    }
    if (deck_is_displayed) {
        hideDeck();
        displayDeck();
    }
}

void TileController::displayDeck() {
    if (deck_is_displayed) return;
    engine::Vec3 at{-10, 0, 10};
    int32_t in_row = 0;
    for (MahjongTile* t : mahjong_deck) {
        if (t->object) {
            t->object->setLocalPosition(at);
            t->object->setLocalEulerAngles(euler_rotation_offset);
            t->object->setActive(true);
        }
        ++in_row;
        at.x += position_offset_delta.x;
        if (deck_rows == -1 || (deck_rows > 0 && in_row >= deck_rows)) {
            in_row = 0;
            at.x = -10;
            at.z += position_offset_delta.z;
        }
    }
    deck_is_displayed = true;
}

void TileController::hideDeck() {
    if (!deck_is_displayed) return;
    for (MahjongTile* t : mahjong_deck)
        if (t->object) t->object->setActive(false);
    deck_is_displayed = false;
}

void TileController::resetTiles() {
    wall->flushTiles();
    visible_tiles->clearDiscardsAndCalls();
    mahjong_deck.clear();
    for (PlayerHand* h : hands) {
        h->flushTiles();
        h->logic.clearMelds();
    }
    deck_is_displayed = false;
    for (MahjongTile* t : all_tiles) {
        t->resetTile();
        mahjong_deck.push_back(t);
    }
    displayDeck();
    if (!secret_deck_swap) return;
    swapDeckTiles(secret_deck_indexes_original, secret_deck_indexes_swapped);
    swapDeckTiles(new_deck_indexes, new_deck_indexes_swapped);
}

void TileController::swapDeckTiles(const std::vector<int32_t>& from,
                                   const std::vector<int32_t>& to) {
    const size_t n = std::min(from.size(), to.size());
    for (size_t k = 0; k < n; ++k) {
        const int32_t a = from[k], b = to[k];
        if (a == b) continue;
        const auto size = static_cast<int32_t>(std::min(mahjong_deck.size(), all_tiles.size()));
        if (a < 0 || b < 0 || a >= size || b >= size) {
            engine::debugLog("deck swap out of range: ", a, " and ", b);
            continue;
        }
        const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
        engine::debugLog("Switched ", mahjong_deck[ua]->tile_name, " to ",
                         mahjong_deck[ub]->tile_name);
        std::swap(mahjong_deck[ua], mahjong_deck[ub]);
        std::swap(all_tiles[ua], all_tiles[ub]);
    }
}

void TileController::resetLayers() {
    for (MahjongTile* t : mahjong_deck)
        if (t->object) t->object->setLayer(0);
}

// ---- wall build and deal -------------------------------------------------------------

void TileController::toggleBuildWall() {
    sec->start_rattle();
    if (!mahjong_deck.empty()) should_build_wall = !should_build_wall;
}

void TileController::buildWallStep() {
    if (mahjong_deck.empty()) {
        should_build_wall = false;
        if (!tutorial_dont_deal_starting_hands) startDealStartingHands();
        return;
    }
    deck_is_displayed = false;
    const size_t n = FAST_WALL_BUILD ? mahjong_deck.size() : 1;
    for (size_t i = 0; i < n; ++i) wall->addTile(*mahjong_deck[i]);
    mahjong_deck.erase(mahjong_deck.begin(), mahjong_deck.begin() + static_cast<std::ptrdiff_t>(n));
}

void TileController::startDealStartingHands() {
    deal_routine_ = scene_->routines().start(dealStartingHands(), this);
}

void TileController::dealTo(int32_t seat, int32_t count) {
    PlayerHand& h = *hands[static_cast<size_t>(seat)];
    for (int32_t k = 0; k < count; ++k) {
        MahjongTile* t = wall->getNextTile();
        if (!t) {
            engine::debugLog("the wall ran out during the deal");
            return;
        }
        h.addTile(*t);
        if (h.tiles.size() > 3) h.followDeal();
    }
}

engine::Routine TileController::dealStartingHands() {
    // A refused deal leaves the round in play as it is (the first-draw chances included).
    if (game_round != 0) {
        engine::debugLog("Error: can't deal starting hands when game is in progress!");
        co_return;
    }
    dealing_in_progress = true;
    sec->end_rattle();
    for (PlayerHand* h : hands) {
        h->tenhou_possible = true;
    }
    // Seat winds follow the dealer: the dealer is east, the seat after it south.
    for (int32_t i = 0; i < 4; ++i) {
        PlayerHand& h = *hands[static_cast<size_t>(i)];
        h.seat_wind = seatWind(i);
        h.table_wind = table_round;
    }
    winning_hand = kNoSeat;
    ron_discarder = kNoSeat;
    call_made = false;
    pending_added_kan_ = false;
    wall->breakWall();
    wall_shuffle = commitWall(*wall);
    for (int pass = 0; pass < 3; ++pass)
        for (int32_t seat = 0; seat < 4; ++seat) {
            hands[static_cast<size_t>(seat)]->is_dealing = true;
            dealTo(seat, 4);
            hands[static_cast<size_t>(seat)]->is_dealing = false;
            co_await engine::nextFrame();
        }
    for (int32_t seat = 0; seat < 4; ++seat) dealTo(seat, 1);
    for (engine::SceneObject* child : hands[static_cast<size_t>(this_player)]->object().children())
        child->setLayer(kHumanHandLayer);
    hands_dealt = true;
    game_round = 1;
    dealing_in_progress = false;
    if (events) events->roundDealt(*this);
}

// ---- scripted hands ------------------------------------------------------------------

MahjongTile* TileController::makeExtraTile(int32_t kind) {
    if (kind < 0 || kind >= static_cast<int32_t>(tile_templates.size())) return nullptr;
    const TileTemplate& t = tile_templates[static_cast<size_t>(kind)];
    tile_store_.push_back(
        MahjongTile::make(*scene_, t.value, t.suit, tile_context_, table_object_));
    MahjongTile* tile = tile_store_.back().get();
    tile->parent_tile_controller = this;
    all_tiles.push_back(tile);
    return tile;
}

void TileController::retireTile(MahjongTile& tile) {
    // Kept alive (the store owns it) so no pointer to it dangles; only no list finds it.
    all_tiles.erase(std::remove(all_tiles.begin(), all_tiles.end(), &tile), all_tiles.end());
    mahjong_deck.erase(std::remove(mahjong_deck.begin(), mahjong_deck.end(), &tile),
                       mahjong_deck.end());
    tile.clearTileAnimationQueue();
    if (tile.object) {
        tile.object->setParent(table_object_, false);
        tile.object->setActive(false);
    }
}

// ---- tile faces ----------------------------------------------------------------------

std::string TileController::tileToMaterialString(const MahjongTile& tile) const {
    const MahjongTileData d = tile.toData();
    std::string s;
    if (!d.isHonor()) {
        s = std::to_string(static_cast<int>(d.val)) + "_" +
            std::string(suitName(d.suit)).substr(0, 3);
    } else {
        s = std::string(suitName(d.suit)) + "_" + valueName(d.val);
    }
    if (ENGLISH_TILES && (d.suit == TileSuit::man || d.suit == TileSuit::wind)) s += "_eng";
    return s;
}

void TileController::updateEnglishTiles() {
    english_string = ENGLISH_TILES ? "_eng" : "";
    loadTemplates();
    // The looks themselves are drawn by the windowed shell from each template's path.
}

void TileController::spawnRandomTile() {
    const TileTemplate& t = tile_templates[static_cast<size_t>(random_.range(0, 34))];
    spawned_tiles_.push_back(
        MahjongTile::make(*scene_, t.value, t.suit, tile_context_, table_object_));
    MahjongTile* tile = spawned_tiles_.back().get();
    // A loose copy: not one of the 136, so nothing at the table finds it.
    if (tile->object) {
        tile->object->removeTag("tile");
        tile->object->setLocalPosition({static_cast<float>(random_.range(-5, 5)), 2,
                                        static_cast<float>(random_.range(-5, 5))});
    }
}

}  // namespace riichi
