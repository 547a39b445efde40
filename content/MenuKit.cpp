/*
 * Builds the shared pieces of the menu screens and the loading covers out of panels, texts and
 * buttons. MenuCanvas comes first, since Title and BackButton need a canvas to build on.
 * LoadingCover puts an awning and two overlapping visuals on a closed full-screen panel, then
 * hands the visuals and the name of the scene to load to a LoadingScreen component. What is
 * created here hangs in the scene tree, and callers get references and pointers into it. The
 * awning's height constants also place the title and the Back button, so changing them moves both.
 */
#include "content/MenuKit.h"

#include <utility>
#include <vector>

#include "ads/BannerWhileLive.h"
#include "content/Icons.h"
#include "content/Palette.h"
#include "effects/TextLooper.h"
#include "flow/LoadingScreen.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/ui/Image.h"

namespace content {
namespace {

constexpr int kAwningStripes = 16;
constexpr float kAwningHeight = 110.0f;
// The awning's stripes and the edge under them.
constexpr float kAwningEdge = 14.0f;
// 110 + 14 = 124 pixels from the top: the edge ends here and the title's ropes start here.
constexpr float kAwningBottom = kAwningHeight + kAwningEdge;
// Under every other canvas of a menu.
constexpr int kBackdropSortOrder = -1;
constexpr float kFloorHeight = 150.0f;
constexpr float kSignTop = 150.0f;
constexpr float kSignWidth = 1000.0f;
constexpr float kSignHeight = 160.0f;
constexpr float kSignRadius = 34.0f;
constexpr float kSignBorder = 12.0f;
// The loading bar's rounding: a pill.
constexpr float kLoadingBarHeight = 44.0f;
constexpr float kLoadingFillInset = 6.0f;
// Seconds each step of the loading dots shows.
constexpr float kDotSeconds = 0.4f;

void MakeAwning(rt::Runtime& runtime, rt::SceneObject& canvas) {
    rt::SceneObject& awning = runtime.CreateObject("Awning", &canvas);
    // Vertical anchors run from 0 at the top to 1 at the bottom. With the pivot on the top edge
    // too, the height set below extends downwards.
    Placement band = Placement::Span({0.0f, 0.0f}, {1.0f, 0.0f});
    band.pivot = {0.5f, 0.0f};
    band.size.y = kAwningHeight;
    Place(awning, band);
    for (int i = 0; i < kAwningStripes; ++i) {
        // The cast comes before the division, because an integer division would give 0 for each
        // stripe. Stripe i = 3 runs from 0.1875 to 0.25 of the width, 360 to 480 pixels on a 1920
        // canvas, and starts exactly where the one before it ends.
        const float left = static_cast<float>(i) / kAwningStripes;
        const float right = static_cast<float>(i + 1) / kAwningStripes;
        MakePanel(runtime, &awning, "Stripe" + std::to_string(i + 1),
                  Placement::Span({left, 0.0f}, {right, 1.0f}),
                  Palette::Ui(i % 2 == 0 ? "terracotta" : "cream"));
    }
    // Anchored to the band's bottom with its pivot on top, so it hangs below the stripes, from 110
    // to 124 pixels, instead of covering them.
    Placement edge = Placement::Span({0.0f, 1.0f}, {1.0f, 1.0f});
    edge.pivot = {0.5f, 0.0f};
    edge.size.y = kAwningEdge;
    MakePanel(runtime, &awning, "Edge", edge, Palette::Ui("rust"));
}

// "Loading", "Loading.", "Loading.." and "Loading..." in turn on `text`.
void LoopDots(rt::Text& text, const std::string& words) {
    // Four texts at 0.4 seconds each make a round of 1.6 seconds.
    auto& looper = text.object().Add<TextLooper>();
    looper.texts = {words, words + ".", words + "..", words + "..."};
    looper.uiText = text;
    looper.displayDuration = kDotSeconds;
}

}  // namespace

void ShowOnClick(rt::Button& button, rt::SceneObject& panel, bool shown) {
    // The listener can outlive the panel, so it holds a Ref and tests it at each click. Once the
    // panel is gone, a click does nothing.
    const rt::Ref<rt::SceneObject> target(panel);
    button.AddListener([target, shown] {
        if (target) target->SetActive(shown);
    });
}

rt::SceneObject& MenuKit::MenuCanvas(rt::Runtime& runtime, std::string name) {
    // The sky fills this canvas, so it is made before the floor and the awning that have to show
    // over it.
    rt::SceneObject& backdrop = MakeCanvas(runtime, "Backdrop", kBackdropSortOrder);
    MakePanel(runtime, &backdrop, "Sky", Placement::Fill(), Palette::Ui("sky"));
    Placement floor = Placement::Span({0.0f, 1.0f}, {1.0f, 1.0f});
    floor.pivot = {0.5f, 1.0f};
    floor.size.y = kFloorHeight;
    MakePanel(runtime, &backdrop, "Floor", floor, Palette::Ui("sand"));
    MakeAwning(runtime, backdrop);
    backdrop.Add<BannerWhileLive>().showBanner = true;
    rt::SceneObject& canvas = MakeCanvas(runtime, std::move(name));
    // The screen's controls lie on the backdrop, which takes the presses that miss them.
    MakePanel(runtime, &canvas, "Screen", Placement::Fill(), rt::Vec4(0.0f), true);
    return canvas;
}

rt::Text& MenuKit::Title(rt::Runtime& runtime, rt::SceneObject& canvas, std::string text) {
    // A shop sign hung from the awning on two ropes.
    const rt::Vec2 board{kSignWidth, kSignHeight};
    // The ropes hang 400 pixels either side of the middle, 100 in from the sign's ends, and are
    // 150 - 124 = 26 pixels long. Raising kSignTop to the awning's bottom would leave them no
    // length.
    for (const auto& [name, x] : {std::pair{"LeftRope", -0.4f}, std::pair{"RightRope", 0.4f}}) {
        MakePanel(
            runtime, &canvas, name,
            Placement::At({0.5f, 0.0f}, {x * board.x, kAwningBottom}, {10.0f, kSignTop - kAwningBottom}),
            Palette::Ui("bark"));
    }
    rt::SceneObject& sign =
        RoundPanel(MakePanel(runtime, &canvas, "Sign", Placement::At({0.5f, 0.0f}, {0.0f, kSignTop}, board),
                             Palette::Ui("wood")),
                   kSignRadius);
    // The face is inset by the border, and its radius is smaller by the same amount, 34 - 12 = 22,
    // which keeps the wooden rim equally wide around the corners.
    rt::SceneObject& face =
        RoundPanel(MakePanel(runtime, &sign, "Face", Placement::Inset(kSignBorder), Palette::Ui("cream")),
                   kSignRadius - kSignBorder, 0.0f);
    return MakeText(runtime, &face, "Title", Placement::Fill(), std::move(text),
                    TextStyle::Title(88.0f, Palette::Ui("rust")));
}

rt::Button& MenuKit::BackButton(rt::Runtime& runtime, rt::SceneObject& canvas) {
    // Its top lies at 110 + 40 = 150 pixels, level with the title's sign and 26 below the awning's
    // edge.
    rt::Button& back =
        MakeButton(runtime, &canvas, "Back",
                   Placement::At({0.0f, 0.0f}, {ui::kMargin, kAwningHeight + 40.0f}, {260.0f, ui::kButton}),
                   "Back", Palette::Ui("teal"), 52.0f);
    LeadWithIcon(runtime, back.object(), icons::kBack);
    return back;
}

rt::AudioSource& MenuKit::Sound(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                std::string_view clip) {
    auto& source = runtime.CreateObject(std::move(name), &parent).Add<rt::AudioSource>();
    source.SetClipByName(clip);
    return source;
}

MenuKit::Visuals MenuKit::LoadingVisuals(rt::Runtime& runtime, rt::SceneObject& cover) {
    Visuals visuals;
    visuals.loading = &runtime.CreateObject("Loading", &cover);
    Place(*visuals.loading, Placement::Fill());
    LoopDots(MakeText(runtime, visuals.loading, "Text",
                      Placement::At({0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 110.0f}), "Loading",
                      TextStyle::Title(80.0f, Palette::Ui("cream"))),
             "Loading");
    rt::SceneObject& bar =
        RoundPanel(MakePanel(runtime, visuals.loading, "Bar",
                             Placement::At({0.5f, 0.5f}, {0.0f, 70.0f}, {900.0f, kLoadingBarHeight}),
                             Palette::Ui("cream", 0.25f)),
                   0.5f * kLoadingBarHeight, 0.0f);
    // The inset leaves the fill 44 - 12 = 32 pixels high, and its radius of 22 - 6 = 16 is half of
    // that, so it stays a pill inside the pill.
    rt::SceneObject& fill =
        RoundPanel(MakePanel(runtime, &bar, "Fill", Placement::Inset(kLoadingFillInset), Palette::Ui("coin")),
                   0.5f * kLoadingBarHeight - kLoadingFillInset, 0.0f);
    visuals.bar = fill.Get<rt::Image>();
    visuals.bar->fillAmount = 0.0f;

    // This visual fills the same area as the plain one and its text sits in the same place, so the
    // two would overlap if both were active. It is closed at the end for that reason.
    visuals.loadingAd = &runtime.CreateObject("LoadingAd", &cover);
    Place(*visuals.loadingAd, Placement::Fill());
    LoopDots(MakeText(runtime, visuals.loadingAd, "Text",
                      Placement::At({0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 110.0f}), "Loading Ad",
                      TextStyle::Title(80.0f, Palette::Ui("cream"))),
             "Loading Ad");
    MakeText(runtime, visuals.loadingAd, "Note", Placement::At({0.5f, 0.5f}, {0.0f, 70.0f}, {1100.0f, 60.0f}),
             "A short ad may play before the game.", {40.0f, Palette::Ui("sand")});
    visuals.loadingAd->SetActive(false);
    return visuals;
}

LoadingScreen& MenuKit::LoadingCover(rt::Runtime& runtime, std::string name, std::string sceneToLoad) {
    // Covers of one scene share this canvas. Closing a cover leaves the canvas itself active, and
    // a later call finds it by name instead of making another.
    rt::SceneObject* canvas = runtime.FindPath(kCanvasName);
    if (!canvas) canvas = &MakeCanvas(runtime, std::string(kCanvasName), kLoadingSortOrder);
    rt::SceneObject& cover =
        MakePanel(runtime, canvas, std::move(name), Placement::Fill(), Palette::Ui("panel"), true);
    MakeAwning(runtime, cover);
    const Visuals visuals = LoadingVisuals(runtime, cover);
    auto& screen = cover.Add<LoadingScreen>();
    screen.sceneToLoad = std::move(sceneToLoad);
    // The component needs these links to reach the visuals, so they are set before the cover is
    // closed and returned.
    screen.loading = *visuals.loading;
    screen.loadingAd = *visuals.loadingAd;
    screen.loadingBar = *visuals.bar;
    cover.SetActive(false);
    return screen;
}

}  // namespace content
