#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

class UIPicture;
class UIText;

// The panel of the local share sheet, over every scene: the shared picture with its subject, its
// text, what became of the share and where the picture was written, until the player closes it.
class LocalSharePanel : public Behaviour {
public:
    static inline Handle<LocalSharePanel> instance;

    Handle<GameObject> shareScreen;
    Handle<UIPicture> sharePicture;
    Handle<UIText> shareSubject;
    Handle<UIText> shareText;
    Handle<UIText> shareOutcome;
    Handle<UIText> sharePath;

    void Awake() override;
    void Update() override;

    // The CLOSE button and the back key.
    void CloseShare();

    bool ShareShowing() const { return shareShowing; }
    // Showing, or closed by this frame's back key: the screens below leave the key alone.
    bool HoldsBackKey() const;

    static void Describe(Registry<LocalSharePanel>& r);

private:
    void UpdateShare();

    bool shareShowing = false;
    int shownShareRequest = 0;
    std::string shownOutcome;
    std::optional<uint64_t> backKeyFrame;
};
