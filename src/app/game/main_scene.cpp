#include "app/game/main_scene.hpp"

#include <algorithm>
#include <cmath>

#include "app/game/pictures.hpp"
#include "engine/log.hpp"
#include "engine/raycast.hpp"
#include "engine/window/audio.hpp"
#include "engine/window/gl_renderer.hpp"
#include "engine/window/ui_pass.hpp"
#include "menus/button_menu.hpp"
#include "menus/encyclopedia.hpp"
#include "menus/first_launch.hpp"
#include "menus/navigation.hpp"
#include "menus/options_menu.hpp"
#include "menus/persistent_data.hpp"
#include "menus/records_list.hpp"
#include "presentation/ui_controller.hpp"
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
    // The close-up camera draws only the human's hand, over the table camera's picture;
    // it is off until the round screen switches it on.
    cameras_[1].enabled = false;
    cameras_[1].culling_mask = 1u << engine::kCurrentHandLayer;
    canvas_ = std::make_unique<ui::UiCanvas>(
        Vec2{static_cast<float>(width), static_cast<float>(height)}, p_.ui_pass);
    // The backdrop first (behind everything), then the round screen, then the menus.
    backdrop_ = &canvas_->root().add<ui::Image>("menu backdrop", "sprites/menu_backdrop");
    backdrop_->stretchToParent();
    backdrop_->setTint({1, 1, 1, 1});
    backdrop_->setRaycastTarget(false);
    round_ui_ = std::make_unique<UIController>(canvas_->root(), scene_.routines());

    TableSetup setup;
    setup.ui = round_ui_.get();
    setup.pd = &p_.pd;
    setup.sounds = &p_.sounds;
    setup.seed = p_.options.seed;
    if (p_.options.table_view)
        setup.player_types = {PlayerType::ai, PlayerType::ai, PlayerType::ai, PlayerType::ai};
    table_ = std::make_unique<TileController>(scene_, setup);
    table_->attach(driver_);
    round_ui_->attachTable(*table_);
    round_ui_->setCameras(&cameras_[0], &cameras_[1]);
    round_ui_->attach(driver_);
    round_ui_->onLeaveMatch().add([this] {
        if (!translate_.looking_at_menu) translate_.togglePosition(scene_.clock().unscaledTime());
        show(Screen::main_menu);
    });
    p_.renderer.setTileset(table_->tileset);

    // The faces are drawn once at start-up into an atlas; each tile object keeps its face
    // for the table's life, so it is looked up once, not per frame.
    drawFaces(p_.pd.ENGLISH_TILES);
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

    buildMenus();

    zoom_.default_ortho = p_.pd.DEFAULT_ORHO;
    portrait_toggle_.cameras = {&cameras_[0], &cameras_[1]};
    translate_.start(cameras_[0], true);
    p_.renderer.setShadowDistance(translate_.shadow_distance);

    // The deck lies on the table in the menu view until a match starts.
    table_->displayDeck();
    if (p_.options.table_view) {
        startMatch(2);
    } else {
        show(Screen::start);
    }
}

void MainScene::drawFaces(bool english) {
    faces_english_ = english;
    faces_ = makeTileFaceAtlas(72, english);
    p_.renderer.setFaceAtlas(faces_.image.rgba.data(), faces_.image.width, faces_.image.height);
    face_uv_.clear();
    for (const MahjongTile* t : table_->all_tiles)
        if (t->object) face_uv_[t->object] = faces_.uvRect(t->toData());
}

MainScene::~MainScene() {
    p_.renderer.face_of = nullptr;
    p_.renderer.look_of = nullptr;
}

// ---- menus -------------------------------------------------------------------------

void MainScene::buildMenus() {
    const Vec2 size{static_cast<float>(width_), static_cast<float>(height_)};
    ui::UiNode& root = canvas_->root();
    // A screen's back button: a click goes to `to`; the back key presses it.
    const auto back_key = [this](Screen s, ui::Button* b) {
        if (b) esc_[s] = std::make_unique<BootstrapEscBackout>(b, p_.input, scene_.routines());
    };

    // Start menu: the title and the version; a tap anywhere goes on.
    {
        const float scale = menu_style::scaleFor(size);
        auto& n = root.add<ui::UiNode>("start menu");
        n.stretchToParent();
        auto& tap = n.add<ui::Button>("start button");
        tap.stretchToParent();
        ui::Button::Colors clear;
        clear.normal = clear.hovered = clear.pressed = {0, 0, 0, 0};
        tap.setColors(clear);
        tap.onClick().add([this] { show(Screen::main_menu); });
        auto& card = n.add<ui::Image>("title panel");
        card.setAnchors({0.5f, 0.56f}, {0.5f, 0.56f});
        card.setPivot({0.5f, 0.5f});
        card.setSizeDelta({1000 * scale, 560 * scale});
        card.setTint(menu_style::kPanel);
        card.setCornerRadius(40 * scale);
        card.setRaycastTarget(false);
        title_card_ = &card;
        const auto line = [&](const char* name, const std::string& text, float y, float h,
                              int units) -> ui::Text& {
            auto& t = menu_style::label(card, name, text, menu_style::fontSize(units, scale));
            menu_style::placeTopLeft(t, {0, -y * scale}, {1000 * scale, h * scale});
            t.setAlignment(ui::TextAlign::Center, ui::TextVerticalAlign::Middle);
            t.setRaycastTarget(false);
            return t;
        };
        line("title", "<b>RIICHI</b>", 50, 190, 170).setColor(menu_style::kGold);
        line("subtitle", "Japanese mahjong against three computer players", 250, 90, 40);
        line("tap to start", "<i>Tap or click to start</i>", 420, 80, 42)
            .setColor(menu_style::kMutedInk);
        version_text_ = &menu_style::label(n, "version", "", menu_style::fontSize(32, scale));
        version_text_->setAnchors({1, 0}, {1, 0});
        version_text_->setPivot({1, 0});
        version_text_->setSizeDelta({400 * scale, 60 * scale});
        version_text_->setAnchoredPosition({-24 * scale, 16 * scale});
        version_text_->setAlignment(ui::TextAlign::Right, ui::TextVerticalAlign::Bottom);
        StartMenuInitializer(version_text_, p_.version).start();
        screens_[Screen::start] = &n;
        start_menu_ = &n;
    }
    // Main menu, with the bar beside the item under the pointer.
    {
        main_menu_screen_ = std::make_unique<ButtonMenu>(
            root, "main menu", size, "MAIN MENU",
            std::vector<ButtonMenu::Item>{
                {"play button", "PLAY", [this] { show(Screen::match_select); }},
                {"extras button", "EXTRAS", [this] { show(Screen::extras); }},
                {"options button", "OPTIONS", [this] { show(Screen::options); }},
                {"quit button", "QUIT", [this] { p_.quit(); }}},
            [this] { show(Screen::start); });
        ButtonMenu& m = *main_menu_screen_;
        auto& bar = m.root().add<ui::Image>("menu highlight");
        bar.setAnchors({0, 1}, {0, 1});
        bar.setPivot({0, 1});
        bar.setSizeDelta({16 * m.scale(), 150 * m.scale()});
        bar.setAnchoredPosition({40 * m.scale(), -170 * m.scale()});
        bar.setTint(menu_style::kGold);
        bar.setCornerRadius(8 * m.scale());
        bar.setShown(false);
        main_menu_ = std::make_unique<MainMenu>();
        for (ui::Button* b : m.buttons) {
            main_menu_->main_menu_buttons.push_back(b);
            mouseovers_.push_back(std::make_unique<MainMenuMouseover>(*b, &bar));
        }
        back_key(Screen::main_menu, m.back_button);
        screens_[Screen::main_menu] = &m.root();
    }
    // Match length.
    match_select_screen_ = std::make_unique<ButtonMenu>(
        root, "match select", size, "MATCH LENGTH",
        std::vector<ButtonMenu::Item>{
            {"one wind button", "EAST ONLY (ONE WIND)", [this] { startMatch(1); }},
            {"two winds button", "EAST AND SOUTH (TWO WINDS)", [this] { startMatch(2); }}},
        [this] { show(Screen::main_menu); });
    back_key(Screen::match_select, match_select_screen_->back_button);
    screens_[Screen::match_select] = &match_select_screen_->root();
    // Extras.
    extras_screen_ = std::make_unique<ButtonMenu>(
        root, "extras menu", size, "EXTRAS",
        std::vector<ButtonMenu::Item>{
            {"records button", "RECORDS", [this] { show(Screen::records); }},
            {"encyclopedia button", "YAKU ENCYCLOPEDIA", [this] { show(Screen::encyclopedia); }}},
        [this] { show(Screen::main_menu); });
    back_key(Screen::extras, extras_screen_->back_button);
    screens_[Screen::extras] = &extras_screen_->root();

    // Options: the controls write the table's fields and the mixer.
    options_ = std::make_unique<OptionsMenuController>(
        root, size, &p_.pd, table_.get(), [this](std::string_view parameter, float db) {
            if (parameter == OptionsMenuController::kMasterParameter)
                p_.audio.setMasterLevel(db);
            else if (parameter == OptionsMenuController::kAmbientParameter)
                p_.audio.setLevel(engine::AudioGroup::ambient, db);
            else if (parameter == OptionsMenuController::kSfxParameter)
                p_.audio.setLevel(engine::AudioGroup::sound_effects, db);
            else if (parameter == OptionsMenuController::kSpfxParameter)
                p_.audio.setLevel(engine::AudioGroup::speech_effects, db);
        });
    options_->onBack().add([this] { show(Screen::main_menu); });
    back_key(Screen::options, options_->back_button);
    screens_[Screen::options] = &options_->root();
    // Records.
    records_ = std::make_unique<FillRecordsList>(root, size, &p_.pd);
    if (records_->close_button)
        records_->close_button->onClick().add([this] { show(Screen::extras); });
    back_key(Screen::records, records_->close_button);
    screens_[Screen::records] = &records_->root();
    // The encyclopedia.
    encyclopedia_ = std::make_unique<EncyclopediaScreen>(root, size.x);
    encyclopedia_->backButton().onClick().add([this] { show(Screen::extras); });
    back_key(Screen::encyclopedia, &encyclopedia_->backButton());
    screens_[Screen::encyclopedia] = &encyclopedia_->root();
    // The first-launch panel, over the menus until dismissed.
    first_launch_ = std::make_unique<FirstLaunchController>(root, size, &p_.pd);
    screens_[Screen::table] = &round_ui_->root();
}

void MainScene::show(Screen s) {
    screen_ = s;
    for (auto& [k, node] : screens_)
        if (k != Screen::records && k != Screen::encyclopedia) node->setShown(k == s);
    // The records and the encyclopedia fill their lists when they open and empty them
    // when they close.
    if (s == Screen::records) {
        if (!records_->shown()) records_->show();
    } else if (records_->shown()) {
        records_->hide();
    }
    if (s == Screen::encyclopedia) {
        if (!encyclopedia_->isShown()) encyclopedia_->show();
    } else if (encyclopedia_->isShown()) {
        encyclopedia_->hide();
    }
    if (s == Screen::options) options_->setUp();
    if (backdrop_) backdrop_->setShown(s != Screen::table);
    // The first-launch panel shows over the menus of the first run until dismissed.
    if (s == Screen::table)
        first_launch_->root().setShown(false);
    else
        first_launch_->start();
    // Only the shown screen's back key is armed: a menu left by its buttons must not
    // answer a later Escape (at the table that pauses).
    for (auto& [k, esc] : esc_)
        if (k != s) esc->stopEscWait();
    if (const auto it = esc_.find(s); it != esc_.end()) it->second->startEscWaitUntil();
}

void MainScene::startMatch(int winds) {
    round_ui_->setMatchLength(winds);
    show(Screen::table);
    table_->resetData();
    table_->lookAwayMainMenu();
    table_->shuffleDeck();
    table_->resetTurnState();
    table_->toggleBuildWall();
    if (translate_.looking_at_menu) translate_.togglePosition(scene_.clock().unscaledTime());
    human_discards_ = 0;
}

// ---- per frame -----------------------------------------------------------------------

void MainScene::rebuildMenus() {
    // What refers to the screens' nodes goes first, then the screens.
    esc_.clear();
    mouseovers_.clear();
    main_menu_.reset();
    first_launch_.reset();
    encyclopedia_.reset();
    records_.reset();
    options_.reset();
    extras_screen_.reset();
    match_select_screen_.reset();
    main_menu_screen_.reset();
    if (start_menu_) canvas_->root().remove(*start_menu_);
    start_menu_ = nullptr;
    title_card_ = nullptr;
    screens_.clear();
    buildMenus();
    show(screen_);
}

void MainScene::frame(double dt, int64_t frame_number, int width, int height) {
    // A new screen shape (a turned phone, a resized window): the menus are laid out for it
    // again, before this frame's input reaches them.
    const bool resized = width != width_ || height != height_;
    width_ = width;
    height_ = height;
    if (resized) rebuildMenus();
    canvas_->setSize({static_cast<float>(width), static_cast<float>(height)});
    canvas_->update(p_.input, frame_number);
    // At the table the back key pauses; the menus' back keys press their back buttons.
    if (p_.input.keyPressed("escape") && screen_ == Screen::table) table_->keys.escape = true;
    if (p_.input.keyPressed("f")) table_->keys.f = true;
    if (p_.input.keyPressed("s")) table_->keys.s = true;
    // The welcome panel of a first run stands alone over the start menu.
    if (title_card_ && first_launch_) title_card_->setShown(!first_launch_->root().shown());
    // The options may switch the English marks: the faces are drawn again.
    if (table_->ENGLISH_TILES != faces_english_) {
        drawFaces(table_->ENGLISH_TILES);
        registerTilePictures(p_.ui_pass, faces_english_);
    }
    updateTable();
    driver_.step(dt);
    const double now = scene_.clock().unscaledTime();
    translate_.update(cameras_[0], now);
    pan_.update(cameras_[0], static_cast<float>(dt), scene_.clock().timeScale());
    p_.renderer.setShadowDistance(translate_.shadow_distance);
    // A burst of sparks over the winner's side as the round's end opens on a win.
    const bool panel = round_ui_->end_round_menu_go && round_ui_->end_round_menu_go->shown();
    if (panel && !end_panel_was_shown_ && table_->winning_hand >= 0 && table_->winning_hand < 4) {
        static constexpr engine::Vec3 kSide[4] = {{0, 1, -8}, {8, 1, 0}, {0, 1, 8}, {-8, 1, 0}};
        sparks_.explosion_ps.origin = kSide[table_->winning_hand];
        scene_.routines().start(sparks_.play(effects_random_), this);
    }
    end_panel_was_shown_ = panel;
    sparks_.update(static_cast<float>(dt));
    updateHandLayers();
    updateCloseUpCamera();
    if (table_->quit_requested) p_.quit();
}

void MainScene::updateTable() {
    if (screen_ != Screen::table) {
        p_.renderer.setHover(nullptr);
        return;
    }
    const ui::UiCanvas::PointerSample pointer_now = ui::UiCanvas::samplePointer(p_.input);
    // Over a widget the pointer is the UI's, not the table's.
    const bool over_ui = canvas_->hovered() != nullptr;
    MahjongTile* hovered = over_ui ? nullptr : tileUnderPointer(pointer_now.position);
    p_.renderer.setHover(hovered ? hovered->object : nullptr);
    HumanPointer pointer;
    pointer.position = pointer_now.position;
    pointer.hovered_tile = hovered;
    pointer.primary_pressed = pointer_now.pressed && !over_ui;
    pointer.secondary_pressed =
        p_.input.buttonPressed(engine::PointerButton::Secondary) && !over_ui;
    round_ui_->feedPointer(pointer);
    if (pointer.primary_pressed && hovered && table_->state == TileController::TurnState::discard &&
        table_->current_turn == 0)
        ++human_discards_;
    // Pressing and holding on the table (not on a tile) shows it from above.
    if (!translate_.animating && !over_ui) {
        if (pointer_now.pressed && !hovered && !held_) {
            held_ = true;
            zoom_.pointerDown(cameras_[0], &cameras_[1]);
        } else if (held_ && !pointer_now.held) {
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

    // The hand's centre moves a little with every draw and discard: the camera follows
    // it smoothly instead of jumping.
    if (!hand_centre_ || std::abs(hand_centre_->x - c.x) > 6) hand_centre_ = c;
    hand_centre_->x += (c.x - hand_centre_->x) * 0.08f;
    hand_centre_->y = c.y;
    hand_centre_->z = c.z;

    // Along a 40-degree line down to the hand, far enough that the hand (about 19
    // units with its drawn tile set apart) spans three quarters of a wide screen and nearly all of
    // an upright one; turned up from that line so the hand sits low on the screen,
    // clear of the table's middle.
    const float aspect =
        height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 16.0f / 9;
    const float upright = std::clamp((1.5f - aspect) / 0.8f, 0.0f, 1.0f);  // 0 wide, 1 upright
    const float fill = 0.8f + 0.14f * upright;
    constexpr float kHandWidth = 19.0f, kPitchToHand = 40, kFov = 35;
    cameras_[1].fov = kFov;
    const float deg = 3.14159265f / 180;
    // The renderer widens the view of a narrow screen to the width a 16:9 one shows.
    const float across = 2 * std::tan(kFov * deg / 2) * std::max(aspect, 16.0f / 9);
    const float distance = kHandWidth / (fill * across);
    const float half_v = cameras_[1].fovFor(aspect) * deg / 2;
    const float below = 0.32f + 0.06f * upright;  // of the screen height, under the centre
    const float tilt = std::atan(below * 2 * std::tan(half_v)) / deg;
    const float a = kPitchToHand * deg;
    const engine::Vec3& h = *hand_centre_;
    cameras_[1].position = {h.x, h.y + distance * std::sin(a), h.z - distance * std::cos(a)};
    cameras_[1].euler = {kPitchToHand - tilt, 0, 0};
    cameras_[1].ortho_half_height = 0;
}

MahjongTile* MainScene::tileUnderPointer(Vec2 at) const {
    const float aspect =
        height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    MahjongTile* best = nullptr;
    // The close-up camera first, when it is on and hits a tile; then the table camera.
    for (int ci = 1; ci >= 0; --ci) {
        const engine::CameraPose& cam = cameras_[static_cast<size_t>(ci)];
        if (!cam.enabled) continue;
        const engine::Ray ray = engine::rayThroughPixel(
            cam.world(), cam.fovFor(aspect), cam.ortho_half_height, width_, height_, at.x, at.y);
        float nearest = 1e30f;
        for (MahjongTile* t : table_->all_tiles) {
            const engine::SceneObject* o = t->object;
            if (!o || !o->activeInHierarchy() || !cam.drawsLayer(o->layer())) continue;
            const auto d = engine::rayHitsBox(ray, o->localToWorld(), engine::kTileHalfExtents);
            if (d && *d < nearest) {
                nearest = *d;
                best = t;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

void MainScene::draw(int width, int height) {
    const engine::CameraPose* cams[2] = {&cameras_[0], &cameras_[1]};
    if (sparks_.shown) {
        std::vector<engine::GlRenderer::Particle>& pts = particle_buffer_;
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

}  // namespace riichi
