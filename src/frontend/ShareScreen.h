#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/render/Sprite.h"

class UIText;

// Composes the share screen, a card that reads as a picture on its own: a random pair of character
// pictures in the chosen look and the best score; then hands over to the capture, with the
// screen's controls out of the picture.
class ShareScreen : public Behaviour {
public:
    static inline Handle<ShareScreen> instance;

    Handle<GameObject> playerIMG;
    Handle<GameObject> enemyIMG;
    std::vector<Sprite> player1;
    std::vector<Sprite> player2;
    std::vector<Sprite> enemy1;
    std::vector<Sprite> enemy2;
    Handle<UIText> scoreDisplay;
    // What the player uses on the screen but the picture leaves out (the BACK button).
    std::vector<Handle<GameObject>> controls;

    void Awake() override;
    void SetShareScreen();
    void InitializeSS();
    // Hidden while the picture is taken, shown again once it is.
    void ShowControls(bool on);

    static void Describe(Registry<ShareScreen>& r);
};
