/*
 * Runs scripts and shelf stocking against a live runtime to check two things a measurement rests
 * on: which frames are counted, and that the store starts out full and priced. The window tests
 * parse a script, step frames with made-up draw calls, and read the outcome from the captured log
 * or the returned error. The shelf tests set the purchase flag, load the scene, stock it and look
 * at the shelves that Store::storeManger holds. Order matters there: the flag comes before the
 * load, and the shelves are fetched after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/PreparedMoment.h"
#include "app/RunFigures.h"
#include "app/ScriptParser.h"
#include "app/ScriptRunner.h"
#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "runtime/core/Log.h"
#include "store/Items.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/Store.h"
#include "store/StoreManger.h"
#include "tests/support/GameScenesFixture.h"

namespace app {
namespace {

// The measured window of a run's figures, driven by a script as scripts/measure drives it. Each frame
// reports the draw calls `drawsOfFrame` gives for its number, so that the figures show which frames counted.
class MeasuredWindowTest : public rt::testing::GameScenesFixture {
protected:
    // The same `figures` go to the runner, which starts and stops the measurement, and to the
    // frame step, which feeds it. A script that does not parse comes back as a failed status just
    // like one that fails while running, so callers compare one kind of error. With null figures
    // the frames still run but nothing is recorded.
    rt::Status Run(std::string_view script, RunFigures* figures) {
        auto commands = ParseScript(script, "measure.txt");
        if (!commands) return rt::Status::Failure(commands.error());
        long frame = 0;
        const auto stepFrame = [&] {
            runtime.RunFrame(rt::testing::kFrame);
            // Reported after the frame has run, whether or not it is measured, so the numbers keep
            // in step with the script; the first frame of a Run is number 1.
            if (figures) figures->AfterFrame(runtime, drawsOfFrame(++frame));
        };
        ScriptRunner runner(runtime, rt::SettingsStore::Current(), stepFrame, "measure.txt", figures);
        return runner.Run(commands.value());
    }
    // Gives the first matching line in the captured log, so a test can read one measurement this
    // way. Without a match it gives an empty string, which fails the checks on its text.
    static std::string MeasuredLine() {
        for (const rt::LogLine& line : rt::Log::Captured()) {
            if (line.text.starts_with("measured frames: ")) return line.text;
        }
        return "";
    }
    std::function<int(long)> drawsOfFrame = [](long) { return 0; };
};

TEST_F(MeasuredWindowTest, OnlyTheFramesInsideTheWindowCountWithTheirMedianDrawCalls) {
    // Frames 3 to 6 are measured: 40, 10, 30, 20 draw calls; the frames around them draw 1000.
    const std::vector<int> draws = {1000, 1000, 40, 10, 30, 20, 1000};
    // Frame numbers start at 1 and the vector at 0. The script runs 2 + 4 + 1 = 7 frames, one for
    // each entry; an eighth would make at() throw.
    drawsOfFrame = [&draws](long frame) { return draws.at(static_cast<std::size_t>(frame - 1)); };
    RunFigures figures;
    ASSERT_TRUE(Run("frames 2\nmeasure start\nframes 4\nmeasure stop\nframes 1\n", &figures));
    const std::string line = MeasuredLine();
    // The elapsed time in the middle of the line differs from run to run, so the test checks the
    // text before and after it.
    EXPECT_TRUE(line.starts_with("measured frames: 4 in ")) << line;
    // The lower middle of 10, 20, 30, 40.
    EXPECT_TRUE(line.ends_with(" ms, 20 draw calls")) << line;
}

TEST_F(MeasuredWindowTest, AWindowOutOfOrderOrWithoutFramesFailsNamingTheLine) {
    rt::Log::SetEchoToStderr(false);
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"measure stop", "measure.txt:1: no measurement was started in: measure stop"},
        {"measure start\nframes 1\nmeasure start",
         "measure.txt:3: the frames are measured already in: measure start"},
        {"measure start\nmeasure stop",
         "measure.txt:2: no frame ran while the frames were measured in: measure stop"},
    };
    for (const auto& c : cases) {
        // Fresh for each case: the second one ends with its measurement still open, and with
        // shared figures the third would already fail at its `measure start`.
        RunFigures figures;
        const rt::Status ran = Run(c.script, &figures);
        ASSERT_FALSE(ran) << c.script;
        EXPECT_EQ(ran.error(), c.error);
    }
    // Without figures the script is refused at the start of the window, not first at its stop.
    const rt::Status without = Run("measure start", nullptr);
    ASSERT_FALSE(without);
    EXPECT_EQ(without.error(), "measure.txt:1: this run keeps no frame figures in: measure start");
    rt::Log::SetEchoToStderr(true);
}

// The prepared moment of the measurements: every shelf of the bought store full and priced, kept by the
// shelves' own saves.
class PreparedMomentTest : public rt::testing::GameScenesFixture {
protected:
    // Runs two frames after the load before it asks for Store::storeManger, which Shelves() uses
    // without a check; call this one first.
    void LoadStore() {
        ASSERT_TRUE(runtime.LoadSceneNow(content::FreeModeScene::kName));
        for (int i = 0; i < 2; ++i) runtime.RunFrame(rt::testing::kFrame);
        ASSERT_TRUE(Store::storeManger);
    }
    // Collected anew at each call, so that after a second LoadStore the test looks at the shelves
    // of the new scene.
    static std::vector<Shelf*> Shelves() {
        std::vector<Shelf*> shelves;
        for (const rt::Ref<Shelf>& shelf : Store::storeManger->shelves) shelves.push_back(shelf.get());
        return shelves;
    }
};

TEST_F(PreparedMomentTest, EveryShelfIsFullAndPricedAndStaysSoAfterARestart) {
    SaleStore::kStorePurchased.Set(1);
    LoadStore();
    ASSERT_TRUE(StockEveryShelf(50.0f));
    runtime.RunFrame(rt::testing::kFrame);
    // Loading the scene again stands for the restart: what the shelves hold now comes from their
    // saves.
    LoadStore();
    std::set<int> shoes;
    for (const Shelf* shelf : Shelves()) {
        ASSERT_NE(shelf, nullptr);
        const std::string& name = shelf->object().name();
        EXPECT_EQ(shelf->ItemCount(), shelf->Capacity()) << name;
        EXPECT_FLOAT_EQ(shelf->itemProfit, 50.0f) << name;
        const Collectable* product = Items::GetCollectable(shelf->itemInfo.ID);
        ASSERT_NE(product, nullptr) << name;
        // The profit is a percentage on top of the product's own price: with 50, a product priced
        // 40 sells at 60.
        EXPECT_FLOAT_EQ(shelf->itemInfo.price, product->itemInfo.price * 1.5f) << name;
        // A set keeps one entry per product, so two shoe shelves with the same product would leave
        // a size of 1.
        if (shelf->itemInfo.shelfType == "Shoes") shoes.insert(shelf->itemInfo.ID);
    }
    EXPECT_EQ(shoes.size(), 2u) << "the two shoe shelves hold different products";
}

TEST_F(PreparedMomentTest, AStockedShelfIsToppedUpWithItsOwnProduct) {
    SaleStore::kStorePurchased.Set(1);
    LoadStore();
    Shelf* first = Shelves().front();
    ASSERT_TRUE(StockEveryShelf(0.0f));
    // Read after the first stocking, which settles what the shelf holds, and compared after the
    // second.
    const int product = first->itemInfo.ID;
    bool canPickAnother = true;
    // Taking one unit leaves a gap for the second stocking to fill; on a full shelf the count
    // would prove nothing.
    rt::SceneObject* unit = first->PickItem(canPickAnother);
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(StockEveryShelf(0.0f));
    EXPECT_EQ(first->itemInfo.ID, product);
    EXPECT_EQ(first->ItemCount(), first->Capacity());
}

TEST_F(PreparedMomentTest, ASceneWithoutStoreShelvesIsRefused) {
    ASSERT_TRUE(runtime.LoadSceneNow(content::TestRoomScene::kName));
    runtime.RunFrame(rt::testing::kFrame);
    // Finding no shelves counts as a failure, so a script cannot go on to measure a scene that was
    // never prepared.
    const rt::Status stocked = StockEveryShelf(0.0f);
    ASSERT_FALSE(stocked);
    EXPECT_EQ(stocked.error(), "there are no store shelves to stock in this scene");
}

}  // namespace
}  // namespace app
