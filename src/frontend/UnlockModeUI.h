#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

class UIImage;

// The look selector of the main menu: the classic and the alien look of the arcade round.
class UnlockModeUI : public Behaviour {
public:
    Handle<GameObject> buttonHighlight;
    Handle<UIImage> _harvokButton;
    Handle<UIImage> _alienButton;
    Sprite alienSelect;
    Sprite harvokSelect;
    Sprite harvokUnSelect;
    Sprite alienUnselect;

    void Start() override;
    void HarvokButton();
    void AlienButton();

    static void Describe(Registry<UnlockModeUI>& r);

private:
    void MoveHighlightTo(const Handle<UIImage>& button);
};
