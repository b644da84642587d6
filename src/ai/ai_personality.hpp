#pragma once
// The weights of a computer seat's hand evaluation, their random perturbation and
// their text form. Every seat starts from the same base values with its own
// perturbation; self-training gives every seat a perturbed copy of the best one.

#include <cstdint>
#include <string>

#include "engine/random.hpp"

namespace riichi {

struct AIPersonality {
    bool kokushi_seeker = false;  // value a hand by its orphans and refuse optional calls
    float love_of_pairs = 15.29342f;
    float love_of_melds = 65.15829f;
    float honor_love = 4.337991f;
    float honor_hate = 4.429007f;
    float wind_hate = 0.7909055f;
    float flat_open_aversion = 1;
    float aversion_to_open = 1.386863f;
    float aversion_to_open_no_yaku = 0.01f;
    float sacred_discard_hate = 12.18957f;
    float willingness_to_let_go = 18.66077f;
    float partial_meld_love = 9.821546f;
    float other_interpretation_value = 0.7548798f;  // carried and logged; nothing reads it
    float dora_call_love = 21.38503f;
    float dora_love = 6.989325f;
    float reliance_on_the_odds = 0.7769719f;
    float chiitoitsu_weight = 0.6167672f;
    float melds_weight = 9.749225f;
    int32_t chiitoitsu_threshold = 6;
    float mutation_rate = 0.2f;       // chance per value of a perturbation
    float mutation_intensity = 2.0f;  // scale of a perturbation

    /// The base values, not perturbed.
    static AIPersonality base() { return AIPersonality(); }
    /// Base values, then perturbed with `random`.
    static AIPersonality make(engine::Random& random);
    /// Base values, then the weights of `in` (not kokushi_seeker, mutation_rate or
    /// mutation_intensity), then perturbed with `random`.
    static AIPersonality copyOf(const AIPersonality& in, engine::Random& random);

    void randomize(engine::Random& random);
    /// True when a uniform draw in [0, 1] is below `success_odds`.
    static bool randBool(float success_odds, engine::Random& random);
    /// One "name: value" line per weight, then an empty line.
    std::string getString() const;
};

}  // namespace riichi
