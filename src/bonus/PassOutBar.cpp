/*
 * Keeps a world-space panel over Harvok while a ragdoll hangs under him, and draws the two timers
 * on it. Update does no more than run Follow, which looks for the ragdoll child each frame and so
 * notices by itself when he falls and when he is up again. The fills and the warning glow are set
 * from outside through the public methods. Slower effects run as sequences beside Update and share
 * warningOn and the canvas with it.
 */
#include "bonus/PassOutBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Color32.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

namespace {
// Clamping comes before scaling, since a component above 1 would not fit a byte. Rounding sends
// 0.5 to 128, and 1.2 ends at 255.
uint8_t ToByte(float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); }
Color32 ToColor32(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Fill amounts run from 0 to 1, whatever the count says.
void SetFill(const Handle<UIImage>& image, float amount) {
    if (auto* i = image.Get()) i->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}
}  // namespace

void PassOutBar::Start() {
    thisCanvas = Object().GetComponent<Canvas>();
    ShowCanvas(false);
    // Taken once, before a glow has painted the image, so that Fill2Glow has a true colour to go
    // back to.
    if (auto* image = fill2.Get()) fill2Colour = ToColor32(image->color);
}

void PassOutBar::Update() { Follow(); }

void PassOutBar::ShowCanvas(bool shown) {
    if (auto* canvas = thisCanvas.Get()) canvas->SetEnabled(shown);
}

void PassOutBar::Follow() {
    GameObject* harvok = _harvok.Get();
    if (!harvok) return;
    GameObject* rag = harvok->FindChild(ragdollName);
    if (!rag) {
        Object().SetPosition({harvok->Position().x, posY});
        // ragActive marks the change between standing and lying, so the canvas is hidden once on
        // getting up and not every frame.
        if (ragActive) {
            ShowCanvas(false);
            ragActive = false;
        }
    } else {
        if (!ragActive) {
            _rag = rag;
            StartSequence(WaitCanvasActive());
            ragActive = true;
        }
        // The panel goes by the torso piece, which physics can carry away from Harvok's own
        // position; without that piece it falls back to his x. Its height stays at posY either
        // way.
        GameObject* torso = _rag ? _rag->FindChild("torso_ragdoll_Player") : nullptr;
        float x = torso ? torso->Position().x : harvok->Position().x;
        Object().SetPosition({x, posY});
    }
}

Sequence PassOutBar::WaitCanvasActive() {
    co_await Wait(1.5f);
    ShowCanvas(true);
}

// The result is in percent, and max must not be zero. With max 30 and current 7.5 it gives 25, or
// 75 when reversed.
float PassOutBar::CalculatePercentage(float max, float current, bool reverse) const {
    return reverse ? (max - current) / max * 100 : current / max * 100;
}

// Reversed, because the score counts down: 30 left shows an empty bar and 0 a full one.
void PassOutBar::SetTimerUI(float score) { SetFill(fill, CalculatePercentage(30, score, true) / 100); }

// Not reversed: the bar drains as the score falls. Scores above 10 are clamped, so 15 still shows
// a full bar and 4 shows 0.4.
void PassOutBar::SetDeathTimer(float score) { SetFill(fill2, CalculatePercentage(10, score, false) / 100); }

void PassOutBar::WarningGlowDeathUI(bool _switch) {
    // warningTrigger lets repeated calls with true start a single glow. Switching off clears it,
    // so the next warning can start another.
    if (_switch && !warningTrigger) {
        warningOn = true;
        warningTrigger = true;
        StartSequence(Fill2Glow());
    }
    if (!_switch) {
        warningOn = false;
        warningTrigger = false;
    }
}

Sequence PassOutBar::Fill2Glow() {
    auto colour = [this](Color32 c) {
        if (auto* image = fill2.Get()) image->color = c.ToColor();
    };
    // The fill's own colour, not whatever it shows now: a second glow started while the first
    // shows red would otherwise keep the fill red for good.
    Color32 oldColor = fill2Colour;
    Color32 newColor{255, oldColor.g, 7, 255};
    // The flag is read at the top of each cycle, so a glow switched off finishes its cycle.
    while (warningOn) {
        colour(newColor);
        co_await Wait(1);
        colour(oldColor);
        co_await Wait(0.75f);
    }
    // Matters only when the loop never ran, as a finished cycle already ends on this colour.
    colour(oldColor);
}

void PassOutBar::PassOutBarSucces() { StartSequence(passOutSuccesDelay()); }

// The effect is held by handle across the wait and tested afterwards, in case it has gone by then.
Sequence PassOutBar::passOutSuccesDelay() {
    co_await Wait(0.03f);
    Handle<GameObject> effect = GetEngine().Instantiate(wakeUpEffect, Object().Position());
    co_await Wait(1);
    if (effect) Destroy(effect.Get());
}

void PassOutBar::DestroyPassOutBar() { Destroy(&Object()); }

void PassOutBar::Describe(Registry<PassOutBar>& r) {
    // fill2Colour is not listed here; Start reads it from the image instead.
    r.Field("_harvok", &PassOutBar::_harvok)
        .Field("wakeUpEffect", &PassOutBar::wakeUpEffect)
        .Field("ragActive", &PassOutBar::ragActive)
        .Field("_rag", &PassOutBar::_rag)
        .Field("thisCanvas", &PassOutBar::thisCanvas)
        .Field("fill", &PassOutBar::fill)
        .Field("fill2", &PassOutBar::fill2)
        .Field("posY", &PassOutBar::posY, {-100, 100})
        .Field("warningOn", &PassOutBar::warningOn)
        .Field("warningTrigger", &PassOutBar::warningTrigger)
        .Method("SetTimerUI", &PassOutBar::SetTimerUI)
        .Method("SetDeathTimer", &PassOutBar::SetDeathTimer)
        .Method("WarningGlowDeathUI", &PassOutBar::WarningGlowDeathUI)
        .Method("PassOutBarSucces", &PassOutBar::PassOutBarSucces)
        .Method("DestroyPassOutBar", &PassOutBar::DestroyPassOutBar);
}
HARVOK_REGISTER(PassOutBar);
