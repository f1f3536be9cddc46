#include <vector>

#include "bonus/HarvokCtrl.h"
#include "enemies/HarvokSpan.h"
#include "platform/physics/BoxCollider.h"
#include "support/BonusGameFixture.h"

namespace {
class HarvokSpanTest : public BonusGameFixture {
protected:
    HarvokCtrl* Harvok() const { return HarvokCtrl::instance.Get(); }
};
}  // namespace

TEST_F(HarvokSpanTest, StandingHeCoversHisHitBoxAndLyingEveryEnabledBoxOfHisBody) {
    PlayTheOpening();  // which ends with him lying passed out
    Harvok()->WakeUpDone();
    Step();
    ASSERT_EQ(Harvok()->Ragdoll(), nullptr);
    for (float x : {-2.5f, 1.3f}) {
        Harvok()->Object().SetPosition({x, 0});
        auto span = HarvokSpan::Now();
        ASSERT_TRUE(span) << "standing at " << x;
        // The scene's hit box is 0.42 wide, centred on him.
        EXPECT_NEAR(span->left, x - 0.21f, 1e-5f) << "standing at " << x;
        EXPECT_NEAR(span->right, x + 0.21f, 1e-5f) << "standing at " << x;
        EXPECT_FALSE(HarvokSpan::Lying()) << "standing at " << x;
    }
    Harvok()->PassOut();
    Step();
    GameObject* rag = Harvok()->Ragdoll();
    ASSERT_NE(rag, nullptr);
    auto body = HarvokSpan::Lying();
    ASSERT_TRUE(body);
    // A box of his body pushed out past the rest counts while it is on, and not once it is off.
    std::vector<BoxCollider*> boxes;
    rag->GetComponentsInChildren(boxes);
    ASSERT_FALSE(boxes.empty());
    BoxCollider* box = boxes.front();
    GameObject& piece = box->Object();
    box->offset = piece.InverseTransformPoint({body->right + 2, piece.TransformPoint(box->offset).y});
    for (auto span : {HarvokSpan::Lying(), HarvokSpan::Now()}) {
        ASSERT_TRUE(span);
        EXPECT_GT(span->right, body->right + 1.5f);
    }
    box->SetEnabled(false);
    for (auto span : {HarvokSpan::Lying(), HarvokSpan::Now()}) {
        ASSERT_TRUE(span);
        EXPECT_LE(span->right, body->right + 1e-4f);
        EXPECT_GT(span->right - span->left, 0.1f);
    }
}
