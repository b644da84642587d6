// The visible-tile record: its counts, the discard rows, called melds and
// quads, dimming, ghost copies and the reset between rounds.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "../engine/vec_assert.hpp"
#include "../tile_text.hpp"
#include "../tiles/headless_tiles.hpp"
#include "ai/visible_tiles.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "rules/logical_hand.hpp"
#include "tiles/animation.hpp"
#include "tiles/tile_material.hpp"

namespace riichi {
namespace {

using engine::Vec3;
using engine::vecNear;

int totalCount(const VisibleTiles& vt) {
    int n = 0;
    for (int32_t c : vt.visible_tiles) n += c;
    return n;
}

TEST(VisibleTileCounts, CountWithoutADisplay) {
    VisibleTiles vt;
    vt.start();
    EXPECT_EQ(totalCount(vt), 0);
    MahjongTile c5(TileValue::five, TileSuit::circle);
    vt.discardTile(c5, DiscardDir::north);
    EXPECT_EQ(vt.getNumTilesVisible(T("c5")), 1);
    EXPECT_EQ(totalCount(vt), 1);
    EXPECT_EQ(vt.discards[3], (std::vector<MahjongTile*>{&c5}));
    EXPECT_EQ(c5.facing, MahjongTile::FacingDir::up);

    vt.updateVisibleTileArray(T("c5"));  // a revealed indicator of the same kind
    EXPECT_EQ(vt.getNumTilesVisible(T("c5")), 2);
    engine::LogCapture log;
    vt.updateVisibleTileArray(MahjongTileData::nullTile());
    EXPECT_EQ(totalCount(vt), 2);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(vt.getNumTilesVisible(MahjongTileData::nullTile()), 0);

    // The rules side carries a pointer to the record.
    LogicalHand hand;
    hand.visible_tiles = &vt;
    EXPECT_EQ(hand.visible_tiles->getNumTilesVisible(T("c5")), 2);
}

struct Table : testing::Test, HeadlessTiles<> {
    engine::Random random{3};
    engine::SceneObject& record = scene.create("Visible Tiles", &table);
    VisibleTiles vt{record, random};
    std::vector<std::unique_ptr<MahjongTile>> tiles;

    Table() { vt.start(); }
    /// A tile lying unturned under `parent`, the way a seat's tiles face its own rows.
    MahjongTile& tile(std::string_view name, engine::SceneObject* parent = nullptr) {
        const MahjongTileData d = T(name);
        tiles.push_back(MahjongTile::make(scene, d.val, d.suit, ctx, parent ? parent : &table));
        return *tiles.back();
    }
    static Vec3 at(const MahjongTile& t) { return t.object->localPosition(); }
    static bool ghosted(const MahjongTile& t) {
        const TileMaterial* m = t.object->getBehaviour<TileMaterial>();
        return m && m->alpha_blend;
    }
};

TEST_F(Table, StartMakesTurnedAnchorsAtTheirOffsets) {
    const char* names[4] = {"east", "south", "west", "north"};
    const float ox = 1.75f, oz = 2.75f, cx = 10.5f, cz = -10.75f;
    const Vec3 discard_at[4] = {{-ox, 0, -oz}, {oz, 0, -ox}, {ox, 0, oz}, {-oz, 0, ox}};
    const Vec3 calls_at[4] = {{cx, 0, cz}, {cx, 0, -cz}, {-cx, 0, -cz}, {-cx, 0, cz}};
    const float turns[4] = {180, 90, 0, -90};
    for (size_t d = 0; d < 4; ++d) {
        SCOPED_TRACE(names[d]);
        EXPECT_EQ(vt.discard_origin[d]->name(), std::string(names[d]) + " Discards");
        EXPECT_EQ(vt.calls_origin[d]->name(), std::string(names[d]) + " Calls");
        EXPECT_EQ(vt.discard_origin[d]->parent(), &record);
        EXPECT_TRUE(vecNear(vt.discard_origin[d]->localPosition(), discard_at[d]));
        EXPECT_TRUE(vecNear(vt.calls_origin[d]->localPosition(), calls_at[d]));
        EXPECT_EQ(vt.discard_origin[d]->localEulerAngles().y, turns[d]);
        EXPECT_EQ(vt.calls_origin[d]->localEulerAngles().y, turns[d]);
    }
}

TEST_F(Table, RowsOfSixAndTheRiichiDiscardsRoom) {
    const DiscardDir south = DiscardDir::south;
    std::vector<MahjongTile*> row;
    for (const char* n : {"b1", "b2", "b3", "b4", "b5", "b6", "b7"}) {
        row.push_back(&tile(n, vt.discard_origin[1]));
        vt.discardTile(*row.back(), south);
    }
    // s = 2: a row starts at x 1 and steps by -1.0625; the next row is 1.375 further out.
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(vecNear(at(*row[i]), {1 - 1.0625f * static_cast<float>(i), 0, 1.375f}));
        EXPECT_EQ(row[i]->object->parent(), vt.discard_origin[1]);
        EXPECT_EQ(row[i]->facing, MahjongTile::FacingDir::up);
    }
    EXPECT_TRUE(vecNear(at(*row[6]), {1, 0, 2.75f}));
    EXPECT_EQ(row[6]->animation_controller->animation_queue.size(), 1u);  // its click
    EXPECT_EQ(vt.getNumTilesVisible(T("b7")), 1);
    EXPECT_EQ(totalCount(vt), 7);

    // A riichi on the 8th discard: it turns sideways a little further along, and the 9th
    // discard lies a further 0.375 down the row.
    MahjongTile& riichi = tile("c1", vt.discard_origin[1]);
    vt.discardTile(riichi, south);
    vt.riichiSpin(riichi, south);
    EXPECT_TRUE(vecNear(at(riichi), {1 - 1.0625f - 0.25f, 0, 2.75f}));
    EXPECT_TRUE(riichi.isSideways());
    MahjongTile& next = tile("c2", vt.discard_origin[1]);
    vt.discardTile(next, south);
    EXPECT_TRUE(vecNear(at(next), {1 - 2 * 1.0625f - 0.375f, 0, 2.75f}));
    EXPECT_FALSE(next.isSideways());
}

TEST_F(Table, JitterTwistsEachDiscardByAtMostThreeDegrees) {
    vt.jitter = true;
    bool any_twist = false;
    for (int i = 0; i < 12; ++i) {
        MahjongTile& t = tile("m3", vt.discard_origin[0]);
        vt.discardTile(t, DiscardDir::east);
        const float z = t.object->localEulerAngles().z;
        EXPECT_GE(z, -3.0f);
        EXPECT_LT(z, 3.0f);
        any_twist = any_twist || z != 0;
        EXPECT_FALSE(t.isSideways());
    }
    EXPECT_TRUE(any_twist);
}

TEST_F(Table, PonCountsTheStolenDiscardOnceAndAnAddedKanNotAtAll) {
    const DiscardDir west = DiscardDir::west, south = DiscardDir::south;
    MahjongTile& stolen = tile("c5", vt.discard_origin[2]);
    vt.discardTile(stolen, west);
    VisibleTiles::highlightTile(&stolen);
    vt.makeGhostCopy(stolen, west);
    stolen.laySideways(*vt.calls_origin[1]);

    MahjongTile& a = tile("c5", vt.calls_origin[1]);
    MahjongTile& b = tile("c5", vt.calls_origin[1]);
    Meld pon;
    pon.group = {&a, &b, &stolen};
    pon.meld_type = MeldType::triple;
    pon.open = true;
    vt.addMeldToCall(&pon, south, &stolen);
    EXPECT_EQ(vt.getNumTilesVisible(T("c5")), 3);
    EXPECT_EQ(totalCount(vt), 3);
    EXPECT_EQ(pon.group, (std::vector<MahjongTile*>{&b, &a, &stolen}));  // pon's pair swapped
    // West sits at south's right: the called tile goes down first, on the right.
    EXPECT_EQ(vt.calls[1], (std::vector<MahjongTile*>{&stolen, &b, &a}));
    EXPECT_TRUE(vecNear(at(stolen), {0.1665f, 0, 0.1665f}));
    EXPECT_TRUE(vecNear(at(b), {1.333f, 0, 0}));
    EXPECT_TRUE(vecNear(at(a), {2.333f, 0, 0}));
    EXPECT_TRUE(vecNear(vt.call_tile_offset[1], {3.333f, 0, 0}));
    EXPECT_TRUE(stolen.isSideways());
    EXPECT_FALSE(a.isSideways());
    for (const MahjongTile* t : pon.group) {
        EXPECT_EQ(t->facing, MahjongTile::FacingDir::up);
        EXPECT_EQ(t->object->parent(), vt.calls_origin[1]);
    }
    EXPECT_FALSE(stolen.object->getBehaviour<TileMaterial>()->emission);  // highlight gone

    // The ghost copy keeps the stolen tile's place in the discarder's row.
    ASSERT_EQ(vt.ghost_tiles.size(), 1u);
    engine::SceneObject& ghost = *vt.ghost_tiles[0];
    EXPECT_EQ(ghost.parent(), vt.discard_origin[2]);
    EXPECT_TRUE(vecNear(ghost.localPosition(), {1, 0, 1.375f}));
    EXPECT_FALSE(ghost.hasTag("tile"));
    EXPECT_EQ(ghost.getBehaviour<TileMaterial>()->alpha, 0.6f);
    turnFaceDown(ghost);
    vt.flipGhostTiles();
    EXPECT_EQ(ghost.localEulerAngles().x, kFaceUpAngle);

    // Added kan: the fourth copy goes onto the sideways tile, the counts stay.
    MahjongTile& fourth = tile("c5", vt.calls_origin[1]);
    pon.group.push_back(&fourth);
    pon.meld_type = MeldType::quad;
    vt.addMeldToCall(&pon, south);
    EXPECT_EQ(vt.getNumTilesVisible(T("c5")), 3);
    EXPECT_EQ(vt.calls[1].size(), 4u);
    EXPECT_TRUE(vecNear(at(fourth), {0.1665f, 0, 0.1665f - 1}));
    EXPECT_EQ(fourth.facing, MahjongTile::FacingDir::up);
}

TEST_F(Table, ChiLaysTheCalledTileOnTheLeftAndTheOthersRising) {
    MahjongTile& stolen = tile("m4");
    vt.discardTile(stolen, DiscardDir::north);
    stolen.laySideways(*vt.calls_origin[0]);
    MahjongTile& m5 = tile("m5");
    MahjongTile& m6 = tile("m6");
    Meld chi;
    chi.group = {&stolen, &m5, &m6};
    chi.meld_type = MeldType::straight;
    chi.open = true;
    vt.addMeldToCall(&chi, DiscardDir::east, &stolen);
    EXPECT_EQ(chi.group[0], &stolen);  // not a pon: no swap
    // Tiles go down from the caller's right: m6, m5, then the called m4 on its left.
    EXPECT_TRUE(vecNear(at(m6), {0, 0, 0}));
    EXPECT_TRUE(vecNear(at(m5), {1, 0, 0}));
    EXPECT_TRUE(vecNear(at(stolen), {2.1665f, 0, 0.1665f}));
    EXPECT_EQ(totalCount(vt), 3);
}

TEST_F(Table, ClosedKanHidesItsEndsAndLeavesTheCounts) {
    Meld kan;
    for (int i = 0; i < 4; ++i) kan.group.push_back(&tile("dr"));
    kan.meld_type = MeldType::quad;
    vt.addMeldToCall(&kan, DiscardDir::north);
    EXPECT_EQ(totalCount(vt), 0);
    const MahjongTile::FacingDir up = MahjongTile::FacingDir::up;
    const MahjongTile::FacingDir down = MahjongTile::FacingDir::down;
    const MahjongTile::FacingDir expected[4] = {down, up, up, down};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kan.group[i]->facing, expected[i]);
        EXPECT_TRUE(vecNear(at(*kan.group[i]), {static_cast<float>(i), 0, 0}));
    }
    EXPECT_TRUE(vecNear(vt.call_tile_offset[3], {4, 0, 0}));
}

// The called tile lies on the side of the seat it came from, as the caller sees its
// meld (left to right is the reverse of the placing order).
TEST_F(Table, TheCalledTileLiesTowardItsDiscarder) {
    struct Case {
        DiscardDir from;
        int tiles;         // 3 a pon, 4 an open kan
        size_t placed_at;  // the called tile's place in the placing order
    };
    const Case cases[] = {{DiscardDir::south, 3, 0}, {DiscardDir::west, 3, 1},
                          {DiscardDir::north, 3, 2}, {DiscardDir::south, 4, 0},
                          {DiscardDir::west, 4, 1},  {DiscardDir::north, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " " + std::to_string(c.tiles));
        vt.clearDiscardsAndCalls();
        MahjongTile& stolen = tile("c5", vt.discard_origin[static_cast<size_t>(c.from)]);
        vt.discardTile(stolen, c.from);
        stolen.laySideways(*vt.calls_origin[0]);
        Meld m;
        m.group = {&stolen};
        for (int i = 1; i < c.tiles; ++i) m.group.push_back(&tile("c5", vt.calls_origin[0]));
        m.meld_type = c.tiles == 3 ? MeldType::triple : MeldType::quad;
        m.open = true;
        vt.addMeldToCall(&m, DiscardDir::east, &stolen);
        ASSERT_EQ(vt.calls[0].size(), static_cast<size_t>(c.tiles));
        EXPECT_EQ(vt.calls[0][c.placed_at], &stolen);
    }
}

TEST_F(Table, AbsentAndBrokenMeldsPlaceNothing) {
    MahjongTile& discard = tile("b3");
    vt.discardTile(discard, DiscardDir::east);
    vt.addMeldToCall(nullptr, DiscardDir::south, &discard);
    Meld m;
    m.group = {&discard, nullptr, &tile("b3")};
    vt.addMeldToCall(&m, DiscardDir::south, nullptr);
    EXPECT_EQ(vt.getNumTilesVisible(T("b3")), 1);

    engine::LogCapture log;
    vt.addMeldToCall(&m, DiscardDir::south, &discard);
    EXPECT_TRUE(log.contains("this meld had null tiles in it"));
    EXPECT_TRUE(vt.calls[1].empty());
    Meld pair;
    pair.group = {&tile("b9"), &tile("b9")};
    vt.addMeldToCall(&pair, DiscardDir::south);
    EXPECT_TRUE(vt.calls[1].empty());
}

TEST_F(Table, DimmingGhostsEveryDiscardButTheOneOnOffer) {
    MahjongTile& a = tile("we");
    MahjongTile& b = tile("ws");
    MahjongTile& offered = tile("ww");
    vt.discardTile(a, DiscardDir::east);
    vt.discardTile(b, DiscardDir::west);
    vt.discardTile(offered, DiscardDir::north);
    vt.dimDiscards(&offered, VisibleTiles::kDimAlpha);
    EXPECT_TRUE(ghosted(a));
    EXPECT_TRUE(ghosted(b));
    EXPECT_FALSE(ghosted(offered));
    const TileMaterial& m = *a.object->getBehaviour<TileMaterial>();
    EXPECT_EQ(m.alpha, 0.6f);
    EXPECT_FALSE(m.depth_write);
    EXPECT_EQ(m.src_blend, TileMaterial::BlendFactor::src_alpha);
    vt.unDimDiscards();
    EXPECT_FALSE(ghosted(a));
    EXPECT_EQ(m.alpha, 1.0f);
    EXPECT_TRUE(m.depth_write);

    VisibleTiles::highlightTile(&b);
    EXPECT_EQ(b.object->getBehaviour<TileMaterial>()->emission_color, (Color8{0, 44, 255, 255}));
    VisibleTiles::unhighlightTile(&b);
    EXPECT_EQ(b.object->getBehaviour<TileMaterial>()->emission_color, (Color8{0, 0, 0, 255}));
    VisibleTiles::highlightTile(nullptr);
    VisibleTiles::unhighlightTile(nullptr);
}

TEST_F(Table, ClearingEmptiesRowsOffsetsCountsAndGhosts) {
    MahjongTile& stolen = tile("c7");
    vt.discardTile(stolen, DiscardDir::south);
    vt.makeGhostCopy(stolen, DiscardDir::south);
    vt.makeGhostCopy(stolen, DiscardDir::south);
    const engine::SceneObject* ghost = vt.ghost_tiles[1];
    Meld kan;
    for (int i = 0; i < 4; ++i) kan.group.push_back(&tile("b2"));
    vt.addMeldToCall(&kan, DiscardDir::east);
    vt.updateVisibleTileArray(T("b2"));

    vt.clearDiscardsAndCalls();
    EXPECT_EQ(totalCount(vt), 0);
    EXPECT_TRUE(vt.ghost_tiles.empty());
    EXPECT_FALSE(scene.contains(ghost));
    EXPECT_TRUE(scene.contains(stolen.object));  // the tiles themselves stay
    for (size_t d = 0; d < 4; ++d) {
        EXPECT_TRUE(vt.discards[d].empty());
        EXPECT_TRUE(vt.calls[d].empty());
        EXPECT_EQ(vt.tile_offset[d], (Vec3{}));
        EXPECT_EQ(vt.call_tile_offset[d], (Vec3{}));
    }
    vt.flipGhostTiles();  // nothing to flip
    MahjongTile& again = tile("c7");
    vt.discardTile(again, DiscardDir::south);
    EXPECT_TRUE(vecNear(at(again), {1, 0, 1.375f}));  // a new round's row starts afresh
}

}  // namespace
}  // namespace riichi
