#pragma once
#include <cstdint>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIButton;
class UIText;

// The test interstitial of the local advertising, over every scene: it pauses the game and its
// sound while it shows and can be closed after a few real seconds.
class LocalAdScreen : public Behaviour {
public:
    static inline Handle<LocalAdScreen> instance;

    Handle<GameObject> adScreen;
    Handle<UIText> adCountdown;
    Handle<UIButton> adClose;
    float adSeconds = 3;  // real seconds before the ad may be closed

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The close button and the back key; they do nothing before adSeconds of real time have passed.
    void CloseAd();

    bool AdShowing() const { return adShowing; }
    bool AdCanClose() const;
    // Showing, or closed by this frame's back key: the screens below leave the key alone.
    bool HoldsBackKey() const;

    static void Describe(Registry<LocalAdScreen>& r);

private:
    void ShowAd();
    void UpdateAdCountdown();
    void EndAd();

    bool adShowing = false;
    double adShownAt = 0;
    bool pausedBefore = false;
    bool soundPausedBefore = false;
    int adScene = -1;
    std::optional<uint64_t> backKeyFrame;
};
