#pragma once
// Sound through SDL2_mixer: clips loaded by path, played on named sources, with the
// four level groups of the options ("Master", "Ambient", "SoundEffects",
// "SpeechEffects") set in decibels (0 is full level, -80 silent). Without a sound
// device everything still works and nothing is heard.

#include <array>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

enum class AudioGroup : int { ambient = 0, sound_effects = 1, speech_effects = 2 };

class Audio {
  public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// Opens the mixer (the audio subsystem must be up); false (logged) leaves it silent.
    bool open();
    bool isOpen() const { return open_; }
    /// Loads a clip; answers its handle, or -1 (logged) when it cannot be read.
    int load(const std::string& path);
    /// Plays a clip on a source (a source plays one clip at a time; a new one cuts the
    /// old). `loop` repeats it until stopped.
    void play(int source, int clip, AudioGroup group, bool loop = false);
    void stop(int source);
    /// The clip a source is playing, or -1.
    int playing(int source) const;
    /// A group's level in decibels (Master is its own call); clamped to -80 .. 0.
    void setLevel(AudioGroup group, float db);
    void setMasterLevel(float db);

    static constexpr int kSources = 4;

  private:
    void applyVolume(int source);

    bool open_ = false;
    std::vector<Mix_Chunk*> clips_;
    std::array<int, kSources> playing_{-1, -1, -1, -1};
    std::array<AudioGroup, kSources> source_group_{};
    std::array<float, 3> group_db_{0, 0, 0};
    float master_db_ = 0;
};

/// 0 dB is 1, -80 dB and below is silence.
float decibelsToGain(float db);

}  // namespace engine
