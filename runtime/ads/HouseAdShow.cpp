/*
 * Builds the widgets of a full-screen ad once, then drives them from a per-update callback that
 * compares the stage's clock with the moment of construction. An update either ends the show or
 * refreshes the close button and the status line. Taps on the body and the end of the show reach
 * the owner through the two handlers. Both End and the destructor drop the callback before
 * destroying the layer, so no later update works on a show that is gone.
 */
#include "runtime/ads/HouseAdShow.h"

#include <cmath>
#include <utility>

#include "runtime/ads/HouseAdStage.h"
#include "runtime/ads/HouseAdWidgets.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace rt {
namespace {

using namespace house_widgets;

const Vec4 kDim{0.04f, 0.04f, 0.06f, 0.94f};
const Vec4 kCloseColour{0.85f, 0.85f, 0.88f, 1.0f};

// The status line with "{s}" replaced by whole seconds left (rounded up, so it never reads 0 early).
std::string StatusText(const std::string& pattern, double secondsLeft) {
    // The first "{s}" is replaced, and a pattern without one comes back unchanged. With 2.1
    // seconds left it reads 3; a negative rest is clamped to 0.
    std::string text = pattern;
    if (const auto at = text.find("{s}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft)))));
    }
    return text;
}

}  // namespace

HouseAdShow::HouseAdShow(std::shared_ptr<HouseAdStage> stage, const HouseShowStyle& style,
                         const HouseAdText& text, Handlers handlers)
    : stage_(std::move(stage)),
      style_(style),
      handlers_(std::move(handlers)),
      shownAt_(stage_->scheduler.Now()) {
    Build(text);
    // Sets the close button and the status line at once, so the ad does not wait for the first
    // scheduled update to look right.
    Update();
    stage_->scheduler.EveryUpdate(this, [this] { Update(); });
}

HouseAdShow::~HouseAdShow() {
    stage_->scheduler.Forget(this);
    if (SceneObject* layer = layer_.get()) layer->runtime().Destroy(*layer);
}

void HouseAdShow::Build(const HouseAdText& text) {
    SceneObject& layer = MakeLayer(stage_->runtime, "HouseAd", HouseAdStage::kAdSortOrder);
    layer_ = layer;
    SceneObject& backdrop = MakeBackdrop(layer, "Backdrop", kDim);

    SceneObject& body =
        MakeBox(backdrop, "Body", {Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, -30.0f), {1200, 640}}, kPaper);
    MakeAdBadge(body, 56.0f);
    SceneObject& title =
        MakeBox(body, "Title", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 150}, {1080, 140}}, kPaper, false);
    MakeLabel(title, "Text", text.title, 80.0f);
    SceneObject& line =
        MakeBox(body, "Line", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 320}, {1080, 200}}, kPaper, false);
    MakeLabel(line, "Text", text.line, 44.0f);
    body.Add<Button>().AddListener([this] {
        if (handlers_.clicked) handlers_.clicked();
    });

    SceneObject& status =
        MakeBox(backdrop, "Status", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {1200, 70}}, Vec4(0.0f), false);
    status_ = MakeLabel(status, "Text", "", 36.0f, HorizontalAlign::Center, kPaper);

    Button& close = MakeButton(backdrop, "Close", style_.closeLabel,
                               {{1.0f, 0.0f}, {1.0f, 0.0f}, {-40, 40}, {380, 100}}, kCloseColour);
    // With a run length this button is the early exit and reports false; Update reports the full
    // run.
    close.AddListener([this] { End(style_.runLength <= 0.0f); });
    close_ = close.object();
}

double HouseAdShow::Elapsed() const {
    return stage_->scheduler.Now() - shownAt_;
}

void HouseAdShow::Update() {
    const double elapsed = Elapsed();
    // The tolerance absorbs rounding in the clock: with a run length of 5, a reading of 4.9999995
    // already ends the show.
    if (style_.runLength > 0.0f && elapsed >= style_.runLength - 1e-6) {
        End(true);
        // The ended handler may have freed this show, so no member may be read from here on.
        return;
    }
    const bool closable = elapsed >= style_.closeAfter - 1e-6;
    SetActive(close_, closable);
    if (Text* status = status_.get()) {
        status->text = !closable ? StatusText(style_.waitingStatus, style_.closeAfter - elapsed)
                       : style_.runLength > 0.0f
                           ? StatusText(style_.runningStatus, style_.runLength - elapsed)
                           : std::string();
    }
}

void HouseAdShow::End(bool completed) {
    stage_->scheduler.Forget(this);
    if (SceneObject* layer = layer_.get()) layer->runtime().Destroy(*layer);
    // The handler may free this show: nothing of it is touched after the call.
    if (auto ended = std::exchange(handlers_.ended, nullptr)) ended(completed);
}

}  // namespace rt
