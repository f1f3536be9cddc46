/*
 * Plays the intro as several sequences running side by side and then loads scene 1. Awake collects
 * the pictures and the fader, Start hides the logo and launches the timeline and the skip timer,
 * and the timeline starts the fade, zoom and flash at their moments. The timeline's end and a skip
 * both leave through GoToStart, where the leaving flag lets only the first of them load the scene.
 */
#include "frontend/CutsceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/SetActive.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "services/AudioManager.h"

namespace {
UIImage* ImageOf(const Handle<GameObject>& object) { return object ? object->GetComponent<UIImage>() : nullptr; }
// The lightning pictures may be UI images or world sprites; either way the picture is switched.
void ShowImage(const Handle<GameObject>& object, bool on) {
    if (!object) return;
    if (UIImage* image = object->GetComponent<UIImage>()) image->SetEnabled(on);
    if (SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>()) sprite->SetEnabled(on);
}
void Play(const char* name) {
    if (auto* a = AudioManager::instance.Get()) a->PlaySound(name);
}
void Stop(const char* name) {
    if (auto* a = AudioManager::instance.Get()) a->StopSound(name);
}
}  // namespace

void CutsceneManager::Awake() {
    // The list is rebuilt from the children of CutScenes, so their order decides the show: the
    // first child is picture 0, the second is picture 1.
    csImages.clear();
    if (GameObject* cutScenes = Object().FindChild("CutScenes"))
        for (GameObject* child : cutScenes->Children()) csImages.emplace_back(child);
    if (GameObject* fader = Object().FindChild("Canvas/FaderBlack")) faderBlack = fader->GetComponent<UIImage>();
}

void CutsceneManager::Start() {
    if (!csImages.empty()) SetActive(csImages[0], true);
    // The timeline waits before it touches logoColor, which gives Start time to save the logo's
    // colour below.
    StartSequence(csTimeLine());
    StartSequence(WaitSkip());
    if (UIImage* logo = ImageOf(ripLogo)) {
        logoColor = logo->color;
        logoColor.a = 0;
        logo->color = logoColor;
    }
}

void CutsceneManager::Update() {
    if (skipIntro && (Input::AnyKey() || Input::PointerHeld())) GoToStart();
}

void CutsceneManager::GoToStart() {
    if (leaving) return;  // one load, however many frames the key stays down
    leaving = true;
    if (auto* a = AudioManager::instance.Get()) a->StopAllSound();
    GetEngine().LoadScene(1);
}

Sequence CutsceneManager::csTimeLine() {
    // The waits add up to 0.05 + 0.5 + 1.5 + 2 + 2, about 6 seconds for an intro that is not
    // skipped.
    co_await Wait(0.05f);
    StartSequence(Fader(true));
    co_await Wait(0.5f);
    // Start kept the logo's own colour with alpha 0, so restoring alpha alone brings it back in
    // the right tint.
    logoColor.a = 1;
    if (UIImage* logo = ImageOf(ripLogo)) logo->color = logoColor;
    Play("PlayerScore");
    co_await Wait(1.5f);
    if (csImages.size() >= 2) {
        SetActive(csImages[0], false);
        SetActive(csImages[1], true);
        StartSequence(Zoom(10, csImages[1]));
    }
    Play("LetsGetIt");
    co_await Wait(2);
    Stop("LetsGetIt");
    if (ripLogo) Destroy(ripLogo.Get());
    // Flash needs 0.5 + 0.3 + 0.5 + 0.5 = 1.8 seconds and so fits into the 2-second wait below.
    StartSequence(Flash());
    if (csImages.size() >= 2) SetActive(csImages[1], false);
    Play("PlayerHit");
    co_await Wait(2);
    // Zoom is still running here: its counter climbs at half speed, so a time of 10 lasts about 20
    // seconds.
    StopAllSequences();
    GoToStart();
}

Sequence CutsceneManager::WaitSkip() {
    co_await Wait(0.5f);
    skipIntro = true;
}

Sequence CutsceneManager::Flash() {
    ShowImage(_bliksem2, true);
    co_await Wait(0.5f);
    ShowImage(_bliksem2, false);
    ShowImage(_flash, true);
    co_await Wait(0.3f);
    ShowImage(_flash, false);
    ShowImage(_bliksem1, true);
    co_await Wait(0.5f);
    ShowImage(_flash, true);
    ShowImage(_bliksem1, false);
    co_await Wait(0.5f);
    ShowImage(_flash, false);
}

Sequence CutsceneManager::Fader(bool fadeOut) {
    // One step a frame, not a second: about 100 frames from one end to the other.
    float alpha = fadeOut ? 1.0f : 0.0f;
    auto apply = [this](float a) {
        if (UIImage* image = faderBlack.Get()) image->color.a = a;
    };
    apply(alpha);
    for (;;) {
        co_await NextFrame();
        alpha += fadeOut ? -0.01f : 0.01f;
        // The step that would leave 0..1 ends the fade without being applied, so the image never
        // gets an alpha out of range.
        if (alpha < 0 || alpha > 1) co_return;
        apply(alpha);
    }
}

Sequence CutsceneManager::Zoom(float time, Handle<GameObject> img) {
    co_await EndOfFrame();
    float i = 0;
    while (i <= time) {
        // The growth is added per frame and itself rises with i: nothing at first, then 0.0002 a
        // frame once i reaches 1, after about 2 seconds. The handle is read anew each frame in
        // case the picture is gone.
        if (GameObject* object = img.Get()) object->localScale += Vec2{i / 5000, i / 5000};
        co_await NextFrame();
        i += Time::DeltaTime() / 2;
    }
}

void CutsceneManager::Describe(Registry<CutsceneManager>& r) {
    r.Field("csImages", &CutsceneManager::csImages)
        .Field("faderBlack", &CutsceneManager::faderBlack)
        .Field("_bliksem1", &CutsceneManager::_bliksem1)
        .Field("_bliksem2", &CutsceneManager::_bliksem2)
        .Field("_flash", &CutsceneManager::_flash)
        .Field("ripLogo", &CutsceneManager::ripLogo)
        .Field("logoColor", &CutsceneManager::logoColor)
        .Field("skipIntro", &CutsceneManager::skipIntro)
        .Method("GoToStart", &CutsceneManager::GoToStart);
}
HARVOK_REGISTER(CutsceneManager);
