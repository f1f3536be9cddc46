#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIImage;

// The intro: a black fade, the logo, two pictures with a slow zoom, a lightning flash, then the
// main menu. Any key or touch skips it from half a second on.
class CutsceneManager : public Behaviour {
public:
    std::vector<Handle<GameObject>> csImages;
    Handle<GameObject> _bliksem1;
    Handle<GameObject> _bliksem2;
    Handle<GameObject> _flash;
    Handle<GameObject> ripLogo;

    void Awake() override;
    void Start() override;
    void Update() override;
    void GoToStart();

    static void Describe(Registry<CutsceneManager>& r);

private:
    Sequence csTimeLine();
    Sequence WaitSkip();
    Sequence Flash();
    Sequence Fader(bool fadeOut);
    Sequence Zoom(float time, Handle<GameObject> img);

    Handle<UIImage> faderBlack;
    Color logoColor;
    bool skipIntro = false;
    bool leaving = false;
};
