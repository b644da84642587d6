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

// One token of a row and the rectangle its picture takes, from the row's upper-left
// corner with y growing upward (so the row spans y -size .. 0).
struct PlacedToken {
    std::string_view token;
    std::string_view short_name;  // empty for a lone marker
    bool sideways = false;
    float x = 0, y = 0, w = 0, h = 0;
};

template <class Visit>
void placeTokens(std::string_view str, float size, Visit visit) {
    const float w = SpriteHand::uprightWidth(size);
    float x = 0;
    size_t start = 0;
    while (start <= str.size()) {
        size_t end = str.find(' ', start);
        if (end == std::string_view::npos) end = str.size();
        PlacedToken t;
        t.token = str.substr(start, end - start);
        start = end + 1;
        if (t.token.empty()) continue;  // doubled or trailing blanks
        const bool winning = t.token.front() == '*';
        t.sideways = t.token.front() == '_';
        t.short_name = t.sideways || winning ? t.token.substr(1) : t.token;
        if (t.short_name.empty()) {
            visit(t);
            continue;
        }
        if (t.sideways) {
            // Lying at the bottom of the row: size wide, w tall, the picture turned.
            t.x = x, t.y = -size + w, t.w = size, t.h = w;
            x += size;
        } else if (winning) {
            // Set apart by a gap of size - w; the pen does not move on.
            t.x = x + size - w, t.y = 0, t.w = w, t.h = size;
        } else {
            t.x = x, t.y = 0, t.w = w, t.h = size;
            x += w;
        }
        visit(t);
    }
}

}  // namespace

SpriteHand::SpriteHand(std::string name, std::string_view str, float size, bool add_animator)
    : UiNode(std::move(name)), size_(size) {
    // The caller positions the row by its upper-left corner inside the parent.
    setAnchors({0, 0}, {0, 0});
    setPivot(kTopLeft);
    setSizeDelta({200, size});
    loadSprites();

    placeTokens(str, size, [&](const PlacedToken& t) {
        if (t.short_name.empty()) {
            engine::debugLog("SpriteHand: lone marker \"", t.token, "\" is not a tile, skipped");
            return;
        }
        Image& picture =
            add<Image>(std::string(t.token), tile_sprites[stringToIndex(t.short_name)]);
        // Placement is from the row's upper-left corner, y growing upward.
        RectPlacement p;
        p.anchor_min = kTopLeft;
        p.anchor_max = kTopLeft;
        p.pivot = kTopLeft;
        p.anchored_position = {t.x, t.y};
        p.size_delta = {t.w, t.h};
        if (t.sideways) {
            engine::debugLog("sideways tiles called");
            picture.setQuarterTurns(1);
        }
        row_width_ = std::max(row_width_, t.x + t.w);
        picture.setPlacement(p);
        if (add_animator) {
            pop_ins_.push_back({&picture, p, kPopInStagger * static_cast<float>(pictures_.size())});
            applyPopIn(pop_ins_.back());
        }
        pictures_.push_back(&picture);
    });
}

float SpriteHand::rowWidthFor(std::string_view str, float size) {
    float width = 0;
    placeTokens(str, size, [&](const PlacedToken& t) {
        if (!t.short_name.empty()) width = std::max(width, t.x + t.w);
    });
    return width;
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
    // The red fives' pictures follow the 34, in the sheet's suit order.
    if (second == '0' && (s[0] == 'b' || s[0] == 'm' || s[0] == 'c'))
        return 34 + (base == 0 ? 0 : base == 9 ? 1 : 2);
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
