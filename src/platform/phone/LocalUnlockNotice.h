#pragma once
#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIText;

// The local game services' word of an unlocked achievement: a small notice in a corner of the
// screen for a few seconds, over whatever is shown. It takes no input, so play goes on under it;
// unlocks that come together are shown one after another.
class LocalUnlockNotice : public Behaviour {
public:
    static inline Handle<LocalUnlockNotice> instance;

    Handle<GameObject> noticeScreen;
    Handle<UIText> noticeTitle;
    float noticeSeconds = 3.5f;  // real seconds each notice stays

    void Awake() override;
    void Update() override;

    bool NoticeShowing() const { return showing; }

    static void Describe(Registry<LocalUnlockNotice>& r);

private:
    void ShowNext(const char* achievementId);
    void Hide();

    bool showing = false;
    double shownAt = 0;
    size_t told = 0;  // unlocks of this run already shown
};
