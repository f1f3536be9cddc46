/*
 * Runs an endless colour fade on a sprite. _switch picks the colour to fade to, _timer measures
 * how far the fade has come and _color holds the colour it began from; each finished fade hands
 * the colour then showing to the next one.
 */
#include "enemies/Shield.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr Color32 red{255, 0, 0, 255};
constexpr std::array<Color32, 6> cycle{red,
                                       Color32{255, 0, 255, 255},
                                       Color32{0, 0, 255, 255},
                                       Color32{0, 255, 255, 255},
                                       Color32{0, 255, 0, 255},
                                       Color32{255, 235, 4, 255}};

// Rounds to the nearest step: 0.5 gives 127.5 and so 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

Color32 ToColor32(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color Blend(Color32 from, Color32 to, float t) {
    Color a = from.ToColor();
    Color b = to.ToColor();
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

SpriteRenderer* Shield::Sprite() const { return Object().GetComponent<SpriteRenderer>(); }

void Shield::Start() {
    if (SpriteRenderer* sprite = Sprite()) _color = ToColor32(sprite->color);
}

void Shield::Update() { ColorChange(); }

void Shield::ColorChange() {
    // At 6 no entry is picked, so _newColor stays yellow and a fade from yellow to yellow makes
    // the pause.
    if (_switch >= 0 && _switch < static_cast<int>(cycle.size())) _newColor = cycle[static_cast<size_t>(_switch)];
    SpriteRenderer* sprite = Sprite();
    if (_timer > setTime) {
        _timer = 0;
        if (sprite) _color = ToColor32(sprite->color);
        // Past yellow the cycle starts again from red, after one fade's pause.
        if (_switch > 5) {
            _switch = 0;
            _newColor = red;
            return;
        }
        _switch += 1;
    } else {
        _timer += Time::DeltaTime();
    }
    // With setTime 0.2 and _timer 0.05 the blend stands at 0.25, so on the way from red to magenta
    // blue is at about 64 of 255. A setTime of 0 would divide by zero and gives the full new
    // colour instead.
    float t = setTime > 0 ? std::clamp(_timer / setTime, 0.0f, 1.0f) : 1.0f;
    if (sprite) sprite->color = Blend(_color, _newColor, t);
}

void Shield::Describe(Registry<Shield>& r) {
    r.Field("_color", &Shield::_color)
        .Field("_newColor", &Shield::_newColor)
        .Field("setTime", &Shield::setTime, {0, 60})
        .Field("_timer", &Shield::_timer, {0, 60})
        .Field("_switch", &Shield::_switch, {0, 6});
}
HARVOK_REGISTER(Shield);
