/*
 * Plays picking up and throwing a delivery box in the free-mode scene, with real frames and
 * injected key taps. The fixture writes the save first, loads the scene from it, then places the
 * player facing the box, so both tests begin with the box in reach and aimed at. The tests read
 * the outcome from the HUD, the box's parent and layer, and its physics body.
 */
#include <gtest/gtest.h>

#include "content/FreeModeScene.h"
#include "interaction/Collectable.h"
#include "interaction/Interactor.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/ui/Text.h"
#include "saved/Serialization.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

// The free-mode scene played through the interactor and injected keys.
class FreeModePlayTest : public ContentFixture {
protected:
    void SetUp() override {
        // A canvas tote box waiting outside the bought store, as a save left it.
        SaleStore::kStorePurchased.Set(1);
        // The saved list holds one product ID, 5, which the scene sets down as the canvas tote
        // box. It has to be written before the load that reads it.
        Serialization<int>({5}).SaveTo(ManageDelivery::kSaveKey);
        Load(content::FreeModeScene::kName, 2);
        RunFor(1.0f);
        box = &At("Deliveries/CanvasToteBox");
        item = box->Get<Collectable>();
        // Half the collider's height below the box's middle, taken while the box still stands
        // where it was delivered.
        ground = box->position().y - box->Get<BoxCollider>()->size.y * 0.5f;
        // Stand 1.3 m in front of the box and look at its middle.
        AimPlayer({box->position().x, ground, box->position().z + 1.3f}, box->position());
        // The interactor needs a frame to notice what the player now looks at.
        Frames(1);
    }

    SceneObject* box = nullptr;
    Collectable* item = nullptr;
    float ground = 0.0f;
};

TEST_F(FreeModePlayTest, AimingAtABoxShowsItsPromptAndTheInteractButton) {
    EXPECT_TRUE(At("HUD/Prompt").activeSelf());
    EXPECT_EQ(At("HUD/Prompt/Text").Get<Text>()->text, "Pick Up Canvas Tote");
    EXPECT_TRUE(At("HUD/Interact").activeSelf());
    EXPECT_EQ(At("Player").Get<Interactor>()->Interactable(), item);
}

TEST_F(FreeModePlayTest, IPicksTheBoxUpAndTThrowsItOntoTheGround) {
    input.KeyTap("I");
    Frames(30);
    auto* interactor = At("Player").Get<Interactor>();
    EXPECT_EQ(box->parent(), &At("Player/Eye/PickUpPoint"));
    EXPECT_EQ(box->layer(), Layers::NameToLayer("PickedObject"));
    EXPECT_TRUE(interactor->isPicked);
    EXPECT_TRUE(At("HUD/Throw").activeSelf());
    EXPECT_FALSE(At("HUD/Prompt").activeSelf()) << "full hands show no prompt";

    input.KeyTap("T");
    // Long enough for the box to fly, land and settle before its speed and height are read.
    Frames(120);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->layer(), Layers::NameToLayer("Interactable"));
    EXPECT_FALSE(interactor->isPicked);
    EXPECT_FALSE(At("HUD/Throw").activeSelf());
    const PhysicsBody& body = *box->Get<PhysicsBody>();
    EXPECT_LT(glm::length(body.velocity()), 0.05f) << "at rest";
    // Measured to the box's middle, so a box at rest stays above 0 whichever side it lands on.
    const float height = box->position().y - ground;
    EXPECT_GT(height, 0.0f) << "on the pavement, not through it";
    EXPECT_LT(height, 0.5f) << "lying on the pavement";
}

}  // namespace
}  // namespace rt::testing
