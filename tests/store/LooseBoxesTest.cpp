/*
 * Checks that boxes the player has let go of are kept in the settings and set down again in a new
 * runtime with their units, place and turn. The keeper restores the saved list when it starts,
 * then follows the loose boxes frame by frame and rewrites the list when something changes. The
 * tests therefore change a box, run a frame, and read the saved text or records. A restart is
 * played by a second runtime that shares only the settings store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/physics/PhysicsBody.h"
#include "runtime/storage/SettingsStore.h"
#include "store/LooseBoxes.h"
#include "tests/store/StockFixture.h"

namespace rt::testing {
namespace {

Vec3 PositionOf(const LooseBoxInfo& record) {
    // at() throws on a record with too few coordinates, so the test fails instead of reading past
    // the end.
    return {record.position.at(0), record.position.at(1), record.position.at(2)};
}

// The stock scene with the keeper of loose boxes. Boxes are copies of the scene's templates ("Phones" ID 3
// holds 3 units, "Cables" ID 2 holds 2), standing in the scene before the player carries them.
class LooseBoxesTest : public StockFixture {
protected:
    // The frame is part of starting: once it has run, the saved boxes stand in the scene. Saved
    // text must be in the store before this call.
    static void Start(Runtime& on) {
        on.CreateObject("LooseBoxes").Add<LooseBoxes>();
        on.RunFrame(kTick);
    }
    Collectable& Box(const std::string& name) {
        SceneObject& copy = runtime.Copy(*runtime.FindPath("Store/Templates/" + name));
        copy.SetPosition({0, 0, -1});
        return *copy.Get<Collectable>();
    }
    // The player picks `box` up, a shelf takes `unitsTaken` of its units, and the player throws it; it comes
    // to rest at `place`, turned `yaw` degrees.
    void LetGo(Collectable& box, int unitsTaken, const Vec3& place, float yaw = 0) {
        // The order follows play: units are taken while the box is held, then it is released and
        // placed, and the last frame lets the keeper notice it.
        box.Interact(*interactor);
        for (int i = 0; i < unitsTaken; ++i) TakeUnit(box);
        CarryAway(box);
        box.object().SetPositionAndRotation(place, EulerToQuat({0, yaw, 0}));
        Frames(1);
    }
    void TakeUnit(Collectable& box) {
        // PicKItem gives null when no unit is left, and then nothing is destroyed.
        if (SceneObject* unit = box.PicKItem()) runtime.Destroy(*unit);
    }
    // Empty text means that no list was written; a list without boxes reads {"target":[]}.
    static std::string Stored() { return SettingsStore::Current().GetString(LooseBoxes::kSaveKey, ""); }
    static std::vector<LooseBoxInfo> Saved() {
        return Serialization<LooseBoxInfo>::LoadFrom(LooseBoxes::kSaveKey)
            .value_or(std::vector<LooseBoxInfo>{});
    }
    // Looks only at top-level objects, so the templates under "Store/Templates" are not counted.
    static std::vector<Collectable*> RootBoxes(const Runtime& on) {
        std::vector<Collectable*> boxes;
        for (const auto& root : on.roots()) {
            if (auto* box = root->IsDestroyed() ? nullptr : root->Get<Collectable>()) boxes.push_back(box);
        }
        return boxes;
    }
};

TEST_F(LooseBoxesTest, ALooseBoxKeepsItsUnitsAndPoseOverARestart) {
    Start(runtime);
    Collectable& phones = Box("Phones");
    Frames(1);
    EXPECT_EQ(Stored(), "") << "a box the player never let go of is not saved";
    LetGo(phones, 1, {2, 0, -3}, 90);
    ASSERT_EQ(Saved().size(), 1u);
    // 3 units less the one taken while carried.
    EXPECT_EQ(Saved()[0].count, 2);
    // Taken from the box where it lies, without picking it up: the count goes from 2 to 1 and the
    // list is rewritten.
    TakeUnit(phones);
    Frames(1);
    EXPECT_EQ(Stored(), R"({"target":[{"ID":3,"count":1,"position":[2.0,0.0,-3.0],"yaw":90.0}]})");

    Runtime restart;
    StockScene again(restart);
    Start(restart);
    const std::vector<Collectable*> boxes = RootBoxes(restart);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->itemInfo.ID, 3);
    // The template holds 3 units, so the restored copy must have been reduced to the saved count.
    EXPECT_EQ(boxes[0]->insideObjects.size(), 1u) << "the units it had left";
    EXPECT_TRUE(boxes[0]->object().activeSelf());
    ExpectNear(boxes[0]->object().position(), {2, 0, -3}, 1e-4f, "restored place");
    ExpectRotation(boxes[0]->object().rotation(), {0, 90, 0}, "restored turn");
    // A restored box counts as loose although the player has not touched it in this run; otherwise
    // this frame would drop it from the list.
    restart.RunFrame(kTick);
    EXPECT_EQ(Saved().size(), 1u) << "still loose after the restart";
}

TEST_F(LooseBoxesTest, ABoxLeavesTheListWhenPickedUpEmptiedOrBinned) {
    Start(runtime);
    const struct {
        const char* what;
        std::function<void(Collectable&)> act;
    } cases[] = {
        {"picked up", [this](Collectable& box) { box.Interact(*interactor); }},
        {"emptied where it lies",
         [this](Collectable& box) {
             while (!box.ISEmpty()) TakeUnit(box);
         }},
        {"binned", [this](Collectable& box) { runtime.Destroy(box.object()); }},
    };
    for (const auto& c : cases) {
        Collectable& box = Box("Phones");
        LetGo(box, 0, {1, 0, -2});
        // Makes sure the box was listed, so that the empty list below means a removal.
        ASSERT_EQ(Saved().size(), 1u) << c.what;
        c.act(box);
        Frames(1);
        EXPECT_EQ(Stored(), R"({"target":[]})") << c.what;
        // The picked-up case ends with the box in hand; freeing the hands lets the next case pick
        // up its own.
        interactor->isPicked = false;
        interactor->collectedItem.Reset();
    }
    LetGo(Box("Cables"), 2, {1, 0, -2});
    EXPECT_EQ(Stored(), R"({"target":[]})") << "a box thrown empty is not saved";
}

TEST_F(LooseBoxesTest, TheListIsWrittenOnlyWhenItChanges) {
    Start(runtime);
    Collectable& box = Box("Phones");
    LetGo(box, 0, {1, 0, -2});
    // Any write by the keeper would replace this marker, so finding it intact proves that none
    // took place.
    SettingsStore::Current().SetString(LooseBoxes::kSaveKey, "untouched");
    Play(1);
    EXPECT_EQ(Stored(), "untouched");
    // A shift of 0.005 m from the saved place.
    box.object().SetPosition({1, 0, -2.005f});
    Frames(1);
    EXPECT_EQ(Stored(), "untouched") << "moved less than a centimetre";
    box.object().SetPosition({4, 0, -2});
    Frames(1);
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0].position, (std::vector<float>{4, 0, -2}));
}

TEST_F(LooseBoxesTest, AThrownBoxIsSavedAgainWhereItComesToRest) {
    SceneObject& ground = runtime.CreateObject("Ground");
    ground.SetPosition({0, -2, 0});
    // The slab is 1 high around y = -2, so its top is at -1.5. A box 0.4 high rests with its
    // centre 0.2 above that, at -1.3.
    ground.Add<BoxCollider>().size = {20, 1, 20};
    Start(runtime);
    Collectable& box = Box("Phones");
    box.object().Add<BoxCollider>().size = Vec3(0.4f);
    box.object().Add<PhysicsBody>();
    Frames(1);
    box.Interact(*interactor);
    Play(0.5f);
    CarryAway(box);
    const Vec3 thrownFrom = box.object().position();
    // The box is already falling, but the record still holds the place of release: positions in
    // flight are not saved.
    Frames(2);
    ASSERT_EQ(Saved().size(), 1u);
    ExpectNear(PositionOf(Saved()[0]), thrownFrom, 1e-4f, "saved as let go of, not in flight");
    Play(4);
    ASSERT_EQ(Saved().size(), 1u);
    // Smaller moves are not written, so the saved place may differ from the real one by up to this
    // distance.
    ExpectNear(PositionOf(Saved()[0]), box.object().position(), LooseBoxes::kMovedMetres, "saved at rest");
    EXPECT_NEAR(Saved()[0].position[1], -1.3f, 0.05f) << "on the ground";
}

TEST_F(LooseBoxesTest, RecordsThatCannotBeSetDownAreSkippedWithOneErrorLine) {
    // In order: an ID without a template, no units, 4 units where the box holds 3, a position of
    // two numbers, and one good record. The first four are skipped, and the good one after them is
    // still restored.
    SettingsStore::Current().SetString(LooseBoxes::kSaveKey,
                                       R"({"target":[)"
                                       R"({"ID":99,"count":1,"position":[0,0,0],"yaw":0},)"
                                       R"({"ID":3,"count":0,"position":[0,0,0],"yaw":0},)"
                                       R"({"ID":3,"count":4,"position":[0,0,0],"yaw":0},)"
                                       R"({"ID":3,"count":2,"position":[0,0],"yaw":0},)"
                                       R"({"ID":2,"count":1,"position":[5,0,0],"yaw":0}]})");
    Start(runtime);
    const std::vector<Collectable*> boxes = RootBoxes(runtime);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->itemInfo.ID, 2);
    EXPECT_EQ(boxes[0]->insideObjects.size(), 1u);
    int errors = 0;
    for (const LogLine& line : Log::Captured()) {
        if (line.level != LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find("'LooseBoxes'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("ID 99"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("skipped 4"), std::string::npos) << line.text;
    }
    // The loop checks nothing if no error was logged, so the count is needed to prove that the
    // line exists and stands for all four.
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace rt::testing
