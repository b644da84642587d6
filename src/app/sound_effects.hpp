#pragma once
// The table's sounds in the game: tile clicks and the wall rattle on one source,
// the call voices on another (so a voice never cuts a click), an ambient loop on a
// third. Each sound picks uniformly among its recorded variants.

#include <string>
#include <vector>

#include "engine/random.hpp"
#include "engine/window/audio.hpp"
#include "table/table_services.hpp"

namespace riichi {

class SoundEffectController final : public TableSounds {
  public:
    /// Loads the clips from `folder` (assets/sounds); a missing clip is logged and
    /// that sound stays quiet.
    SoundEffectController(engine::Audio& audio, const std::string& folder, engine::Random& random);

    void play_random_quick_click() override;
    void play_random_heavy_click() override;
    void start_rattle() override;
    void end_rattle() override;
    void play_random_kan() override { voice(kan_); }
    void play_random_pon() override { voice(pon_); }
    void play_random_chi() override { voice(chi_); }
    void play_random_riichi() override { voice(riichi_); }
    void playRandomRon() override { voice(ron_); }
    void playRandomTsumo() override { voice(tsumo_); }
    void startAmbient();

    static constexpr int kTileSource = 0, kSpeechSource = 1, kAmbientSource = 2;

  private:
    std::vector<int> loadSet(const std::string& stem, int count);
    int pick(const std::vector<int>& clips);
    void voice(const std::vector<int>& clips);

    engine::Audio& audio_;
    std::string folder_;
    engine::Random& random_;
    std::vector<int> light_tile_clacks_, heavy_tile_clacks_;
    int rattle_ = -1, ambient_ = -1;
    std::vector<int> kan_, pon_, chi_, ron_, tsumo_, riichi_;
};

}  // namespace riichi
