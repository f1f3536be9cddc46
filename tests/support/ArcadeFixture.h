#pragma once
#include "arcade/GameManager.h"
#include "arcade/PlayerAnimation.h"
#include "arcade/PlayerController.h"
#include "arcade/PlayerHitCtrl.h"
#include "arcade/ProjArrow.h"
#include "arcade/ProjSpawner.h"
#include "arcade/TargetScript.h"
#include "arcade/UIManager.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "support/GameFixture.h"

// The arcade round, loaded and ready to drive.
class ArcadeFixture : public GameFixture {
protected:
    GameManager* Gm() const { return GameManager::instance.Get(); }
    GameObject* Player() const { return engine->FindWithTag("Player"); }
    PlayerController* Controller() const { return Player()->GetComponent<PlayerController>(); }
    TargetScript* Target() const {
        GameObject* t = engine->FindWithTag("Enemy");
        return t ? t->GetComponent<TargetScript>() : nullptr;
    }
    ProjSpawner* Spawner() const { return ProjSpawner::instance.Get(); }

    // Loads the round with the count-in cut short, and starts the level.
    void StartRound(bool rain = false) {
        Load(2);
        Gm()->levelStartDuration = 0;
        Step(2);
        ASSERT_TRUE(Gm()->letsGO);
        if (!rain) Spawner()->SpawnStop();
    }
    // Puts the player against the target, facing it.
    void StandAtTarget() {
        Player()->SetPosition({1.95f, Player()->Position().y});
        Step(2);
    }
    void Hit(int times) {
        for (int i = 0; i < times; ++i) Tap("space");
    }
    // A press and release of an on-screen control, as the player's finger would.
    void Press(const std::string& path) {
        auto centre = UISystem::ElementCentre(path);
        ASSERT_TRUE(centre.has_value()) << path;
        Input::MouseButtonEvent(true, *centre);
        Step();
        Input::MouseButtonEvent(false, *centre);
        Step();
    }
    int ProjectileCount() const { return static_cast<int>(engine->FindAllWithTag("Projectile").size()); }
};
