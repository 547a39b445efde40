#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/FreeModeScene.h"
#include "content/GameScenes.h"
#include "interaction/Instruction.h"
#include "interaction/PromptTextUI.h"
#include "runtime/audio/AudioService.h"
#include "runtime/core/SceneObject.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Text.h"
#include "state/TimeManager.h"
#include "tests/support/RuntimeFixture.h"

namespace app {
namespace {

// A newcomer's first day, told by the guidance line alone: the bot plays it the way the line says, and the
// line must name every next step in the order the day needs them, and never be blank or hidden while the HUD
// is up.
class GuidanceTest : public rt::testing::RuntimeFixture {
protected:
    GuidanceTest() {
        rt::SettingsStore::SetCurrent(rt::SettingsStore::OpenInMemory());
        runtime.AddService<rt::AudioService>(runtime, rt::AudioOutput::Silent);
        EXPECT_TRUE(content::RegisterGameScenes(runtime.scenes()));
        TimeManager::dayEnd = false;
        TimeManager::canCloseStore = false;
    }
    ~GuidanceTest() override { rt::SettingsStore::SetCurrent(nullptr); }

    // The cut scene after the purchase hides the whole HUD, the guidance with it.
    bool HudShown() const {
        const rt::SceneObject* hud = runtime.FindPath("HUD");
        return hud && hud->activeInTree();
    }

    // The guidance line as the player sees it: empty when its panel is hidden.
    static std::string ShownGuidance() {
        const rt::Ref<PromptTextUI>& display = Instruction::promptTextUI;
        if (!display || !display->instText || !display->instText->object().activeInTree()) return "";
        return display->instText->text;
    }
};

// Each text appears after the ones before it, in this order.
const std::vector<std::string_view> kFirstDay = {
    Instruction::kGoToDealerAndPurchaseStore, Instruction::kHeadToTheLaptop,
    Instruction::kBuyItemsUsingLaptop,        Instruction::kItemsAreDeliverd,
    Instruction::kGoOutsideAndOpenStore,      Instruction::kWaitForCustomers,
    Instruction::kTapOnItemsToBill,           Instruction::kDealCustomersAndEndDay,
};

TEST_F(GuidanceTest, TheLineNamesEveryStepOfTheFirstDayInOrder) {
    ASSERT_TRUE(runtime.LoadSceneNow(content::FreeModeScene::kName));
    {
        rt::Runtime::Construction build(runtime);
        runtime.CreateObject("Autoplay").Add<AutoplayBot>().days = 1;
    }
    std::vector<std::string> shown;
    int blankFrames = 0;
    for (int frame = 0; frame < 60 * 900 && !runtime.quitRequested() && !TimeManager::dayEnd; ++frame) {
        Frames(1);
        const std::string line = ShownGuidance();
        if (line.empty() && HudShown()) ++blankFrames;
        if (!line.empty() && (shown.empty() || shown.back() != line)) shown.push_back(line);
    }
    ASSERT_TRUE(TimeManager::dayEnd) << "the day was played to its end";
    EXPECT_EQ(blankFrames, 0) << "the guidance line was hidden or blank for a while";

    std::string seen;
    for (const std::string& line : shown) seen += "\n  " + line;
    std::size_t next = 0;
    for (const std::string& line : shown) {
        if (next < kFirstDay.size() && line == kFirstDay[next]) ++next;
    }
    ASSERT_EQ(next, kFirstDay.size())
        << "missing or out of order: \"" << kFirstDay[next] << "\"; the line showed:" << seen;
    const bool paymentTold =
        std::find(shown.begin(), shown.end(), Instruction::kGiveChange) != shown.end() ||
        std::find(shown.begin(), shown.end(), Instruction::kEnterAmountOnMachine) != shown.end();
    EXPECT_TRUE(paymentTold) << "the line told how to take a payment:" << seen;
}

}  // namespace
}  // namespace app
