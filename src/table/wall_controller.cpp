#include "table/wall_controller.hpp"

#include <string>
#include <utility>

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace riichi {

namespace {
constexpr float kTopHeight = 1.3333334f;  // stack height of a top tile, before scaling
constexpr float kBreakShiftTime = 0.05f;  // seconds of each wall-break move
}  // namespace

const char* wallDirName(WallDir d) {
    return sideName(static_cast<int32_t>(d));
}

// ---- creation ------------------------------------------------------------------------

WallController::WallController(engine::SceneObject& object, engine::Random& random)
    : random_(random) {
    engine::Scene& scene = object.scene();
    dead_wall_origin = &scene.create("Dead Wall", &object);
    // Each wall runs along its anchor's x; the anchors face the table's centre.
    const engine::Vec3 positions[4] = {{-wall_offset_x, 0, -wall_offset_z - 0.15f},
                                       {wall_offset_x, 0, -wall_offset_z},
                                       {wall_offset_x, 0, wall_offset_z},
                                       {-wall_offset_x, 0, wall_offset_z}};
    const float turns[4] = {0, 270, 180, 90};
    for (int k = 0; k < 4; ++k) {
        engine::SceneObject& w =
            scene.create(std::string(wallDirName(static_cast<WallDir>(k))) + " Wall", &object);
        w.setLocalPosition(positions[k]);
        w.setLocalEulerAngles({0, turns[k], 0});
        walls[static_cast<size_t>(k)] = &w;
    }
    master_tile_list.reserve(kStacks);
    dead_wall_draw_index = 6;
}

// ---- building ------------------------------------------------------------------------

engine::Vec3 WallController::getNextStackPos() {
    const int32_t i = static_cast<int32_t>(master_tile_list.size());
    active_wall = i / kStacksPerWall;
    return {static_cast<float>(i % kStacksPerWall) * 2 / global_tile_scale, 0, 0};
}

void WallController::placeInWall(MahjongTile& tile, const engine::Vec3& pos) const {
    if (!tile.object) return;
    tile.clearTileAnimationQueue();  // a move left from the last round would drag it off
    tile.object->setParent(walls[static_cast<size_t>(active_wall)], false);
    tile.object->setLocalPosition(pos);
    tile.object->setLocalEulerAngles({0, 0, 0});
    tile.setFaceDown();
}

void WallController::addTile(MahjongTile& tile) {
    if (!temp) {
        temp = &tile;
        return;
    }
    if (static_cast<int>(master_tile_list.size()) >= kStacks) {
        engine::debugLog("Wall already holds ", kStacks, " stacks; ", tile.tile_name,
                         " is left out");
        return;
    }
    auto stack = std::make_unique<MahjongTileStack>();
    stack->top = &tile;
    stack->bot = temp;
    const engine::Vec3 pos = getNextStackPos();
    placeInWall(*stack->bot, pos);
    placeInWall(*stack->top, pos + engine::Vec3{0, kTopHeight / global_tile_scale, 0});
    master_tile_list.push_back(std::move(stack));
    temp = nullptr;
}

// ---- breaking ------------------------------------------------------------------------

void WallController::shiftStack(int32_t index, float dx) const {
    const MahjongTileStack* s = master_tile_list[static_cast<size_t>(index)].get();
    if (!s) return;
    for (MahjongTile* t : {s->top, s->bot})
        if (t && t->object)
            t->moveTile(t->object->localPosition() + engine::Vec3{dx, 0, 0}, true, kBreakShiftTime);
}

void WallController::breakWall() {
    if (static_cast<int>(master_tile_list.size()) < kStacks) {
        engine::debugLog("Wall not broken: only ", master_tile_list.size(), " of ", kStacks,
                         " stacks are built");
        return;
    }
    const int32_t b = dont_shuffle ? 0 : random_.range(0, 54);
    engine::debugLog("Breaking wall at ", b);

    if (const MahjongTileStack* s = master_tile_list[static_cast<size_t>(b)].get();
        s && s->bot && s->bot->object)
        dead_wall_origin->setWorldPosition(s->bot->object->worldPosition());

    if (kStacks - b < kDeadWallStacks + 1) return;
    for (int32_t i = b; i < b + kDeadWallStacks; ++i)
        addToDeadWall(std::move(master_tile_list[static_cast<size_t>(i)]));

    // Open a gap of one unit on either side of the dead wall.
    for (int32_t i = b / kStacksPerWall * kStacksPerWall; i < b; ++i) shiftStack(i, -1);
    const int32_t after = b + kDeadWallStacks;
    const int32_t after_wall_end = (after / kStacksPerWall + 1) * kStacksPerWall;
    for (int32_t i = after; i < after_wall_end && i < kStacks; ++i) shiftStack(i, 1);

    current_active_stack = after;
    revealDora();
}

void WallController::addToDeadWall(std::unique_ptr<MahjongTileStack> stack) {
    if (!stack) return;
    for (MahjongTile* t : {stack->top, stack->bot})
        if (t && t->object) t->object->setParent(dead_wall_origin, true);
    dead_wall.push_back(std::move(stack));
}

// ---- live draws ----------------------------------------------------------------------

MahjongTile* WallController::getNextTile() {
    if (master_tile_list.empty()) return nullptr;
    // At most one full turn: a wall that was never broken has no dead-wall entry to stop at.
    for (int steps = 0; steps <= kStacks; ++steps) {
        MahjongTileStack* s = master_tile_list[static_cast<size_t>(current_active_stack)].get();
        if (!s) return nullptr;
        if (MahjongTile* t = s->top) {
            s->top = nullptr;
            return t;
        }
        if (MahjongTile* t = s->bot) {
            s->bot = nullptr;
            return t;
        }
        current_active_stack =
            (current_active_stack + 1) % static_cast<int32_t>(master_tile_list.size());
    }
    return nullptr;
}

bool WallController::isLastTile() const {
    if (master_tile_list.empty()) return false;
    const int32_t n = static_cast<int32_t>(master_tile_list.size());
    const MahjongTileStack* current =
        master_tile_list[static_cast<size_t>(current_active_stack)].get();
    const MahjongTileStack* next =
        master_tile_list[static_cast<size_t>((current_active_stack + 1) % n)].get();
    // A stack the live wall gave up to the dead wall is empty but still listed.
    const bool next_live = next && (next->top || next->bot);
    if (next_live || !current || current->bot) return false;
    engine::debugLog("This tile is the LAST!!");
    return true;
}

int WallController::liveTilesLeft() const {
    int n = 0;
    for (const auto& s : master_tile_list)
        if (s) n += (s->top ? 1 : 0) + (s->bot ? 1 : 0);
    return n;
}

// ---- dead wall -----------------------------------------------------------------------

void WallController::revealDora() {
    if (dora_index < 0) {
        engine::debugLog("Tried to flip 6th Dora, which is impossible");
        return;
    }
    if (dora_index >= static_cast<int32_t>(dead_wall.size())) {
        engine::debugLog("Dora not revealed: the dead wall has no stack ", dora_index);
        return;
    }
    const MahjongTileStack& s = *dead_wall[static_cast<size_t>(dora_index)];
    if (s.top) {
        s.top->setFaceUp();
        if (on_dora_revealed) on_dora_revealed(s.top->toData());
        dora_indicators.push_back(s.top->toData());
        MahjongTileData dora = s.top->toData();
        dora.setDora();
        doras.push_back(dora);
    }
    if (s.bot) {
        ura_dora_indicators.push_back(s.bot->toData());
        MahjongTileData ura = s.bot->toData();
        ura.setDora();
        ura_doras.push_back(ura);
    }
    --dora_index;
}

MahjongTile* WallController::deadWallDraw() {
    if (dead_wall_draw_index < 0 || dead_wall_draw_index >= static_cast<int32_t>(dead_wall.size()))
        return nullptr;
    MahjongTileStack& s = *dead_wall[static_cast<size_t>(dead_wall_draw_index)];
    MahjongTile*& taken = s.top ? s.top : s.bot;
    MahjongTile* const t = taken;
    taken = nullptr;  // it leaves the dead wall
    --dead_wall_draw_index;
    return t;
}

void WallController::nullifyDeadWallDraw() {
    if (dead_wall_draw_index < 0 || dead_wall_draw_index >= static_cast<int32_t>(dead_wall.size()))
        return;
    MahjongTileStack& s = *dead_wall[static_cast<size_t>(dead_wall_draw_index)];
    MahjongTile*& dropped = s.top ? s.top : s.bot;
    if (dropped) dropped_tiles.push_back(dropped);
    dropped = nullptr;
}

void WallController::shortenLiveWall() {
    const int32_t n = static_cast<int32_t>(master_tile_list.size());
    if (n == 0) return;
    // The live wall ends at the first stack that went to the dead wall.
    int32_t end = current_active_stack;
    int32_t steps = 0;
    while (master_tile_list[static_cast<size_t>(end)] && steps++ < n) end = (end + 1) % n;
    if (master_tile_list[static_cast<size_t>(end)]) return;  // a wall never broken
    for (int32_t i = (end + n - 1) % n; i != current_active_stack; i = (i + n - 1) % n) {
        MahjongTileStack* s = master_tile_list[static_cast<size_t>(i)].get();
        if (!s) return;
        MahjongTile*& last = s->bot ? s->bot : s->top;
        if (!last) continue;
        dropped_tiles.push_back(last);
        last = nullptr;
        return;
    }
    // The stack being drawn from: its bottom tile goes when its top is still there.
    MahjongTileStack* s = master_tile_list[static_cast<size_t>(current_active_stack)].get();
    if (!s) return;
    MahjongTile*& last = s->bot ? s->bot : s->top;
    if (last) dropped_tiles.push_back(last);
    last = nullptr;
}

// ---- reset ---------------------------------------------------------------------------

void WallController::flushTiles() {
    for (auto& s : master_tile_list)
        if (s) s->top = s->bot = nullptr;
    for (auto& s : dead_wall)
        if (s) s->top = s->bot = nullptr;
    master_tile_list.clear();
    dead_wall.clear();
    doras.clear();
    ura_doras.clear();
    dora_indicators.clear();
    ura_dora_indicators.clear();
    dropped_tiles.clear();
    temp = nullptr;
    dora_index = 4;
    dead_wall_draw_index = 6;
}

}  // namespace riichi
