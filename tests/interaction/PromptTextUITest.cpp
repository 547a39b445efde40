/*
 * Covers the two texts of the display: the prompt, shown and hidden with its panel, and the
 * guidance, reached through the static Instruction functions. Those work only once the display has
 * registered itself in its first frame, so the order of Frames and ShowInst decides the outcome.
 */
#include <gtest/gtest.h>

#include "interaction/Instruction.h"
#include "interaction/PromptTextUI.h"
#include "tests/support/InteractionFixture.h"

namespace rt::testing {
namespace {

class PromptTextUITest : public InteractionFixture {
protected:
    const std::string& GuidanceText() const { return display->instText->text; }
};

TEST_F(PromptTextUITest, GuidanceBeforeTheDisplayRegistersIsIgnored) {
    // A known text, so that a guidance call made too early would show as a change.
    display->instText->text = "before";
    Instruction::ShowInst(Instruction::kGoToStore);
    Instruction::DisableInstruction();
    EXPECT_FALSE(Instruction::promptTextUI);
    EXPECT_EQ(GuidanceText(), "before");
    EXPECT_TRUE(guidancePanel->activeSelf());
}

TEST_F(PromptTextUITest, RegistersBeforeItsFirstFrameAndHidesThePromptPanel) {
    EXPECT_TRUE(PromptShown());
    Frames(1);
    EXPECT_EQ(Instruction::promptTextUI.get(), display);
    EXPECT_FALSE(PromptShown());
}

TEST_F(PromptTextUITest, PromptShowsAndHidesItsPanel) {
    Frames(1);
    display->ShowText("Pick");
    EXPECT_EQ(display->promptText->text, "Pick");
    EXPECT_TRUE(PromptShown());
    display->HideText();
    EXPECT_FALSE(PromptShown());
    // HideText must also cope with a display that has lost its panel.
    display->textParent.Reset();
    display->HideText();
}

TEST_F(PromptTextUITest, GuidanceTextLeavesThePanelAsItIsUntilDisabled) {
    Frames(1);
    // With the panel off, ShowInst changes the text but does not switch the panel on.
    guidancePanel->SetActive(false);
    Instruction::ShowInst(Instruction::kHoldCounterNoFullStop);
    EXPECT_EQ(GuidanceText(), "Go To Check Counter And Hold Counter");
    EXPECT_FALSE(guidancePanel->activeSelf());

    guidancePanel->SetActive(true);
    Instruction::ShowInst(Instruction::kItemsAreDeliverd);
    EXPECT_EQ(GuidanceText(), "Items Are Deliverd Outside Store, Pick And Place Items On Shelf.");
    EXPECT_FALSE(PromptShown()) << "the prompt panel is not touched";
    Instruction::DisableInstruction();
    EXPECT_FALSE(guidancePanel->activeSelf());
    // Disabling hides the panel and keeps the last text.
    EXPECT_EQ(GuidanceText(), "Items Are Deliverd Outside Store, Pick And Place Items On Shelf.");
}

}  // namespace
}  // namespace rt::testing
