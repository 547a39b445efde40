/*
 * Drives a rate prompt through counted events, answers, button clicks and a restart, and checks
 * when its panel appears. The fixture builds the panel first and then the prompt that refers to
 * it. Run turns a short script into calls on the prompt and gives one digit per attempt to show,
 * so a whole history fits in one table row. The counters are kept in the current SettingsStore,
 * which is why swapping the store starts a new history while the same prompt goes on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/device/Device.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/RatePrompt.h"
#include "tests/runtime/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace rt::testing {
namespace {

using ::testing::ElementsAre;

// A prompt due after 2 events, then once per 3 events, allowing 2 "later" answers, with its panel of
// three buttons on a canvas, over a fresh settings store.
class RatePromptTest : public UiFixture {
protected:
    // MakePrompt comes last because it looks the three buttons up by name under the panel. The
    // null click counters leave the buttons without a counting listener, so what a click does here
    // comes from the prompt.
    RatePromptTest() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        panel = &MakeWidget("Panel", canvas, {600, 300}, {700, 400});
        MakeButton("Rate", *panel, {50, 250}, {180, 100}, nullptr);
        MakeButton("Later", *panel, {260, 250}, {180, 100}, nullptr);
        MakeButton("Never", *panel, {470, 250}, {180, 100}, nullptr);
        prompt = &MakePrompt();
    }
    ~RatePromptTest() override { SettingsStore::SetCurrent(nullptr); }

    RatePrompt& MakePrompt() {
        // Held back so that the prompt sees its panel and buttons when it goes live.
        Runtime::Construction construction(runtime);
        RatePrompt& made = canvas.Add<RatePrompt>();
        made.panel = panel;
        made.rateButton = panel->FindChild("Rate")->Get<Button>();
        made.laterButton = panel->FindChild("Later")->Get<Button>();
        made.neverButton = panel->FindChild("Never")->Get<Button>();
        // Small limits keep the scripts short: "ees" reaches the first showing, and three more
        // events after an answer reach the next.
        made.eventsBeforeFirstPrompt = 2;
        made.eventsBetweenPrompts = 3;
        made.laterAnswersAllowed = 2;
        return made;
    }

    // Runs a script of steps and answers what each 's' (ShowIfDue) gave: '1' shown, '0' not.
    //   e  count an event          l / n / r  answer later / never / rate
    //   x  panel closed unanswered  o / O      internet off / on
    std::string Run(std::string_view script) {
        std::string shown;
        for (const char step : script) {
            switch (step) {
                case 'e':
                    prompt->CountEvent();
                    break;
                case 's':
                    // A successful attempt also opens the panel, so a second 's' straight after it
                    // gives '0', as at the end of "sesess".
                    shown += prompt->ShowIfDue() ? '1' : '0';
                    break;
                case 'l':
                    prompt->Later();
                    break;
                case 'n':
                    prompt->Never();
                    break;
                case 'r':
                    prompt->Rate();
                    break;
                case 'x':
                    panel->SetActive(false);
                    break;
                case 'o':
                    Device::SetOffline(true);
                    break;
                case 'O':
                    Device::SetOffline(false);
                    break;
                default:
                    ADD_FAILURE() << "unknown step " << step;
            }
        }
        return shown;
    }

    SceneObject& canvas = MakeCanvas("Prompt Canvas");
    SceneObject* panel = nullptr;
    RatePrompt* prompt = nullptr;
};

TEST_F(RatePromptTest, ItsCountersDecideWhenThePanelShows) {
    EXPECT_FALSE(panel->activeSelf()) << "hidden until due";
    const struct {
        const char* rule;
        const char* script;
        const char* shown;
    } cases[] = {
        {"not before the second event", "sesess", "0010"},
        {"once per three events after a later", "eesleeses", "101"},
        {"the second later is the last", "eesleeesleeeeees", "110"},
        {"never means never", "eesneeeeees", "10"},
        {"rating ends it", "eesreeeeees", "10"},
        {"a panel closed unanswered waits like a later", "eesxseees", "101"},
        {"not while offline", "eeosOs", "01"},
    };
    for (const auto& c : cases) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        // A case can end with the panel open, as "eesleeses" does, and an open panel would turn
        // the next case's first showing into '0'.
        panel->SetActive(false);
        EXPECT_EQ(Run(c.script), c.shown) << c.rule << " (" << c.script << ")";
    }
}

TEST_F(RatePromptTest, TheButtonsAnswer) {
    const struct {
        const char* button;
        bool asksAgain;
        std::size_t linksOpened;
    } cases[] = {{"Later", true, 0}, {"Never", false, 0}, {"Rate", false, 1}};
    for (const auto& c : cases) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        // Opened links pile up over the loop, so each case compares with the count it started
        // from.
        const std::size_t linksBefore = Device::OpenedUrls().size();
        ASSERT_EQ(Run("ees"), "1");
        const Status clicked = ui.Click(*panel->FindChild(c.button));
        ASSERT_TRUE(clicked.ok()) << c.button << ": " << clicked.error();
        Frames(2);
        EXPECT_FALSE(prompt->IsShown()) << c.button;
        EXPECT_EQ(Device::OpenedUrls().size() - linksBefore, c.linksOpened) << c.button;
        // Three events are just enough after Later, so a '0' after Never or Rate means that the
        // prompt has ended, not that it is early.
        EXPECT_EQ(Run("eees"), c.asksAgain ? "1" : "0") << c.button;
        panel->SetActive(false);
    }
    EXPECT_THAT(Device::OpenedUrls(), ElementsAre("market://details?id=" + Device::ApplicationIdentifier()));
}

TEST_F(RatePromptTest, TheCountersOutliveThePromptAndTheRun) {
    const TempFolder folder("rate-prompt-test");
    auto opened = SettingsStore::Open(folder.path());
    ASSERT_TRUE(opened);
    SettingsStore::SetCurrent(std::move(opened.value()));
    ASSERT_EQ(Run("eesle"), "1");

    // The next run: a fresh store read from the same file and a new prompt.
    SettingsStore::SetCurrent(nullptr);
    opened = SettingsStore::Open(folder.path());
    ASSERT_TRUE(opened);
    SettingsStore::SetCurrent(std::move(opened.value()));
    // Only the prompt goes. The panel and its buttons stay, and MakePrompt ties the new prompt to
    // them.
    runtime.Destroy(*prompt);
    Frames(1);
    prompt = &MakePrompt();
    // The first run left one event counted after its showing. One more makes two, so the first 's'
    // gives '0', and the third event makes the next one '1'.
    EXPECT_EQ(Run("eses"), "01") << "due three events after the first showing, counted across both runs";
    // The store has to be let go before `folder` leaves scope, which happens ahead of the
    // fixture's destructor.
    SettingsStore::SetCurrent(nullptr);
}

}  // namespace
}  // namespace rt::testing
