/*
 * Lays discards and called melds out on the table and keeps a count per kind of the tiles in view.
 * start makes a discard anchor and a call anchor for each seat; tiles are then parented to these
 * and placed by a running offset per seat, so the same local steps serve all four sides. A discard
 * enters its seat's row and the count, and when it is claimed those rows tell which seat it came
 * from and so where it lies in the meld. Fading, ghost copies and highlights leave rows and counts
 * alone. clearDiscardsAndCalls empties the table state but keeps the anchors.
 */
#include "ai/visible_tiles.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "tiles/tile_material.hpp"

namespace riichi {

namespace {
constexpr float kPlaceTime = 0.05f;  // seconds of every placing move
constexpr int kRowLength = 6;
constexpr int kDefaultLayer = 0;
constexpr Color8 kHighlight{0, 44, 255, 255};

// The direction doubles as the index into the per-seat arrays, so its values must run from 0 to 3
// in the order in which start lists the anchors.
size_t seat(DiscardDir d) {
    return static_cast<size_t>(d);
}
}  // namespace

const char* discardDirName(DiscardDir d) {
    return sideName(static_cast<int32_t>(d));
}

VisibleTiles::VisibleTiles(engine::SceneObject& object, engine::Random& random)
    : object_(&object), random_(&random) {}

// Must run once, before tiles are placed: it overwrites the call offsets with their scaled values
// and creates the anchors, so a second run would scale again and add a second set.
void VisibleTiles::start() {
    calls_x_offset /= global_tile_scale;
    calls_z_offset /= global_tile_scale;
    if (!object_) return;
    const float ox = discard_origin_offset_x, oz = discard_origin_offset_z;
    const float cx = calls_x_offset, cz = calls_z_offset;
    // The discard anchors are one point carried round by quarter turns, which is why ox and oz
    // trade places between neighbours. The call anchors take the four corners instead, with only
    // the signs changing.
    const engine::Vec3 discard_at[4] = {{-ox, 0, -oz}, {oz, 0, -ox}, {ox, 0, oz}, {-oz, 0, ox}};
    const engine::Vec3 calls_at[4] = {{cx, 0, cz}, {cx, 0, -cz}, {-cx, 0, -cz}, {-cx, 0, cz}};
    // Each anchor carries its seat's rotation, so the placing code needs no case per side.
    const float turns[4] = {180, 90, 0, -90};
    engine::Scene& scene = object_->scene();
    for (size_t d = 0; d < 4; ++d) {
        discards[d].clear();
        calls[d].clear();
        const std::string name = discardDirName(static_cast<DiscardDir>(d));
        engine::SceneObject& row = scene.create(name + " Discards", object_);
        row.setLocalPosition(discard_at[d]);
        row.setLocalEulerAngles({0, turns[d], 0});
        engine::SceneObject& meld = scene.create(name + " Calls", object_);
        meld.setLocalPosition(calls_at[d]);
        meld.setLocalEulerAngles({0, turns[d], 0});
        discard_origin[d] = &row;
        calls_origin[d] = &meld;
    }
}

// ---- counting ------------------------------------------------------------------------

int32_t VisibleTiles::getNumTilesVisible(const MahjongTileData& tile) const {
    // A tile outside the counted kinds reads as 0, matching updateVisibleTileArray, which never
    // counts one.
    const int32_t k = tile.getInt();
    return k >= 0 && k < kKinds ? visible_tiles[static_cast<size_t>(k)] : 0;
}

void VisibleTiles::updateVisibleTileArray(const MahjongTileData& tile) {
    const int32_t k = tile.getInt();
    if (k < 0 || k >= kKinds) {
        engine::debugLog("Visible tile not counted: ", tile.getName(), " is not a table tile");
        return;
    }
    ++visible_tiles[static_cast<size_t>(k)];
}

// ---- placing discards ----------------------------------------------------------------

void VisibleTiles::attach(MahjongTile& tile, engine::SceneObject* anchor) const {
    // A tile with no scene object, or an anchor not made yet, is skipped here; the callers still
    // enter the tile in their lists.
    if (tile.object && anchor) tile.object->setParent(anchor, true);
}

void VisibleTiles::discardTile(MahjongTile& tile, DiscardDir d) {
    const float s = global_tile_scale;
    std::vector<MahjongTile*>& row = discards[seat(d)];
    engine::Vec3& at = tile_offset[seat(d)];
    // The tile joins the row before the size is read below: the row break and riichiSpin's index
    // both rely on it being counted already.
    row.push_back(&tile);
    tile.clearTileAnimationQueue();
    attach(tile, discard_origin[seat(d)]);
    if (row.size() % kRowLength == 1) {  // the 1st, 7th, 13th, ... discard starts a row
        at.x = 2 / s;
        at.z += 2.75f / s;
    } else {
        // In units of 1/s and from a cleared offset, the first row runs x = 2, -0.125, -2.25 and
        // so on at z = 2.75; the seventh tile is back at x = 2 with z = 5.5.
        at.x -= 2.125f / s;
    }
    tile.moveTile(at, true, kPlaceTime);
    tile.setFaceUp();
    if (jitter && random_ && tile.object) {
        engine::Vec3 e = tile.object->localEulerAngles();
        // A turn of up to three degrees either way, added to the angle the tile has now.
        e.z += random_->range(-3.0f, 3.0f);
        tile.object->setLocalEulerAngles(e);
    }
    updateVisibleTileArray(tile.toData());
}

// Call it right after discardTile for the same tile: the index is that of the last tile in the
// row, and the offset is still the one that tile was placed at.
void VisibleTiles::riichiSpin(MahjongTile& tile, DiscardDir d) {
    const float s = global_tile_scale;
    riichi_at[seat(d)] = static_cast<int32_t>(discards[seat(d)].size()) - 1;
    engine::Vec3& at = tile_offset[seat(d)];
    tile.moveTile({at.x - 0.5f / s, at.y, at.z}, true, kPlaceTime);
    // The turned tile needs more room. If it was placed at x = -0.125 (units of 1/s), it moves to
    // -0.625, the offset becomes -0.875 and the next tile lands at -3, a gap of 2.375 instead of
    // 2.125.
    at.x -= 0.75f / s;
    if (tile.object) {
        engine::Vec3 e = tile.object->localEulerAngles();
        e.z += 90;
        tile.object->setLocalEulerAngles(e);
    }
}

// ---- placing melds -------------------------------------------------------------------

void VisibleTiles::placeCalled(MahjongTile& tile, DiscardDir d) {
    calls[seat(d)].push_back(&tile);
    attach(tile, calls_origin[seat(d)]);
}

// Places a meld made with another seat's discard. For a pon of a kind seen only as that discard,
// the count goes from 1 to 0 and then, as the three tiles are placed, to 3.
void VisibleTiles::addMeldToCall(Meld* meld, DiscardDir d, MahjongTile* discard) {
    if (!meld || !discard) return;
    // It was counted when it was discarded; placing it with the meld counts it again.
    if (const int32_t k = discard->toData().getInt(); k >= 0 && k < kKinds)
        --visible_tiles[static_cast<size_t>(k)];
    std::vector<MahjongTile*>& group = meld->group;
    if (group.size() != 3 && group.size() != 4) return;
    if (!group[0] || !group[1]) {
        engine::debugLog("this meld had null tiles in it");
        return;
    }
    if (group.size() == 3 && MahjongTile::tileCompare(*group[0], *group[1]))
        std::swap(group[0], group[1]);
    unhighlightTile(discard);

    const float s = global_tile_scale;
    engine::Vec3& at = call_tile_offset[seat(d)];
    for (MahjongTile* t : placingOrder(*meld, d, *discard)) {
        if (!t) continue;
        placeCalled(*t, d);
        const bool stolen = t == discard;
        if (stolen) {  // lies sideways: set a little further out
            at.x += 0.333f / s;
            at.z += 0.333f / s;
        }
        t->moveTile(at, true, kPlaceTime);
        if (stolen) {
            // In units of 1/s, a called tile placed first lies at x = 0.333, and its neighbours at
            // 2.666 and 4.666. The z shift is taken back so that the upright tiles stay in line.
            at.x += 2.333f / s;
            at.z -= 0.333f / s;
        } else {
            at.x += 2 / s;
        }
        if (t->object) t->object->setLayer(kDefaultLayer);
        t->setFaceUp();
        updateVisibleTileArray(t->toData());
    }
}

std::vector<MahjongTile*> VisibleTiles::placingOrder(const Meld& meld, DiscardDir d,
                                                     MahjongTile& discard) const {
    // Tiles go down from the caller's right to its left. The called tile lies on the side
    // of the seat it came from: first from the right, in the middle from across, last
    // from the left; the others in rising order as the caller reads them.
    std::vector<MahjongTile*> own;
    for (MahjongTile* t : meld.group)
        if (t != &discard) own.push_back(t);
    // Falling order here gives rising order to the caller, because placing starts at the caller's
    // right.
    std::stable_sort(own.begin(), own.end(), [](const MahjongTile* a, const MahjongTile* b) {
        return a && b && a->toData().getInt() > b->toData().getInt();
    });
    size_t from = 0;
    // The search compares pointers, not kinds, so another copy of the same kind in an earlier
    // river cannot be taken for the called tile.
    while (from < 4 && std::find(discards[from].begin(), discards[from].end(), &discard) ==
                           discards[from].end())
        ++from;
    // A tile in no discard row (a scripted meld) counts as the left seat's, as a chi's is.
    const size_t rel = from < 4 ? (from + 4 - seat(d)) % 4 : 3;
    // For a caller at seat 3 and a discard from seat 0, rel is (0 + 4 - 3) % 4 = 1, so the tile
    // goes in first. From seat 1 rel is 2 and it goes in second, also in an open quad.
    const size_t at = rel == 1 ? 0 : rel == 2 ? 1 : own.size();
    own.insert(own.begin() + static_cast<std::ptrdiff_t>(at), &discard);
    return own;
}

// Places melds that take no new discard: whole groups of three, added kans and closed kans. Unlike
// the other overload it does not touch the visible counts.
void VisibleTiles::addMeldToCall(Meld* meld, DiscardDir d) {
    if (!meld) return;
    const float s = global_tile_scale;
    engine::Vec3& at = call_tile_offset[seat(d)];
    std::vector<MahjongTile*>& group = meld->group;
    if (group.size() == 3) {
        for (MahjongTile* t : group) {
            if (!t) continue;
            placeCalled(*t, d);
            at.x += 2 / s;
            t->moveTile(at, true, kPlaceTime);
            t->setFaceUp();
            if (t->object) t->object->setLayer(kDefaultLayer);
        }
    } else if (group.size() == 4 && meld->open) {
        // Added kan: the fourth tile goes onto the sideways tile of the former pon.
        MahjongTile* fourth = group[3];
        if (!fourth) return;
        placeCalled(*fourth, d);
        const std::vector<MahjongTile*>& placed = calls[seat(d)];
        // The fourth tile was just appended to the same list, so the loop stops one short to keep
        // it from matching itself.
        for (size_t i = 0; i + 1 < placed.size(); ++i) {
            const MahjongTile* e = placed[i];
            if (!e || !e->object || !MahjongTile::tileCompare(*e, *fourth) || !e->isSideways())
                continue;
            const engine::Vec3 p = e->object->localPosition();
            // Both tiles hang from the same call anchor, so the local position carries over. The
            // running offset stays as it is, since the added tile takes no new place in the line.
            fourth->moveTile({p.x, p.y, p.z - 2 / s}, true, kPlaceTime);
            fourth->setFaceUp();
        }
        if (fourth->object) fourth->object->setLayer(kDefaultLayer);
    } else if (group.size() == 4) {
        // Closed kan: the outer two lie face down, the inner two show the kind.
        for (size_t i = 0; i < 4; ++i) {
            MahjongTile* t = group[i];
            if (!t) continue;
            placeCalled(*t, d);
            if (t->object) t->object->setLayer(kDefaultLayer);
            t->moveTile(at, true, kPlaceTime);
            if (i == 0 || i == 3)
                t->setFaceDown();
            else
                t->setFaceUp();
            at.x += 2 / s;
        }
    }
}

// ---- dimming, ghosts and highlights --------------------------------------------------

void VisibleTiles::makeGhost(engine::SceneObject& object, float alpha) {
    TileMaterial& m = TileMaterial::of(object);
    // Ordinary alpha blending: at alpha 0.4 the result is 40% tile and 60% what lies behind it.
    // Depth writing is off so that a faded tile does not hide what is drawn after it.
    m.src_blend = TileMaterial::BlendFactor::src_alpha;
    m.dst_blend = TileMaterial::BlendFactor::one_minus_src_alpha;
    m.depth_write = false;
    m.emission = false;
    m.alpha_test = false;
    m.alpha_blend = true;
    m.premultiplied_alpha = false;
    m.render_queue = TileMaterial::kTransparentQueue;
    m.alpha = alpha;
}

void VisibleTiles::unGhost(engine::SceneObject& object) {
    TileMaterial& m = TileMaterial::of(object);
    // One and zero make the tile's colour replace what is behind it, undoing the blend set by
    // makeGhost.
    m.src_blend = TileMaterial::BlendFactor::one;
    m.dst_blend = TileMaterial::BlendFactor::zero;
    m.depth_write = true;
    m.emission = true;
    m.alpha_test = true;
    m.alpha_blend = false;
    m.premultiplied_alpha = true;
    m.render_queue = TileMaterial::kTransparentQueue;
    m.alpha = 1;
}

// The given discard keeps its look; with null the whole table fades. unDimDiscards restores every
// row without exception.
void VisibleTiles::dimDiscards(const MahjongTile* discard, float alpha) {
    for (const auto& row : discards)
        for (MahjongTile* t : row)
            if (t != discard && t->object) makeGhost(*t->object, alpha);
}

void VisibleTiles::unDimDiscards() {
    for (const auto& row : discards)
        for (MahjongTile* t : row)
            if (t->object) unGhost(*t->object);
}

void VisibleTiles::makeGhostCopy(const MahjongTile& discard, DiscardDir d) {
    if (!discard.object) return;
    engine::SceneObject& copy =
        discard.object->scene().instantiate(*discard.object, discard_origin[seat(d)]);
    // A copy is no tile of the set: ray casts and tile searches must not find it.
    copy.removeTag("tile");
    copy.addTag("ghost");
    // The copy is kept only in this list, not in the discard rows, so dimming passes it by and
    // clearDiscardsAndCalls has to destroy it.
    ghost_tiles.push_back(&copy);
    makeGhost(copy, kDimAlpha);
}

void VisibleTiles::flipGhostTiles() {
    for (engine::SceneObject* g : ghost_tiles) turnFaceUp(*g);
}

void VisibleTiles::highlightTile(MahjongTile* tile) {
    if (!tile || !tile->object) return;
    TileMaterial& m = TileMaterial::of(*tile->object);
    m.emission_color = kHighlight;
    m.emission = true;
    m.render_queue = TileMaterial::kTransparentQueue;
}

// Works on a tile that was never lit as well, so addMeldToCall can call it on any claimed discard.
void VisibleTiles::unhighlightTile(MahjongTile* tile) {
    if (!tile || !tile->object) return;
    TileMaterial* m = tile->object->getBehaviour<TileMaterial>();
    if (!m) return;  // nothing drawn to light
    m->emission_color = Color8{0, 0, 0, 255};
    m->emission = false;
    m->render_queue = TileMaterial::kTransparentQueue;
}

// ---- reset ---------------------------------------------------------------------------

void VisibleTiles::clearDiscardsAndCalls() {
    // The lists do not own the tiles, so only the pointers go. With the offsets at zero, the next
    // discard starts a first row again.
    for (size_t d = 0; d < 4; ++d) {
        discards[d].clear();
        tile_offset[d] = {};
        calls[d].clear();
        call_tile_offset[d] = {};
    }
    riichi_at.fill(-1);
    for (auto it = ghost_tiles.rbegin(); it != ghost_tiles.rend(); ++it)
        (*it)->scene().destroy(**it);
    // The pointers are dead once the copies are destroyed, so the list must be emptied before
    // flipGhostTiles can run again.
    ghost_tiles.clear();
    resetVisibleTiles();
}

}  // namespace riichi
