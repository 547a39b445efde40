/*
 * Turns each row of a text table into a closed panel and gives it, paired with its moment, to one
 * HintMoments on the canvas, which decides when to open it. The panel's button reports to the
 * ShowTutorial on its holder. The canvas is then tied to the checkout's leave button, so the
 * checkout has to exist by the time this runs.
 */
#include "content/Hints.h"

#include <string>

#include "content/CheckoutScreens.h"
#include "content/MenuKit.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "flow/HidesWhileLive.h"
#include "flow/HintMoments.h"
#include "flow/ShowTutorial.h"
#include "interaction/Interactor.h"
#include "runtime/ui/Button.h"

namespace content {
namespace {

// Right of the stick, which ends this far from the left edge, and left of the throw button.
constexpr float kHintLeft = ui::kMargin + 32.0f + ui::kStick + 24.0f;
const rt::Vec2 kHintPanel{820.0f, 180.0f};
const rt::Vec2 kHintClose{200.0f, ui::kButton};
constexpr float kHintPadding = 24.0f;

// `name` names the holder in the scene, while `key` becomes the tutorial's TutorialName.
struct HintText {
    const char* name;
    HintMoments::Moment moment;
    const char* key;
    const char* text;
};

// Build loops over this table, so a further hint needs only a row here, given a moment and a key
// in HintMoments.
const HintText kHintTexts[] = {
    {"PriceHint", HintMoments::Moment::ShelfStocked, HintMoments::kPriceHint.name,
     "Tap a shelf's price label to set your price. Sell above cost to make a profit."},
    {"DustBinHint", HintMoments::Moment::EmptyBoxInHand, HintMoments::kDustBinHint.name,
     "Throw empty boxes in the dust bin."},
    {"SpeedHint", HintMoments::Moment::StoreOpen, HintMoments::kSpeedHint.name,
     "Tap the speed button under pause to run the day at 2x or 4x."},
};

// The closed hint under its holder, which waits for the hint's moment.
ShowTutorial& MakeHint(rt::Runtime& runtime, rt::SceneObject& canvas, const HintText& hint) {
    rt::SceneObject& holder = runtime.CreateObject(hint.name, &canvas);
    // Off before ShowTutorial is added, so the panel and key are both set by the time the holder
    // first goes live.
    holder.SetActive(false);
    rt::SceneObject& panel = RoundPanel(MakePanel(
        runtime, &holder, "Panel", Placement::At({0.0f, 1.0f}, {kHintLeft, -ui::kMargin}, kHintPanel),
        Palette::Ui("cream", 0.95f)));
    panel.SetActive(false);
    // 820 - 200 - 3 * 24 = 548. The text ends at 572 and the button starts at 605.6, so the two
    // never touch.
    const float textWidth = kHintPanel.x - kHintClose.x - 3.0f * kHintPadding;
    MakeText(runtime, &panel, "Text",
             Placement::At({0.0f, 0.5f}, {kHintPadding, 0.0f}, {textWidth, kHintPanel.y - kHintPadding}),
             hint.text, {34.0f, Palette::Ui("panel"), rt::HorizontalAlign::Left});
    rt::Button& close = MakeButton(runtime, &panel, "Close",
                                   Placement::At({1.0f, 0.5f}, {-kHintPadding * 0.6f, 0.0f}, kHintClose),
                                   "Got It", Palette::Ui("teal"), 44.0f);
    auto& tutorial = holder.Add<ShowTutorial>();
    tutorial.Tutorial = panel;
    tutorial.TutorialName = hint.key;
    OnClick(close, tutorial, &ShowTutorial::TutorialClicked);
    return tutorial;
}

// Off the screen while the counter is held.
void MakeGiveWayToTheCounter(rt::Runtime& runtime, rt::SceneObject& canvas) {
    // Found by path, not passed in. Without the button the hints still work, but the canvas stays
    // up at the counter.
    rt::SceneObject* leave = runtime.FindPath(std::string(CheckoutScreens::kCanvasName) + "/LeaveCounter");
    auto* hides = leave ? leave->Get<HidesWhileLive>() : nullptr;
    if (hides) hides->hidden.emplace_back(canvas);
}

}  // namespace

void Hints::Build(rt::Runtime& runtime, Interactor& interactor) {
    rt::SceneObject& canvas = MakeCanvas(runtime, kCanvasName, kSortOrder);
    auto& moments = canvas.Add<HintMoments>();
    moments.interactor = interactor;
    for (const HintText& hint : kHintTexts) {
        moments.hints.push_back({MakeHint(runtime, canvas, hint), hint.moment});
    }
    MakeGiveWayToTheCounter(runtime, canvas);
}

}  // namespace content
