#include "tiles/table_tile.hpp"

#include <cmath>
#include <utility>

#include "engine/scene.hpp"

namespace riichi {

// ---- facing of scene objects -----------------------------------------------------------

void turnFaceUp(engine::SceneObject& object) {
    const engine::Vec3 e = object.localEulerAngles();
    object.setLocalEulerAngles({kFaceUpAngle, e.y, e.z});
}

void turnFaceDown(engine::SceneObject& object) {
    const engine::Vec3 e = object.localEulerAngles();
    object.setLocalEulerAngles({kFaceDownAngle, e.y, e.z});
}

// ---- MahjongTile -----------------------------------------------------------------------

MahjongTile::MahjongTile(TileValue v, TileSuit s) : tile_suit(s), tile_value(v), data(v, s) {
    generateName();
    setFaceUp();
}

MahjongTile::MahjongTile(const MahjongTile& tile)
    : tile_suit(tile.tile_suit),
      tile_value(tile.tile_value),
      tile_location(tile.tile_location),
      tile_name(tile.tile_name),
      data(tile.tile_value, tile.tile_suit) {}

MahjongTile::~MahjongTile() = default;

void MahjongTile::attach(engine::SceneObject& obj, const TileContext& ctx) {
    object = &obj;
    context = &ctx;
    obj.addTag("tile");
    parent_tile_controller = ctx.tc;
    generateName();
    data = MahjongTileData(tile_value, tile_suit);
    animation_controller = std::make_unique<AnimationController>(obj, ctx.tc, ctx.moving);
    sound_controller = ctx.sounds;
    setFaceUp();
}

std::unique_ptr<MahjongTile> MahjongTile::make(engine::Scene& scene, TileValue v, TileSuit s,
                                               const TileContext& ctx,
                                               engine::SceneObject* parent) {
    auto tile = std::make_unique<MahjongTile>(v, s);
    tile->attach(scene.create(tile->tile_name, parent), ctx);
    return tile;
}

void MahjongTile::moveTile(const engine::Vec3& new_pos, bool play_sound, float duration) {
    if (!object) return;
    TileSounds* const sounds = sound_controller;
    const auto click = [sounds] {
        if (sounds) sounds->play_random_quick_click();
    };
    if (play_sound) animation_controller->addAnimation(new_pos, duration, click);
    if (!context || context->animationTime() == 0) {
        object->setLocalPosition(new_pos);
        return;
    }
    animation_controller->addAnimation(new_pos, duration,
                                       play_sound ? std::function<void()>(click) : nullptr);
}

void MahjongTile::clearTileAnimationQueue() {
    if (animation_controller) animation_controller->clearQueue();
}

void MahjongTile::setFaceUp() {
    if (object) turnFaceUp(*object);
    facing = FacingDir::up;
}

void MahjongTile::setFaceDown() {
    if (object) turnFaceDown(*object);
    facing = FacingDir::down;
}

void MahjongTile::flipTile() {
    if (facing == FacingDir::up)
        setFaceDown();
    else
        setFaceUp();
}

void MahjongTile::layDown(engine::SceneObject& parent) {
    if (!object) return;
    object->setParent(&parent, false);
    object->setLocalEulerAngles({0, 0, 180});
}

void MahjongTile::laySideways(engine::SceneObject& parent) {
    if (!object) return;
    object->setParent(&parent, false);
    object->setLocalEulerAngles({0, 0, 90});
}

bool MahjongTile::isSideways() const {
    if (!object) return false;
    // The tile's top (local +y) seen from its parent: lengthwise it points along the
    // parent's z, sideways along its x.
    const engine::Vec3 top = object->localRotation() * engine::Vec3{0, 1, 0};
    return std::abs(top.x) > std::sqrt(0.5f);
}

void MahjongTile::resetTile() {
    tile_location = TileLocation::wall;
    if (object) {
        object->setParent(nullptr, true);
        object->setWorldPosition({0, 0, 0});
        object->setParent(context ? context->table : nullptr, false);
        object->setLocalPosition({0, 0, 0});
        object->setLocalEulerAngles({0, 0, 0});
    }
    setFaceDown();
}

void MahjongTile::generateName() {
    const int32_t v = static_cast<int32_t>(tile_value);
    tile_name = (v >= 1 && v <= 9) ? std::to_string(v) : valueName(tile_value);
    tile_name += ' ';
    tile_name += suitName(tile_suit);
}

bool MahjongTile::isAdjacent(const MahjongTile& second) const {
    if (second.data.isHonor() || second.tile_suit != tile_suit) return false;
    const int32_t d = static_cast<int32_t>(tile_value) - static_cast<int32_t>(second.tile_value);
    return d == 1 || d == -1;
}

MeldData Meld::toData() const {
    MeldData m;
    for (const MahjongTile* t : group) m.group.push_back(t->toData());
    m.open = open;
    m.meld_type = meld_type;
    m.meld_suit = group.empty() ? TileSuit::bad_suit : group[0]->tile_suit;
    return m;
}

void Meld::sortMeld() {
    for (size_t i = 0; i < group.size(); ++i)
        for (size_t j = i + 1; j < group.size(); ++j)
            if (group[j]->tile_value < group[i]->tile_value) std::swap(group[i], group[j]);
}

void Meld::addGroup(const std::vector<MahjongTile*>& new_group) {
    group.insert(group.end(), new_group.begin(), new_group.end());
}

bool Meld::terminalInMeld() const {
    for (const MahjongTile* t : group)
        if (t->data.isNumberTerminal()) return true;
    return false;
}

bool Meld::terminalOnlyMeld() const {
    for (const MahjongTile* t : group)
        if (!t->data.isNumberTerminal()) return false;
    return true;
}

bool Meld::honourInMeld() const {
    for (const MahjongTile* t : group)
        if (t->data.isHonor()) return true;
    return false;
}

}  // namespace riichi
