#include "content/SaveNotice.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "flow/SaveProblemNotice.h"

namespace content {
namespace {

// Over the game's panels and loading screen; under an ad that covers the whole screen.
constexpr int kSaveNoticeSortOrder = 1000;
// Under the top row of the HUD (the guidance line, the pause and the speed buttons) and narrow enough to
// pass between the columns of the coins and of the speed button on a 16:9 screen.
const rt::Vec2 kSaveNoticeSize{800.0f, 112.0f};
constexpr float kSaveNoticeTop = 215.0f;

}  // namespace

void SaveNotice::AddTo(rt::Runtime& runtime) {
    if (runtime.FindPath(kName)) return;
    rt::Runtime::Construction build(runtime);
    rt::SceneObject& canvas = MakeCanvas(runtime, kName, kSaveNoticeSortOrder);
    runtime.KeepAcrossLoads(canvas);
    rt::SceneObject& panel = RoundPanel(MakePanel(
        runtime, &canvas, "Panel", Placement::At({0.5f, 0.0f}, {0.0f, kSaveNoticeTop}, kSaveNoticeSize),
        Palette::Ui("rust", 0.92f)));
    panel.SetActive(false);
    rt::Text& message =
        MakeText(runtime, &panel, "Message", Placement::Inset(12.0f), "", {30.0f, Palette::Ui("cream")});
    auto& notice = canvas.Add<SaveProblemNotice>();
    notice.panel = panel;
    notice.message = message;
}

}  // namespace content
