#include "engine/window/audio.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.hpp"

namespace engine {

namespace {
// Frames a mixing call fills. The browser runs SDL's mixing on the page's main thread
// (a script processor), where a slow frame delays it: a buffer of 4096 frames (93 ms at
// 44.1 kHz, the processor keeping one more queued) rides over a delay of up to about
// 186 ms, where 1024 frames ran dry after 46. The desktop mixes on its own thread.
#ifdef __EMSCRIPTEN__
constexpr int kMixFrames = 4096;
#else
constexpr int kMixFrames = 1024;
#endif
}  // namespace

// -20 dB gives 0.1 and -6 dB about 0.5; levels above 0 are capped at 1. The formula alone would
// leave 0.0001 at -80, so that end is cut to true silence.
float decibelsToGain(float db) {
    if (db <= -80) return 0;
    return std::pow(10.0f, std::min(db, 0.0f) / 20.0f);
}

Audio::~Audio() {
    if (!open_) return;
    // Channels stop before their chunks are freed, and chunks are freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : clips_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
}

bool Audio::open() {
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kMixFrames) != 0) {
        // No sound card: SDL does not fall back by itself. The dummy driver keeps the
        // mixer (and everything timed by it) working, silently.
        warnLog("no sound device (", Mix_GetError(), "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
            Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kMixFrames) != 0) {
            warnLog("no sound: ", Mix_GetError());
            return false;
        }
    }
    Mix_AllocateChannels(kSources);
    open_ = true;
    return true;
}

int Audio::load(const std::string& path) {
    if (!open_) return -1;
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c) {
        warnLog("sound not loaded: ", path, ": ", Mix_GetError());
        return -1;
    }
    clips_.push_back(c);
    return static_cast<int>(clips_.size()) - 1;
}

void Audio::play(int source, int clip, AudioGroup group, bool loop) {
    if (!open_ || source < 0 || source >= kSources || clip < 0 ||
        clip >= static_cast<int>(clips_.size()))
        return;
    source_group_[static_cast<size_t>(source)] = group;
    // Set before the clip starts, so its first samples already have the new group's level.
    applyVolume(source);
    Mix_PlayChannel(source, clips_[static_cast<size_t>(clip)], loop ? -1 : 0);
    playing_[static_cast<size_t>(source)] = clip;
}

void Audio::stop(int source) {
    if (!open_ || source < 0 || source >= kSources) return;
    Mix_HaltChannel(source);
    playing_[static_cast<size_t>(source)] = -1;
}

int Audio::playing(int source) const {
    // playing_ keeps its clip after an unlooped one runs out, so the mixer is asked first.
    if (!open_ || source < 0 || source >= kSources || !Mix_Playing(source)) return -1;
    return playing_[static_cast<size_t>(source)];
}

void Audio::setLevel(AudioGroup group, float db) {
    group_db_[static_cast<size_t>(group)] = std::clamp(db, -80.0f, 0.0f);
    for (int s = 0; s < kSources; ++s) applyVolume(s);
}

void Audio::setMasterLevel(float db) {
    master_db_ = std::clamp(db, -80.0f, 0.0f);
    for (int s = 0; s < kSources; ++s) applyVolume(s);
}

void Audio::applyVolume(int source) {
    if (!open_) return;
    const float g =
        decibelsToGain(master_db_) *
        decibelsToGain(group_db_[static_cast<size_t>(source_group_[static_cast<size_t>(source)])]);
    // Mixer volume runs 0 to 128: -6 dB master with a -20 dB group gives 0.05, so 6.
    Mix_Volume(source, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
}

}  // namespace engine
