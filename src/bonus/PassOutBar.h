#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Color32.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"

class Canvas;
class UIImage;

// The small panel that floats over Harvok while he lies passed out: the get-up fill, the
// death-countdown fill with its red warning glow, and the pop shown when he wakes. Its canvas is
// laid out in world space, so the panels stand where the bar's object does.
class PassOutBar : public Behaviour {
public:
    Handle<GameObject> _harvok;
    TemplateRef wakeUpEffect;
    Handle<UIImage> fill;
    Handle<UIImage> fill2;
    bool warningOn = false;

    static constexpr const char* ragdollName = "Bonus_Ragdoll(Clone)";

    void Start() override;
    void Update() override;

    void SetTimerUI(float score);
    void SetDeathTimer(float score);
    void WarningGlowDeathUI(bool _switch);
    void PassOutBarSucces();
    void DestroyPassOutBar();

    static void Describe(Registry<PassOutBar>& r);

private:
    float CalculatePercentage(float max, float current, bool reverse) const;
    void Follow();
    void ShowCanvas(bool shown);

    Sequence WaitCanvasActive();
    Sequence Fill2Glow();
    Sequence passOutSuccesDelay();

    bool ragActive = false;
    Handle<GameObject> _rag;
    Handle<Canvas> thisCanvas;
    float posY = 1.5f;
    bool warningTrigger = false;
    Color32 fill2Colour;  // the death fill's colour when the bar starts, to return to after a glow
};
