/*
 * Checks that a one-time hint shows until it is dismissed and then stays hidden, with the
 * dismissal kept as an integer under the hint's key. Each test works on its own in-memory settings
 * store, made current before any hint is built. MakeHint builds an inactive hint, OpenHint also
 * activates it and runs a frame, and TutorialClicked dismisses it; a later hint learns of that
 * through the store alone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "flow/ShowTutorial.h"
#include "runtime/storage/SettingsStore.h"
#include "tests/support/GameFixture.h"

namespace rt::testing {
namespace {

constexpr const char* kHintKey = "PriceHint";

// One-time hints on a fresh in-memory store: each a holder, inactive until its moment, with its panel.
class ShowTutorialTest : public GameFixture {
protected:
    ShowTutorialTest() { SettingsStore::SetCurrent(SettingsStore::OpenInMemory()); }
    // The current store is static, so it is taken away again and no later test can read these
    // values.
    ~ShowTutorialTest() override { SettingsStore::SetCurrent(nullptr); }

    ShowTutorial& MakeHint() {
        Runtime::Construction build(runtime);
        SceneObject& holder = runtime.CreateObject("Hint");
        // The holder is inactive before the component is added, so a test can change the store or
        // the hint's fields before its moment comes.
        holder.SetActive(false);
        SceneObject& panel = runtime.CreateObject("Panel", &holder);
        panel.SetActive(false);
        auto& hint = holder.Add<ShowTutorial>();
        hint.Tutorial = panel;
        hint.TutorialName = kHintKey;
        return hint;
    }
    // The hint's moment: its holder shows and runs its first frame.
    ShowTutorial& OpenHint() {
        ShowTutorial& hint = MakeHint();
        hint.object().SetActive(true);
        Frames(1);
        return hint;
    }
    static bool PanelShown(const ShowTutorial& hint) { return hint.Tutorial->activeSelf(); }
    // The default -1 tells a key that was never written from a stored 0.
    static int Stored() { return SettingsStore::Current().GetInt(kHintKey, -1); }
};

TEST_F(ShowTutorialTest, TheStoredValueDecidesFromTheFirstFrameWhetherThePanelShows) {
    struct Case {
        const char* what;
        std::optional<int> storedInt;
        const char* storedText;
        bool shown;
        int value;
    };
    // Only the integer 1 counts as dismissed: 7 and the text "seen" both give value 0 and a shown
    // panel.
    const Case cases[] = {
        {"never stored", std::nullopt, nullptr, true, 0},
        {"not yet dismissed", 0, nullptr, true, 0},
        {"dismissed", 1, nullptr, false, 1},
        {"a value beyond dismissed reads as not yet", 7, nullptr, true, 0},
        {"text reads as not yet", std::nullopt, "seen", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each case, or the 1 of the "dismissed" case would still be there for the
        // next ones.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        if (c.storedInt) SettingsStore::Current().SetInt(kHintKey, *c.storedInt);
        if (c.storedText) SettingsStore::Current().SetString(kHintKey, c.storedText);
        const ShowTutorial& hint = OpenHint();
        EXPECT_EQ(PanelShown(hint), c.shown);
        EXPECT_EQ(hint.value, c.value);
    }
}

TEST_F(ShowTutorialTest, ClosingStoresOneAndHidesThePanelOnce) {
    ShowTutorial& hint = OpenHint();
    ASSERT_TRUE(PanelShown(hint));
    hint.TutorialClicked();
    EXPECT_FALSE(PanelShown(hint));
    EXPECT_EQ(hint.value, 1);
    EXPECT_EQ(Stored(), 1);

    // Shown again by hand, a second close changes nothing.
    hint.Tutorial->SetActive(true);
    // The value is already 1, so this click returns without touching the panel, which stays as the
    // test left it.
    hint.TutorialClicked();
    EXPECT_TRUE(PanelShown(hint));
    EXPECT_EQ(Stored(), 1);

    // A second hint object over the same store stands for the next run.
    EXPECT_FALSE(PanelShown(OpenHint())) << "the next run's hint stays hidden";
}

TEST_F(ShowTutorialTest, ADismissedHintStaysHiddenAndItsCloseChangesNothing) {
    SettingsStore::Current().SetInt(kHintKey, 1);
    ShowTutorial& hint = MakeHint();
    hint.object().SetActive(true);
    // Checked before a frame has run: activation alone must not let the panel flash up.
    EXPECT_FALSE(PanelShown(hint)) << "not even before its first frame";
    Frames(1);
    EXPECT_FALSE(PanelShown(hint));
    hint.TutorialClicked();
    EXPECT_FALSE(PanelShown(hint));
    EXPECT_EQ(Stored(), 1);
}

TEST_F(ShowTutorialTest, AHintWithoutAPanelIsStillRemembered) {
    ShowTutorial& hint = MakeHint();
    // An empty reference: the click has nothing to hide but must still write the 1.
    hint.Tutorial = Ref<SceneObject>();
    hint.object().SetActive(true);
    Frames(1);
    hint.TutorialClicked();
    EXPECT_EQ(Stored(), 1);
}

}  // namespace
}  // namespace rt::testing
