#include "app/game/main_scene.hpp"

#include <algorithm>
#include <cmath>

#include "app/game/menu_style.hpp"
#include "app/table_hud.hpp"
#include "engine/log.hpp"
#include "engine/raycast.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/ui_pass.hpp"
#include "menus/persistent_data.hpp"
#include "table/headless_presentation.hpp"
#include "table/player_controller.hpp"
#include "table/player_hand.hpp"
#include "table/tile_controller.hpp"
#include "tiles/tile_material.hpp"

namespace riichi {

namespace ui = engine::ui;
using ui::Vec2;

// ---- construction ------------------------------------------------------------------

MainScene::MainScene(ScenePlatform& platform, int width, int height)
    : p_(platform),
      driver_(scene_),
      effects_random_(platform.options.seed ^ 0x5350524BULL),
      width_(width),
      height_(height) {
    canvas_ = std::make_unique<ui::UiCanvas>(
        Vec2{static_cast<float>(width), static_cast<float>(height)}, p_.ui_pass);
    round_ui_ = std::make_unique<HeadlessRoundPresentation>();

    TableSetup setup;
    setup.ui = round_ui_.get();
    setup.pd = &p_.pd;
    setup.sounds = &p_.sounds;
    setup.seed = p_.options.seed;
    if (p_.options.table_view)
        setup.player_types = {PlayerType::ai, PlayerType::ai, PlayerType::ai, PlayerType::ai};
    table_ = std::make_unique<TileController>(scene_, setup);
    table_->attach(driver_);
    p_.renderer.setTileset(table_->tileset);

    // The faces are drawn once at start-up into an atlas; each tile object keeps its face
    // for the table's life, so it is looked up once, not per frame.
    faces_ = makeTileFaceAtlas(72, p_.pd.ENGLISH_TILES);
    p_.renderer.setFaceAtlas(faces_.image.rgba.data(), faces_.image.width, faces_.image.height);
    for (const MahjongTile* t : table_->all_tiles)
        if (t->object) face_uv_[t->object] = faces_.uvRect(t->toData());
    p_.renderer.face_of = [this](const engine::SceneObject& tile, float uv[4]) {
        const auto it = face_uv_.find(&tile);
        if (it == face_uv_.end()) return false;
        const UvRect& r = it->second;
        uv[0] = r.u0;
        uv[1] = r.v0;
        uv[2] = r.u1;
        uv[3] = r.v1;
        return r.u1 > r.u0;
    };
    // The table logic's materials: ghosts are translucent, the highlight glows.
    p_.renderer.look_of = [](const engine::SceneObject& tile, engine::GlRenderer::Look& look) {
        const TileMaterial* m = tile.getBehaviour<TileMaterial>();
        if (!m) return;
        if (m->alpha_blend) {
            look.translucent = true;
            look.alpha = m->alpha;
        }
        if (m->emission && (m->emission_color.r || m->emission_color.g || m->emission_color.b)) {
            look.tint[0] = 1 + m->emission_color.r / 255.0f * 0.6f;
            look.tint[1] = 1 + m->emission_color.g / 255.0f * 0.6f;
            look.tint[2] = 1 + m->emission_color.b / 255.0f * 0.6f;
        }
    };

    hud_ = std::make_unique<TableHud>(*canvas_, *round_ui_);
    buildMenus();

    // The close-up camera draws only the human's hand, over the table camera's picture.
    cameras_[1].enabled = false;
    cameras_[1].culling_mask = 1u << engine::kCurrentHandLayer;
    zoom_.default_ortho = p_.pd.DEFAULT_ORHO;
    translate_.start(cameras_[0], true);
    p_.renderer.setShadowDistance(translate_.shadow_distance);

    // The deck lies on the table in the menu view until a match starts.
    table_->displayDeck();
    if (p_.options.table_view) {
        round_ui_->num_matches = 2;
        startMatch(2);
    } else {
        show(Screen::start);
    }
}

MainScene::~MainScene() {
    p_.renderer.face_of = nullptr;
    p_.renderer.look_of = nullptr;
}

// ---- menus -------------------------------------------------------------------------

void MainScene::buildMenus() {
    namespace st = menu_style;
    const float u = st::unit({static_cast<float>(width_), static_cast<float>(height_)});
    ui::UiNode& root = canvas_->root();
    // Behind every menu (the table view has none).
    backdrop_ = &root.add<ui::Image>("menu backdrop", "sprites/menu_backdrop");
    backdrop_->stretchToParent();
    backdrop_->setTint({1, 1, 1, 1});
    backdrop_->setRaycastTarget(false);
    const auto screen_node = [&](Screen s, const std::string& name) -> ui::UiNode& {
        auto& n = root.add<ui::UiNode>(name);
        n.stretchToParent();
        n.setShown(false);
        screens_[s] = &n;
        return n;
    };

    // Start menu: the title and the version; a tap anywhere goes on.
    {
        ui::UiNode& n = screen_node(Screen::start, "start menu");
        auto& tap = n.add<ui::Button>("start button");
        tap.stretchToParent();
        ui::Button::Colors clear;
        clear.normal = clear.hovered = clear.pressed = {0, 0, 0, 0};
        tap.setColors(clear);
        auto& card = st::panel(n, "title panel", 0.5f, 0.58f, 1100, 440, u);
        card.setRaycastTarget(false);
        auto& title = st::label(card, "title", "<b>RIICHI</b>", 40, 1000, 170, 150, u);
        title.setColor(st::kAccent);
        st::label(card, "subtitle", "Japanese mahjong against three computer players", 215, 1000,
                  70, 44, u);
        st::label(card, "tap to start", "<i>Tap or click to start</i>", 320, 1000, 70, 40, u);
        version_text_ = &st::label(n, "version", "", 0, 400, 60, 32, u);
        version_text_->setAnchors({1, 0}, {1, 0});
        version_text_->setPivot({1, 0});
        version_text_->setAnchoredPosition({-24 * u, 16 * u});
        version_text_->setText("v" + p_.version);
        tap.onClick().add([this] { show(Screen::main_menu); });
    }
    // Main menu.
    {
        ui::UiNode& n = screen_node(Screen::main_menu, "main menu");
        auto& card = st::panel(n, "main menu panel", 0.5f, 0.5f, 760, 720, u);
        st::label(card, "main menu title", "<b>MAIN MENU</b>", 40, 700, 100, 70, u)
            .setColor(st::kAccent);
        st::button(card, "play button", "PLAY", 170, 600, 110, u).onClick().add([this] {
            show(Screen::match_select);
        });
        st::button(card, "extras button", "EXTRAS", 300, 600, 110, u).onClick().add([this] {
            show(Screen::extras);
        });
        st::button(card, "options button", "OPTIONS", 430, 600, 110, u).onClick().add([this] {
            show(Screen::options);
        });
        st::button(card, "quit button", "QUIT", 560, 600, 110, u).onClick().add([this] {
            p_.quit();
        });
    }
    // Match length.
    {
        ui::UiNode& n = screen_node(Screen::match_select, "match select");
        auto& card = st::panel(n, "match select panel", 0.5f, 0.5f, 900, 640, u);
        st::label(card, "match select title", "<b>MATCH LENGTH</b>", 40, 800, 100, 70, u)
            .setColor(st::kAccent);
        st::button(card, "one wind button", "EAST ONLY (ONE WIND)", 170, 760, 110, u)
            .onClick()
            .add([this] { startMatch(1); });
        st::button(card, "two winds button", "EAST AND SOUTH (TWO WINDS)", 300, 760, 110, u)
            .onClick()
            .add([this] { startMatch(2); });
        st::button(card, "match select back", "BACK", 470, 400, 100, u).onClick().add([this] {
            show(Screen::main_menu);
        });
    }
    // Extras.
    {
        ui::UiNode& n = screen_node(Screen::extras, "extras menu");
        auto& card = st::panel(n, "extras panel", 0.5f, 0.5f, 760, 600, u);
        st::label(card, "extras title", "<b>EXTRAS</b>", 40, 700, 100, 70, u).setColor(st::kAccent);
        st::button(card, "records button", "RECORDS", 170, 600, 110, u).onClick().add([this] {
            show(Screen::records);
        });
        st::button(card, "encyclopedia button", "YAKU ENCYCLOPEDIA", 300, 600, 110, u)
            .onClick()
            .add([this] { show(Screen::encyclopedia); });
        st::button(card, "extras back", "BACK", 450, 400, 100, u).onClick().add([this] {
            show(Screen::main_menu);
        });
    }
    screen_node(Screen::table, "table screen");
    screen_node(Screen::options, "options screen");
    screen_node(Screen::records, "records screen");
    screen_node(Screen::encyclopedia, "encyclopedia screen");
}

void MainScene::show(Screen s) {
    screen_ = s;
    for (auto& [k, node] : screens_) node->setShown(k == s);
    if (backdrop_) backdrop_->setShown(s != Screen::table);
}

void MainScene::startMatch(int winds) {
    round_ui_->num_matches = winds;
    show(Screen::table);
    table_->resetData();
    table_->lookAwayMainMenu();
    table_->shuffleDeck();
    table_->resetTurnState();
    table_->toggleBuildWall();
    translate_.togglePosition(scene_.clock().unscaledTime());
    human_discards_ = 0;
}

void MainScene::leaveMatch() {
    table_->endRound();
    table_->resetScore();
    table_->unpause();
    table_->lookAtMainMenu();
    table_->stopAllRoutines();
    table_->stopBuildingWall();
    translate_.togglePosition(scene_.clock().unscaledTime());
    show(Screen::main_menu);
}

// ---- per frame -----------------------------------------------------------------------

void MainScene::frame(double dt, int64_t frame_number, int width, int height) {
    width_ = width;
    height_ = height;
    canvas_->setSize({static_cast<float>(width), static_cast<float>(height)});
    canvas_->update(p_.input, frame_number);
    if (p_.input.keyPressed("escape")) {
        if (screen_ == Screen::table)
            table_->keys.escape = true;
        else if (screen_ == Screen::main_menu)
            show(Screen::start);
        else if (screen_ != Screen::start)
            show(Screen::main_menu);
    }
    if (p_.input.keyPressed("f")) table_->keys.f = true;
    if (p_.input.keyPressed("s")) table_->keys.s = true;
    updateTable(dt);
    driver_.step(dt);
    const double now = scene_.clock().unscaledTime();
    translate_.update(cameras_[0], now);
    pan_.update(cameras_[0], static_cast<float>(dt), scene_.clock().timeScale());
    p_.renderer.setShadowDistance(translate_.shadow_distance);
    sparks_.update(static_cast<float>(dt));
    updateHandLayers();
    updateCloseUpCamera();
    hud_->update();
    if (table_->quit_requested) p_.quit();
}

void MainScene::updateTable(double dt) {
    (void)dt;
    if (screen_ != Screen::table) {
        p_.renderer.setHover(nullptr);
        return;
    }
    const Vec2 at = p_.input.touches().empty() ? p_.input.pointerPosition()
                                               : p_.input.touches().front().position;
    // Over a widget the pointer is the UI's, not the table's.
    const bool over_ui = canvas_->hovered() != nullptr;
    engine::SceneObject* hovered = over_ui ? nullptr : tileUnderPointer(at);
    p_.renderer.setHover(hovered);
    const bool pressed = p_.input.buttonPressed(engine::PointerButton::Primary) ||
                         (!p_.input.touches().empty() && p_.input.touches().front().began);
    PlayerController* human = table_->plcs[0];
    if (human && human->is_human && !over_ui) {
        MahjongTile* clicked = nullptr;
        if (pressed && hovered)
            for (MahjongTile* t : table_->all_tiles)
                if (t->object == hovered) clicked = t;
        readHumanClick(*round_ui_, *human, pressed && !over_ui, clicked);
        if (clicked && table_->state == TileController::TurnState::discard &&
            table_->current_turn == 0)
            ++human_discards_;
    }
    // Pressing and holding on the table (not on a tile) shows it from above.
    if (!translate_.animating && !over_ui) {
        const bool held_now =
            p_.input.buttonHeld(engine::PointerButton::Primary) || !p_.input.touches().empty();
        if (pressed && !hovered && !held_) {
            held_ = true;
            zoom_.pointerDown(cameras_[0], &cameras_[1]);
        } else if (held_ && !held_now) {
            held_ = false;
            zoom_.pointerUp(cameras_[0], &cameras_[1]);
        }
    }
}

void MainScene::updateHandLayers() {
    // The human's concealed tiles are on the "CurrentHand" layer (the close-up camera's).
    const PlayerHand* hand = table_->hands[0];
    for (const MahjongTile* t : table_->all_tiles)
        if (t->object) t->object->setLayer(engine::kDefaultLayer);
    if (!hand) return;
    for (const MahjongTile* t : hand->tiles)
        if (t->object) t->object->setLayer(engine::kCurrentHandLayer);
}

void MainScene::updateCloseUpCamera() {
    // In front of the human's hand, looking down at it, so the hand shows large along
    // the bottom of the screen.
    const PlayerHand* hand = table_->hands[0];
    if (!hand || hand->tiles.empty()) return;
    engine::Vec3 c{0, 0, 0};
    int n = 0;
    for (const MahjongTile* t : hand->tiles) {
        if (!t->object) continue;
        const engine::Vec3 w = t->object->localToWorld().translationPart();
        c = c + w;
        ++n;
    }
    if (n == 0) return;
    c = c * (1.0f / static_cast<float>(n));
    cameras_[1].position = {c.x, c.y + 7.5f, c.z - 9.0f};
    cameras_[1].euler = {30, 0, 0};
    cameras_[1].fov = 35;
    cameras_[1].ortho_half_height = 0;
}

engine::SceneObject* MainScene::tileUnderPointer(Vec2 at) const {
    const float aspect =
        height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    engine::SceneObject* best = nullptr;
    // The close-up camera first, when it is on and hits a tile; then the table camera.
    for (int ci = 1; ci >= 0; --ci) {
        const engine::CameraPose& cam = cameras_[static_cast<size_t>(ci)];
        if (!cam.enabled) continue;
        const engine::Ray ray = engine::rayThroughPixel(
            cam.world(), cam.fovFor(aspect), cam.ortho_half_height, width_, height_, at.x, at.y);
        float nearest = 1e30f;
        for (const MahjongTile* t : table_->all_tiles) {
            engine::SceneObject* o = t->object;
            if (!o || !o->activeInHierarchy() || !cam.drawsLayer(o->layer())) continue;
            const auto d = engine::rayHitsBox(ray, o->localToWorld(), engine::kTileHalfExtents);
            if (d && *d < nearest) {
                nearest = *d;
                best = o;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void MainScene::draw(int width, int height) {
    const engine::CameraPose* cams[2] = {&cameras_[0], &cameras_[1]};
    if (sparks_.shown) {
        static thread_local std::vector<engine::GlRenderer::Particle> pts;
        pts.clear();
        for (const auto& s : sparks_.explosion_ps.particles()) {
            engine::GlRenderer::Particle q;
            q.position = s.position;
            q.euler = s.euler;
            q.size = s.size;
            std::copy(s.color, s.color + 3, q.color);
            pts.push_back(q);
        }
        p_.renderer.setParticles(pts);
    } else {
        p_.renderer.setParticles({});
    }
    p_.renderer.draw(scene_, cams, width, height);
    canvas_->layout();
    canvas_->draw(p_.ui_pass);
}

// ---- the test player ---------------------------------------------------------------

std::optional<Vec2> MainScene::project(const engine::SceneObject& o) const {
    const float aspect =
        height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    for (int ci = 1; ci >= 0; --ci) {
        const engine::CameraPose& cam = cameras_[static_cast<size_t>(ci)];
        if (!cam.enabled || !cam.drawsLayer(o.layer())) continue;
        const auto px = engine::pixelOfPoint(cam.world(), cam.fovFor(aspect), cam.ortho_half_height,
                                             width_, height_, o.localToWorld().translationPart());
        if (px) return Vec2{(*px)[0], (*px)[1]};
    }
    return std::nullopt;
}

std::optional<Vec2> MainScene::centreOf(const ui::UiNode* node) {
    if (!node || !node->shownInHierarchy() || !node->interactableInHierarchy()) return std::nullopt;
    const ui::Rect& r = node->rect();
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

std::optional<Vec2> MainScene::autoplayTarget() {
    ui::UiNode& root = canvas_->root();
    switch (screen_) {
        case Screen::start:
            return centreOf(root.find("start button"));
        case Screen::main_menu:
            return centreOf(root.find("play button"));
        case Screen::match_select:
            return centreOf(root.find("one wind button"));
        default:
            break;
    }
    if (screen_ != Screen::table || translate_.animating) return std::nullopt;
    // The human's discard: the tile it drew (or the last of its hand).
    PlayerHand* hand = table_->hands[0];
    if (table_->state == TileController::TurnState::discard && table_->current_turn == 0 && hand &&
        !hand->tiles.empty() && table_->master_animation_list.idle()) {
        const MahjongTile* t = hand->last_tile_added ? hand->last_tile_added : hand->tiles.back();
        if (t->object) return project(*t->object);
    }
    return std::nullopt;
}

std::string MainScene::milestone() {
    const auto once = [this](const char* name) -> std::string {
        if (milestones_seen_[name]) return {};
        milestones_seen_[name] = true;
        return name;
    };
    if (screen_ == Screen::main_menu) return once("menu");
    if (screen_ == Screen::table && human_discards_ >= 3 && !translate_.animating)
        return once("round");
    return {};
}

}  // namespace riichi
