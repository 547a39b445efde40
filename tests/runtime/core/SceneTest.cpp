#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

class SceneTest : public RuntimeFixture {
protected:
    SceneTest() {
        runtime.scenes().Register("First", 0, [](Runtime& r) { r.CreateObject("FirstRoot"); });
        runtime.scenes().Register("Second", 1, [this](Runtime& r) {
            auto& recorder = r.CreateObject("SecondRoot").Add<Recorder>();
            recorder.journal = &journal;
        });
    }
};

TEST_F(SceneTest, LoadingReplacesEveryObjectExceptThoseKeptAcrossLoads) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    SceneObject& music = runtime.CreateObject("Radio");
    SceneObject& child = runtime.CreateObject("Track", &music);
    runtime.KeepAcrossLoads(child);  // keeps its root
    EXPECT_EQ(runtime.activeScene().name, "First");

    ASSERT_TRUE(runtime.LoadScene(1));
    EXPECT_NE(runtime.FindPath("FirstRoot"), nullptr) << "the load happens at the end of the frame";
    Frames(1);
    EXPECT_EQ(runtime.FindPath("FirstRoot"), nullptr);
    EXPECT_NE(runtime.FindPath("Radio/Track"), nullptr);
    EXPECT_NE(runtime.FindPath("SecondRoot"), nullptr);
    EXPECT_EQ(runtime.activeScene().buildIndex, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"SecondRoot.created", "SecondRoot.activated"}));
}

TEST_F(SceneTest, AnUnloadedSceneCanStillReadItsObjectsWhileDeactivating) {
    struct Saver : Component {
        COMPONENT_TYPE(Saver)
        Ref<SceneObject> sibling;
        std::string* saved = nullptr;
        void OnDeactivated() override { *saved = sibling ? sibling->name() : "(gone)"; }
    };
    std::string saved;
    runtime.scenes().Register("Shop", 2, [&saved](Runtime& r) {
        SceneObject& root = r.CreateObject("Shop");
        SceneObject& unit = r.CreateObject("Unit", &root);
        Saver& saver = r.CreateObject("Shelf", &root).Add<Saver>();
        saver.sibling = Ref<SceneObject>(unit);
        saver.saved = &saved;
    });
    ASSERT_TRUE(runtime.LoadSceneNow("Shop"));
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    EXPECT_EQ(saved, "Unit");
}

TEST_F(SceneTest, UnknownScenesWriteAnErrorAndChangeNothing) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    EXPECT_FALSE(runtime.LoadScene("Nowhere"));
    EXPECT_FALSE(runtime.LoadScene(7));
    EXPECT_EQ(runtime.LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    EXPECT_EQ(runtime.activeScene().name, "First");
    EXPECT_NE(runtime.FindPath("FirstRoot"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Nowhere\""));
    EXPECT_TRUE(Log::Contains("build index"));
    EXPECT_FALSE(runtime.scenes().Register("First", 5, [](Runtime&) {}));
}

TEST_F(SceneTest, AsynchronousLoadHoldsAtNineTenthsUntilAllowed) {
    ASSERT_TRUE(runtime.LoadSceneNow("First"));
    auto load = runtime.LoadSceneAsync("Second");
    ASSERT_NE(load, nullptr);
    Frames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(runtime.activeScene().name, "First");
    load->allowActivation = true;
    Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(runtime.activeScene().name, "Second");
    EXPECT_EQ(runtime.FindPath("FirstRoot"), nullptr);
}

TEST_F(SceneTest, ScenesAreListedByBuildIndex) {
    runtime.scenes().Register("Zero-Minus", -1, [](Runtime&) {});
    const auto all = runtime.scenes().All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name, "Zero-Minus");
    EXPECT_EQ(all[2]->name, "Second");
}

}  // namespace
}  // namespace rt::testing
