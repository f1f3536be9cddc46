/*
 * Loads the bonus scene and lets the physics run on it, so that bad data shows up as an engine
 * fault or as a body that sinks, tears or fails to move. The ragdoll tests drop one through the
 * fixture class below, give it three seconds to settle and then measure its pieces in world
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics/CircleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "support/BonusDataFixture.h"

// The bonus game's data as the generators write it: the scene, its templates and the ragdoll's
// physics, on the real engine.
namespace {
class BonusSceneData : public BonusDataFixture {
protected:
    // A ragdoll laid out as Harvok's pass-out makes it: a child of his object, at his place.
    GameObject* DropRagdoll(float x, float scaleX) {
        // He is moved first because the ragdoll becomes his child; its own position is then set as
        // well, so that it lies at x whatever offset the template has.
        GameObject* harvok = Find("Harvok");
        harvok->SetPosition({x, 0});
        GameObject* rag = engine->Instantiate(engine->GetTemplate("Bonus_Ragdoll"), harvok);
        rag->SetPosition({x, 0});
        rag->localScale = {scaleX, 1};
        return rag;
    }

    // The root comes first, then its direct children that have a body; anything nested deeper is
    // left out.
    static std::vector<GameObject*> Pieces(GameObject* rag) {
        std::vector<GameObject*> pieces{rag};
        for (GameObject* child : rag->Children())
            if (child->GetComponent<Rigidbody>()) pieces.push_back(child);
        return pieces;
    }
};
}  // namespace

TEST_F(BonusSceneData, TheSceneAndEveryTemplateLoadWithoutFaults) {
    for (const char* name : {"Bonus_Ragdoll", "LineTrail", "WakeUpEffect", "BloodSplash", "Blobproj", "BlobSpark"}) {
        GameObject* templ = engine->GetTemplate(name);
        ASSERT_NE(templ, nullptr) << name;
        engine->Instantiate(templ, Vec2{0, 2});
    }
    // Gives the new objects 30 frames to run in before the faults are read.
    Step(30);
    EXPECT_EQ(Faults(), "");
}

TEST_F(BonusSceneData, APassedOutRagdollFallsAndLiesOnTheFloorInOnePiece) {
    for (float scaleX : {1.0f, -1.0f}) {
        GameObject* rag = DropRagdoll(-1.0f, scaleX);
        StepSeconds(3);
        float headY = rag->FindChild("Head_ragdoll_Player")->Position().y;
        EXPECT_LT(headY, 0.5f) << "he lies with his head down, facing " << scaleX;
        for (GameObject* piece : Pieces(rag)) {
            EXPECT_GT(piece->Position().y, -0.1f) << piece->name << " sank through the floor";
            // Measured from the drop point at x = -1, so a piece may lie between -2.6 and 0.6.
            EXPECT_LT(std::abs(piece->Position().x + 1.0f), 1.6f) << piece->name << " flew off";
            if (auto* hinge = piece->GetComponent<HingeJoint>()) {
                // Both anchors are taken to world space; for a sound joint they meet at nearly the
                // same point, also when the ragdoll is mirrored.
                Vec2 own = piece->TransformPoint(hinge->anchor);
                Vec2 other = hinge->connectedBody->Object().TransformPoint(hinge->connectedAnchor);
                EXPECT_LT(Vec2::Distance(own, other), 0.06f) << piece->name << " came apart from its parent";
            }
        }
        // The step lets the removal take effect before the mirrored ragdoll is dropped in the same
        // place.
        engine->Destroy(rag);
        Step();
    }
    EXPECT_EQ(Faults(), "");
}

TEST_F(BonusSceneData, TheLinesPushingCircleLiftsTheRagdollButItsStrikingCircleDoesNot) {
    GameObject* rag = DropRagdoll(0, 1);
    StepSeconds(3);
    GameObject* torso = rag->FindChild("torso_ragdoll_Player");
    GameObject* line = Find("PlayerLine");
    line->SetActive(true);
    struct Case {
        const char* collider;
        bool lifts;
    } cases[] = {{"PlayerLine/Ecol", false}, {"PlayerLine/Ccol", true}};
    // The circle that must not lift goes first, so the torso is still lying on the floor when the
    // second one pushes.
    for (const auto& c : cases) {
        for (const char* path : {"PlayerLine/Ecol", "PlayerLine/Ccol"})
            Get<CircleCollider>(path)->SetEnabled(std::string(path) == c.collider);
        float start = torso->Position().y;
        Vec2 under{torso->Position().x, 0.02f};
        auto* body = line->GetComponent<Rigidbody>();
        body->SetPosition(under);
        // Fifty steps of 0.016 raise the line by 0.8 units, well over the 0.3 that counts as
        // lifting. MovePosition carries the body there through the physics, where SetPosition
        // above only places it.
        for (int i = 1; i <= 50; ++i) {
            body->MovePosition(under + Vec2{0, 0.016f * static_cast<float>(i)});  // as the line follows a finger
            Step();
        }
        EXPECT_EQ(torso->Position().y > start + 0.3f, c.lifts)
            << c.collider << ": " << start << " to " << torso->Position().y;
    }
}
