// The main scene's hooks into the renderer: each tile's face in the atlas, the table
// logic's materials as the renderer's looks, and the faces drawn again when the
// options switch the English marks.
#include "app/game/main_scene.hpp"

#include "app/game/pictures.hpp"
#include "app/game/table_view.hpp"
#include "engine/window/gl_renderer.hpp"
#include "menus/persistent_data.hpp"
#include "table/tile_controller.hpp"

namespace riichi {

void MainScene::hookRenderer() {
    // The faces are drawn once at start-up into an atlas; each tile object keeps its face
    // for the table's life, so it is looked up once, not per frame.
    drawFaces(p_.pd.ENGLISH_TILES);
    p_.renderer.face_of = [this](const engine::SceneObject& tile, float uv[4]) {
        const auto it = face_uv_.find(&tile);
        if (it != face_uv_.end()) return toRendererUv(it->second, uv);
        const auto replayed = replay_face_uv_.find(&tile);
        return replayed != replay_face_uv_.end() && toRendererUv(replayed->second, uv);
    };
    hookTileLooks(p_.renderer);
}

void MainScene::drawFaces(bool english) {
    faces_english_ = english;
    faces_ = makeTileFaceAtlas(72, english);
    p_.renderer.setFaceAtlas(faces_.image.rgba.data(), faces_.image.width, faces_.image.height);
    // The driver holds the pixels now; only the layout is read from here on.
    std::vector<uint8_t>().swap(faces_.image.rgba);
    updateFaceUvs();
}

void MainScene::updateFaceUvs() {
    // A tile's face follows its data: a red five under the rules that have them.
    face_uv_.clear();
    for (const MahjongTile* t : table_->all_tiles)
        if (t->object) face_uv_[t->object] = faces_.uvRect(t->toData());
}

void MainScene::redrawFacesIfSwitched() {
    // The options may switch the English marks: the faces are drawn again.
    if (table_->settings().ENGLISH_TILES != faces_english_) {
        drawFaces(table_->settings().ENGLISH_TILES);
        registerTilePictures(p_.ui_pass, faces_english_);
    }
}

}  // namespace riichi
