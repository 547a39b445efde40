/*
 * Sets up the place where deliveries arrive: a painted bay with a sign, an object with the
 * ManageDelivery component, and the screens that component drives. The bay is scenery and a
 * separate root from the ManageDelivery object; both take the layout's centre and yaw, so they
 * line up. The component is created before the panels, since these read its charge and store
 * themselves in its fields. The panels start hidden.
 */
#include "content/DeliverySpot.h"

#include "content/Kit.h"
#include "content/NotEnoughCoins.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "effects/PressEffect.h"
#include "flow/TimedNotice.h"
#include "runtime/core/NumberText.h"
#include "runtime/render/BlockText.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Minimap.h"
#include "store/LooseBoxes.h"
#include "store/ManageDelivery.h"

namespace content {
namespace {

// The panels stand under the guidance line, which ends 160 pixels down.
constexpr float kBelowGuidance = 176.0f;
// As wide as the guidance line.
constexpr float kPanelWidth = 740.0f;
constexpr float kLine = 0.06f;
constexpr float kBayDepth = 1.5f;

// The painted outline of the bay and its sign, facing the street (+Z).
void MakeBay(rt::Runtime& runtime, const DeliverySpotLayout& layout) {
    rt::SceneObject& bay =
        MakeGroup(runtime, nullptr, "DeliveryBay", layout.centre, {0.0f, layout.yaw, 0.0f});
    // Room for the full number of waiting boxes plus 0.15 at each end. Five boxes spaced 0.6
    // apart, for example, would give 3.3. Deriving it from the limit keeps the outline right when
    // the limit or the spacing changes.
    const float length = static_cast<float>(ManageDelivery::kMaxWaitingBoxes) * layout.boxSpacing + 0.3f;
    const rt::Material paint = Paint("paint");
    // Half the lines' thickness of 0.01, so they lie on the ground instead of sinking into it.
    const float y = 0.005f;
    for (const float z : {-0.5f * kBayDepth, 0.5f * kBayDepth}) {
        MakeDecor(runtime, &bay, z < 0.0f ? "BackLine" : "FrontLine", {0.0f, y, z}, {length, 0.01f, kLine},
                  paint);
    }
    for (const float x : {-0.5f * length, 0.5f * length}) {
        MakeDecor(runtime, &bay, x < 0.0f ? "LeftLine" : "RightLine", {x, y, 0.0f}, {kLine, 0.01f, kBayDepth},
                  paint);
    }

    // The post stands 0.35 outside the right line, at the back, out of the boxes' way.
    const float postX = 0.5f * length + 0.35f;
    MakeStaticBox(runtime, &bay, "Post", {postX, 0.8f, -0.5f * kBayDepth}, {0.08f, 1.6f, 0.08f},
                  Paint("charcoal"));
    // The board spans heights 1.57 to 1.93, so it overlaps the top of the 1.6 post and doesn't
    // float above it.
    rt::SceneObject& board = MakeDecor(runtime, &bay, "Sign", {postX, 1.75f, -0.5f * kBayDepth},
                                       {1.5f, 0.36f, 0.05f}, Paint("mustard"));
    // The board's front face is at 0.025; 0.03 sets the letters just in front of it.
    MakeBlockLetters(runtime, &board, "Letters", "DELIVERY", {0.0f, 0.0f, 0.03f}, 0.03f, Paint("ink"));
}

rt::Text& PanelText(rt::Runtime& runtime, rt::SceneObject& panel, std::string name,
                    const Placement& placement, std::string text, float size, std::string_view color) {
    return MakeText(runtime, &panel, std::move(name), placement, std::move(text), {size, Palette::Ui(color)});
}

// The countdown with the instant-delivery button beside it.
void MakeCountdown(rt::Runtime& runtime, const GameHud& hud, ManageDelivery& spot) {
    rt::SceneObject& panel =
        MakePanel(runtime, hud.canvas, "DeliveryPanel",
                  Placement::At({0.5f, 0.0f}, {0.0f, kBelowGuidance}, {kPanelWidth, 180.0f}),
                  Palette::Ui("panel", 0.85f));
    panel.SetActive(false);
    spot.deliveryPanel = panel;
    Placement timer = Placement::At({0.0f, 0.5f}, {32.0f, 0.0f}, {430.0f, 90.0f});
    spot.timerText = PanelText(runtime, panel, "Timer", timer, "Next Delivery In 30", 44.0f, "white");
    spot.timerText->align = rt::HorizontalAlign::Left;

    rt::SceneObject& pay =
        MakePanel(runtime, &panel, "Pay", Placement::At({1.0f, 0.5f}, {-15.0f, 0.0f}, {270.0f, 150.0f}),
                  Palette::Ui("button"), true);
    PanelText(runtime, pay, "Caption", Placement::At({0.5f, 0.0f}, {0.0f, 14.0f}, {250.0f, 56.0f}),
              "Deliver Now", 34.0f, "white");
    // The price is written once, from the charge at this moment. A charge changed later doesn't
    // reach this caption by itself, nor the text of the not-enough-coins popup.
    spot.deliveryChargesText =
        PanelText(runtime, pay, "Charges", Placement::At({0.5f, 1.0f}, {0.0f, -12.0f}, {250.0f, 70.0f}),
                  "$" + rt::FloatText(spot.deliveryCharges), 50.0f, "white");
    auto& button = pay.Add<rt::Button>();
    PressEffect::AddTo(button, PressEffect::Effect::ScaleDown);
    // The listener keeps a Ref and tests it on each click, so a click after the component is gone
    // does nothing.
    const rt::Ref<ManageDelivery> held(spot);
    button.AddListener([held] {
        if (held) held->InstantDelivery();
    });
}

// Takes the same place under the guidance line as the countdown panel, so the two would cover each
// other if shown together.
void MakeNotice(rt::Runtime& runtime, const GameHud& hud, ManageDelivery& spot) {
    rt::SceneObject& notice =
        MakePanel(runtime, hud.canvas, "DeliveryNotice",
                  Placement::At({0.5f, 0.0f}, {0.0f, kBelowGuidance}, {kPanelWidth, 110.0f}),
                  Palette::Ui("panel", 0.85f));
    PanelText(runtime, notice, "Text", Placement::Inset(12.0f), "Your Boxes Are Outside The Store", 40.0f,
              "coin");
    // The notice carries its own display time; ManageDelivery only gets the object to switch on.
    notice.Add<TimedNotice>().seconds = DeliverySpot::kNoticeSeconds;
    notice.SetActive(false);
    spot.deliveryNoti = notice;
}

}  // namespace

ManageDelivery& DeliverySpot::Build(rt::Runtime& runtime, const DeliverySpotLayout& layout,
                                    const GameHud& hud) {
    MakeBay(runtime, layout);
    rt::SceneObject& root = MakeGroup(runtime, nullptr, kRootName, layout.centre, {0.0f, layout.yaw, 0.0f});
    rt::Minimap::AddMarker(root, Palette::Ui("mustard"), 26.0f);
    auto& spot = root.Add<ManageDelivery>();
    // Boxes the player lets go of elsewhere are saved beside the ones waiting here.
    root.Add<LooseBoxes>();
    // The component's own object is the delivery position, so the layout's centre and yaw apply to
    // it directly.
    spot.deliveryPosition = root;
    spot.boxSpacing = layout.boxSpacing;
    // Without a canvas the countdown and the notice are skipped, and deliveryPanel, timerText,
    // deliveryChargesText and deliveryNoti are not set here.
    if (hud.canvas) {
        MakeCountdown(runtime, hud, spot);
        MakeNotice(runtime, hud, spot);
    }
    // Built last and outside the canvas test. Its text quotes the same deliveryCharges as the
    // button, so a different charge has to be set before the screens are built.
    spot.notEnoughCoinsToFastDeliverPanel =
        NotEnoughCoins::Build(runtime, hud, "NoCoinsForDelivery",
                              "Delivering now costs $" + rt::FloatText(spot.deliveryCharges) +
                                  ". Or wait: the boxes are on their way.");
    return spot;
}

}  // namespace content
