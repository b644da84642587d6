#include "app/sound_effects.hpp"

namespace riichi {

SoundEffectController::SoundEffectController(engine::Audio& audio, const std::string& folder,
                                             engine::Random& random)
    : audio_(audio), folder_(folder), random_(random) {
    light_tile_clacks_ = loadSet("light_click_", 6);
    heavy_tile_clacks_ = loadSet("heavy_click_", 4);
    rattle_ = audio_.load(folder_ + "/wall_rattle.ogg");
    ambient_ = audio_.load(folder_ + "/ambient_loop.ogg");
    kan_ = loadSet("voice_kan_", 2);
    pon_ = loadSet("voice_pon_", 2);
    chi_ = loadSet("voice_chi_", 2);
    riichi_ = loadSet("voice_riichi_", 2);
    ron_ = loadSet("voice_ron_", 2);
    tsumo_ = loadSet("voice_tsumo_", 2);
}

std::vector<int> SoundEffectController::loadSet(const std::string& stem, int count) {
    std::vector<int> clips;
    if (!audio_.isOpen()) return clips;
    for (int i = 1; i <= count; ++i) {
        const int c = audio_.load(folder_ + "/" + stem + std::to_string(i) + ".ogg");
        if (c >= 0) clips.push_back(c);
    }
    return clips;
}

int SoundEffectController::pick(const std::vector<int>& clips) {
    if (clips.empty()) return -1;
    return clips[static_cast<size_t>(random_.range(0, static_cast<int32_t>(clips.size())))];
}

void SoundEffectController::voice(const std::vector<int>& clips) {
    const int c = pick(clips);
    if (c >= 0) audio_.play(kSpeechSource, c, engine::AudioGroup::speech_effects);
}

void SoundEffectController::play_random_quick_click() {
    const int c = pick(light_tile_clacks_);
    if (c >= 0) audio_.play(kTileSource, c, engine::AudioGroup::sound_effects);
}

void SoundEffectController::play_random_heavy_click() {
    const int c = pick(heavy_tile_clacks_);
    if (c >= 0) audio_.play(kTileSource, c, engine::AudioGroup::sound_effects);
}

void SoundEffectController::start_rattle() {
    if (rattle_ >= 0) audio_.play(kTileSource, rattle_, engine::AudioGroup::sound_effects, true);
}

void SoundEffectController::end_rattle() {
    // Only the rattle is stopped; a click playing meanwhile runs out.
    if (rattle_ >= 0 && audio_.playing(kTileSource) == rattle_) audio_.stop(kTileSource);
}

void SoundEffectController::startAmbient() {
    if (ambient_ >= 0) audio_.play(kAmbientSource, ambient_, engine::AudioGroup::ambient, true);
}

}  // namespace riichi
