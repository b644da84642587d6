#include "presentation/sprite_hand.hpp"

#include <algorithm>

#include "engine/log.hpp"

namespace riichi {

using engine::ui::Image;
using engine::ui::RectPlacement;
using engine::ui::Vec2;

namespace {

constexpr Vec2 kTopLeft{0, 1};

// Ease-out with a slight overshoot, so a picture swells past its size and settles.
float popScale(float t) {
    constexpr float kOvershoot = 1.7f;
    const float u = t - 1.0f;
    const float eased = 1.0f + u * u * ((kOvershoot + 1.0f) * u + kOvershoot);
    return 0.5f + 0.5f * eased;
}

}  // namespace

SpriteHand::SpriteHand(std::string name, std::string_view str, float size, bool add_animator)
    : UiNode(std::move(name)), size_(size) {
    // The caller positions the row by its upper-left corner inside the parent.
    setAnchors({0, 0}, {0, 0});
    setPivot(kTopLeft);
    setSizeDelta({200, size});
    loadSprites();

    const float w = uprightWidth(size);
    float x = 0;
    size_t start = 0;
    while (start <= str.size()) {
        size_t end = str.find(' ', start);
        if (end == std::string_view::npos) end = str.size();
        const std::string_view token = str.substr(start, end - start);
        start = end + 1;
        if (token.empty()) continue;  // doubled or trailing blanks
        const bool sideways = token.front() == '_';
        const bool winning = token.front() == '*';
        const std::string_view short_name = sideways || winning ? token.substr(1) : token;
        if (short_name.empty()) {
            engine::debugLog("SpriteHand: lone marker \"", token, "\" is not a tile, skipped");
            continue;
        }

        Image& picture = add<Image>(std::string(token), tile_sprites[stringToIndex(short_name)]);
        // Placement is from the row's upper-left corner, y growing upward.
        RectPlacement p;
        p.anchor_min = kTopLeft;
        p.anchor_max = kTopLeft;
        p.pivot = kTopLeft;
        if (sideways) {
            // Lying at the bottom of the row: size wide, w tall, the picture turned.
            engine::debugLog("sideways tiles called");
            picture.setQuarterTurns(1);
            p.anchored_position = {x, -size + w};
            p.size_delta = {size, w};
            x += size;
            row_width_ = std::max(row_width_, x);
        } else if (winning) {
            // Set apart by a gap of size - w; the pen does not move on.
            p.anchored_position = {x + size - w, 0};
            p.size_delta = {w, size};
            row_width_ = std::max(row_width_, x + size);
        } else {
            p.anchored_position = {x, 0};
            p.size_delta = {w, size};
            x += w;
            row_width_ = std::max(row_width_, x);
        }
        picture.setPlacement(p);
        if (add_animator) {
            pop_ins_.push_back({&picture, p, kPopInStagger * static_cast<float>(pictures_.size())});
            applyPopIn(pop_ins_.back());
        }
        pictures_.push_back(&picture);
    }
}

void SpriteHand::loadSprites() {
    for (int i = 0; i < kSpriteSheetCount; ++i)
        tile_sprites[static_cast<size_t>(i)] = "sprites/2dtiles/" + std::to_string(i);
}

int SpriteHand::stringToIndex(std::string_view s) {
    if (s.size() != 2) return 0;
    int base = 0;
    switch (s[0]) {
        case 'b':
            base = 0;
            break;
        case 'm':
            base = 9;
            break;
        case 'c':
            base = 18;
            break;
        case 'd':
            base = 27;
            break;
        case 'w':
            base = 30;
            break;
        default:
            base = 0;
            break;
    }
    const char second = s[1];
    if (second >= '1' && second <= '9') return base + (second - '1');
    switch (second) {
        case 's':
            return base + 1;
        case 'r':
            return base + 2;
        case 'n':
            return base + 3;
        // White dragon sits between green and red; west after south.
        case 'w':
            return s[0] == 'd' ? base + 1 : base + 2;
        default:
            return base;  // "e", "g" and anything unknown
    }
}

void SpriteHand::applyPopIn(const PopIn& pop) const {
    const float t = std::clamp((elapsed_ - pop.delay) / kPopInSeconds, 0.0f, 1.0f);
    const float s = t <= 0 ? 0.5f : popScale(t);
    // Grow about the picture's centre: the pivot is its upper-left corner.
    RectPlacement p = pop.rest;
    const Vec2 full = pop.rest.size_delta;
    p.size_delta = {full.x * s, full.y * s};
    p.anchored_position = {pop.rest.anchored_position.x + full.x * (1 - s) / 2,
                           pop.rest.anchored_position.y - full.y * (1 - s) / 2};
    if (t >= 1) p = pop.rest;
    pop.picture->setPlacement(p);
    pop.picture->setTint(pop.picture->tint().withAlpha(t));
}

void SpriteHand::animate(float dt) {
    if (!animating()) return;
    elapsed_ += std::max(dt, 0.0f);
    for (const PopIn& pop : pop_ins_) applyPopIn(pop);
    if (!animating()) pop_ins_.clear();
}

bool SpriteHand::animating() const {
    return !pop_ins_.empty() && elapsed_ < pop_ins_.back().delay + kPopInSeconds;
}

}  // namespace riichi
