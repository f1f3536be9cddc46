#pragma once
#include <fstream>
#include <functional>
#include <string>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokAnim.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/Line.h"
#include "bonus/PassOutBar.h"
#include "bonus/UIManagerB.h"
#include "enemies/SpawnEnemy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"
#include "services/AudioManager.h"
#include "support/GameFixture.h"

// The bonus game on a small scene of its own (tests/bonus/assets), with the game's sounds.
class BonusFixture : public GameFixture {
protected:
    static constexpr const char* fixtureDir = HARVOK_TEST_DIR "/bonus/assets";

    void SetUp() override {
        GameFixture::SetUp();
        LoadTemplates();
    }

    // The templates come from the fixture's own folder; sounds, sprites and layers from the game's.
    void LoadTemplates() {
        engine->SetAssetDir(fixtureDir);
        for (const char* name :
             {"Bonus_Ragdoll", "BonusBlood", "BonusWakeUp", "BonusSpark", "BonusLineTrail", "BonusBlob"})
            ASSERT_NE(engine->GetTemplate(name), nullptr) << name;
        engine->SetAssetDir(HARVOK_ASSET_DIR);
    }

    // Loads the scene and runs its first frame.
    void LoadBonus() {
        ASSERT_TRUE(engine->LoadSceneFileNow(std::string(fixtureDir) + "/scenes/bonus.json"));
        std::ifstream in(std::string(fixtureDir) + "/animations/HarvokTest.json");
        Get<Animator>("Harvok/HarvokRender")
            ->SetController(AnimatorController::FromJson(nlohmann::json::parse(in), "HarvokTest"));
        Step();
    }
    // The line switched on as play has it: with the instruction screen gone, since a finger that
    // comes down on a shown screen draws no line.
    void StartTheLine() {
        Find("_UIManagerB/Instructions")->SetActive(false);
        Find("PlayerLine")->SetActive(true);
    }

    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }
    HarvokAnim* Anim() const { return HarvokAnim::instance.Get(); }
    BonusGameManager* Gm() const { return BonusGameManager::instance.Get(); }
    UIManagerB* Ui() const { return UIManagerB::instance.Get(); }
    AudioManager* Audio() const { return AudioManager::instance.Get(); }
    SpawnEnemy* Spawner() const { return SpawnEnemy::instance.Get(); }
    PassOutBar* Bar() const { return Get<PassOutBar>("PassOutBar"); }
    Line* TheLine() const { return Get<Line>("PlayerLine"); }
    GameObject* Ragdoll() const { return Harvok()->Ragdoll(); }
    GameObject* Piece(const std::string& name) const { return Ragdoll() ? Ragdoll()->FindChild(name) : nullptr; }
    Rigidbody* Body(const std::string& piece) const {
        GameObject* p = Piece(piece);
        return p ? p->GetComponent<Rigidbody>() : nullptr;
    }
    float HarvokX() const { return Harvok()->Object().Position().x; }
    bool Playing(const std::string& sound) const { return Audio()->SoundActive(sound); }

    // Steps until the condition holds (tested after each frame); the seconds it took, or -1.
    double StepUntil(const std::function<bool()>& done, double limitSeconds) {
        for (int frame = 1; frame <= static_cast<int>(limitSeconds * 60 + 0.5); ++frame) {
            Step();
            if (done()) return frame / 60.0;
        }
        return -1;
    }

    // Lays Harvok down as the opening does at its end, without its twelve seconds.
    void LieDown(bool armed = false) {
        Harvok()->PassOut();
        Harvok()->callTimer = armed;
        Step();
    }

    // Takes the ragdoll's pieces out of the simulation, so that they stay exactly where a test puts them.
    void Freeze() {
        for (GameObject* piece : Ragdoll()->Children())
            if (auto* rb = piece->GetComponent<Rigidbody>()) rb->SetSimulated(false);
    }
    // The lower leg and the torso turned by tilt degrees, the head's centre at that height.
    void Pose(float tilt, float headY) {
        Piece("LegLower_ragdoll_Player")->SetRotation(tilt);
        Piece("torso_ragdoll_Player")->SetRotation(tilt);
        GameObject* head = Piece("Head_ragdoll_Player");
        head->SetPosition({head->Position().x, headY});
    }

    // Window pixels of a world point, through the main camera.
    Vec2 Screen(Vec2 world) const { return Camera::Main()->WorldToScreen(world); }
    void Finger(int id, TouchPhase phase, Vec2 pixels) { Input::TouchEvent(id, phase, pixels); }

    // A press and release of a button, as the player's finger would.
    void Press(const std::string& path) {
        auto centre = UISystem::ElementCentre(path);
        ASSERT_TRUE(centre.has_value()) << path;
        Input::MouseButtonEvent(true, *centre);
        Step();
        Input::MouseButtonEvent(false, *centre);
        Step();
    }

    // An object tagged "Enemy" with a trigger box, at a place in the world.
    GameObject* MakeEnemy(Vec2 at) {
        GameObject* enemy = engine->CreateObject("TestEnemy");
        enemy->tag = "Enemy";
        enemy->SetPosition(at);
        enemy->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* box = enemy->AddComponent<BoxCollider>();
        box->size = {0.3f, 0.3f};
        box->SetTrigger(true);
        return enemy;
    }
};
