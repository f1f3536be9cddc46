/*
 * Swaps the sprites, animator controllers and templates of a round for a second set when the game
 * manager's levelMode is 1. Start looks up the player and the target by tag, hands them to
 * DressAlien in that mode and then destroys its own object in either mode, so the swap runs at
 * most once. Pictures go straight onto renderers, while templates are handed to the game manager,
 * the target and the projectile spawner for later use.
 */
#include "arcade/SpriteManager.h"

#include "arcade/GameManager.h"
#include "arcade/ProjSpawner.h"
#include "arcade/TargetScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace {
// Animator and renderer are looked up separately, so an object that has only one of them still
// gets that half.
void Dress(GameObject* object, const AnimatorControllerRef& controller, const Sprite& sprite) {
    if (!object) return;
    if (auto* anim = object->GetComponentInChildren<Animator>(true)) anim->SetController(controller);
    if (auto* renderer = object->GetComponentInChildren<SpriteRenderer>(true)) renderer->sprite = sprite;
}
// Unlike Dress, this reads the renderer on the object itself and does not search its children.
void Show(GameObject* object, const Sprite& sprite) {
    if (!object) return;
    if (auto* renderer = object->GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
}
}  // namespace

void SpriteManager::Awake() { RegisterSingleton(instance, this, DuplicatePolicy::RemoveBehaviour); }

void SpriteManager::Start() {
    Engine& engine = GetEngine();
    GameObject* player = engine.FindWithTag("Player");
    GameObject* target = engine.FindWithTag("Enemy");
    GameManager* gm = GameManager::instance.Get();
    if (gm && gm->levelMode == 1) DressAlien(player, target);
    Destroy(&Object());
}

void SpriteManager::DressAlien(GameObject* player, GameObject* target) {
    Engine& engine = GetEngine();
    Dress(player, playerAnimCtrl2, playerSprite2);
    // Start calls this method only after it has found a game manager, which is why the instance is
    // used untested here.
    GameManager::instance->playerRagdoll = playerRagdoll2;
    Dress(target, targetAnimCtrl2, targetSprite2);
    // The target's Dead places this template, so it has to be set before the last hit.
    if (target)
        if (auto* ts = target->GetComponent<TargetScript>()) ts->corpse = targetDeath2;
    Show(engine.FindWithTag("AnimBG"), ufo);
    if (GameObject* bg = engine.FindWithTag("BG")) {
        Show(bg->FindChild("Background01"), bg1);
        Show(bg->FindChild("Background02"), bg2);
    }
    if (auto* spawner = ProjSpawner::instance.Get()) spawner->projectile = arrow2;
}

void SpriteManager::Describe(Registry<SpriteManager>& r) {
    r.Field("playerAnimCtrl2", &SpriteManager::playerAnimCtrl2)
        .Field("playerSprite2", &SpriteManager::playerSprite2)
        .Field("playerRagdoll2", &SpriteManager::playerRagdoll2)
        .Field("targetAnimCtrl2", &SpriteManager::targetAnimCtrl2)
        .Field("targetSprite2", &SpriteManager::targetSprite2)
        .Field("targetDeath2", &SpriteManager::targetDeath2)
        .Field("bg1", &SpriteManager::bg1)
        .Field("bg2", &SpriteManager::bg2)
        .Field("ufo", &SpriteManager::ufo)
        .Field("arrow2", &SpriteManager::arrow2);
}
HARVOK_REGISTER(SpriteManager);
