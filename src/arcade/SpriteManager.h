#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/TemplateRef.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Sprite.h"

// Dresses the arcade round in the alien look when that mode was chosen, then removes itself.
class SpriteManager : public Behaviour {
public:
    static inline Handle<SpriteManager> instance;

    AnimatorControllerRef playerAnimCtrl2;
    Sprite playerSprite2;
    TemplateRef playerRagdoll2;
    AnimatorControllerRef targetAnimCtrl2;
    Sprite targetSprite2;
    TemplateRef targetDeath2;
    Sprite bg1;
    Sprite bg2;
    Sprite ufo;
    TemplateRef arrow2;

    void Awake() override;
    void Start() override;

    static void Describe(Registry<SpriteManager>& r);

private:
    void DressAlien(GameObject* player, GameObject* target);
};
