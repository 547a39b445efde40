/*
 * Lays out the interface of play on three canvases: the HUD itself, the popups at sort order 10
 * and the fade cover at 20. Each helper makes its widgets and stores pointers to those that others
 * need in a GameHud, which the scene passes on to the player, the clock and the rest. The helpers
 * share that struct, so their order counts: the coin balance must exist before the top-up panels
 * that are wired to it. Offsets run from the anchor, with y growing downwards, so widgets on the
 * right or bottom edge have negative ones.
 */
#include "content/Hud.h"

#include "content/Icons.h"
#include "content/Palette.h"
#include "content/Popup.h"
#include "content/StreetPlan.h"
#include "effects/ScaleEffect.h"
#include "flow/DayReport.h"
#include "interaction/PromptTextUI.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Minimap.h"
#include "runtime/ui/UiRect.h"
#include "state/ManageCoins.h"

namespace content {
namespace {

// A short name for the shared screen margin.
constexpr float kMargin = ui::kMargin;
constexpr float kMapSize = 320.0f;
// The left column: the coins, the counter's total under them (on the checkout's canvas) and then this.
constexpr float kBelowTotal = 350.0f;
// The middle of the screen between the delivery panel above and the focus prompt below.
constexpr float kReportTop = 356.0f;
// The speed button stands under the pause button, which is left of the minimap with this gap.
constexpr float kSpeedGap = 24.0f;

const TextStyle kOnDark{40.0f, Palette::Ui("white")};

// The listener keeps its own copy of the Ref and checks it on each click, so a button that
// outlives the wallet does nothing. Taking the action as a member pointer lets one helper serve
// the plus button and the buttons of all the top-up panels.
void BindClick(rt::Button& button, const rt::Ref<ManageCoins>& coins, void (ManageCoins::*action)()) {
    button.AddListener([coins, action] {
        if (coins) (coins.get()->*action)();
    });
}

void MakeCoinBalance(rt::Runtime& runtime, rt::SceneObject& canvas, GameHud& hud) {
    const rt::Vec2 bar(360.0f, 120.0f);
    rt::SceneObject& panel =
        RoundPanel(MakePanel(runtime, &canvas, "Coins", Placement::At({0.0f, 0.0f}, {kMargin, kMargin}, bar),
                             Palette::Ui("panel", 0.8f)));
    MakeIcon(runtime, &panel, "Icon", Placement::At({0.0f, 0.5f}, {24.0f, 0.0f}, rt::Vec2(72.0f)),
             icons::kCoin);
    rt::Text& amount =
        MakeText(runtime, &panel, "Amount", Placement::At({0.0f, 0.5f}, {112.0f, 0.0f}, {230.0f, 90.0f}), "0",
                 {60.0f, Palette::Ui("white"), rt::HorizontalAlign::Left});
    auto& coins = panel.Add<ManageCoins>();
    coins.coinsText = amount;
    // MakeTopUpPanels dereferences this without a check, so this function has to run before it.
    hud.coins = &coins;

    rt::Button& add = MakeIconButton(
        runtime, &canvas, "AddCoins",
        Placement::At({0.0f, 0.0f}, {kMargin + bar.x + 16.0f, kMargin - 15.0f}, rt::Vec2(ui::kButton)),
        icons::kPlus, Palette::Ui("button"), 0.45f);
    BindClick(add, coins, &ManageCoins::WatchAdConfirm);
}

void MakeTextLines(rt::Runtime& runtime, GameHud& hud, rt::SceneObject& canvas, const std::string& guidance) {
    rt::SceneObject& guide = RoundPanel(MakePanel(
        runtime, &canvas, "Guidance", Placement::At({0.5f, 0.0f}, {0.0f, kMargin}, {740.0f, 112.0f}),
        Palette::Ui("panel", 0.72f)));
    rt::Text& guideText =
        MakeText(runtime, &guide, "Text", Placement::Inset(14.0f), guidance, {32.0f, Palette::Ui("cream")});

    rt::SceneObject& prompt = RoundPanel(
        MakePanel(runtime, &canvas, "Prompt", Placement::At({0.5f, 0.5f}, {0.0f, 230.0f}, {640.0f, 96.0f}),
                  Palette::Ui("panel", 0.8f)));
    rt::Text& promptText = MakeText(runtime, &prompt, "Text", Placement::Inset(12.0f), "", kOnDark);

    // Sits on the canvas rather than on the prompt panel, so it isn't switched off along with the
    // panel it controls.
    auto& display = canvas.Add<PromptTextUI>();
    display.textParent = prompt;
    display.promptText = promptText;
    display.instText = guideText;
    hud.prompt = &display;

    hud.crosshair =
        &MakeIcon(runtime, &canvas, "Crosshair", Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), rt::Vec2(18.0f)),
                  icons::kCrosshair, Palette::Ui("white", 0.9f))
             .object();
    // Hidden from the start; the scene gives it to the Interactor as its targetImage.
    hud.crosshair->SetActive(false);
}

void MakeMinimap(rt::Runtime& runtime, rt::SceneObject& canvas, GameHud& hud, const FreeModeLayout& layout) {
    rt::SceneObject& frame = RoundPanel(MakePanel(
        runtime, &canvas, "MinimapFrame",
        Placement::At({1.0f, 0.0f}, {-kMargin, kMargin}, rt::Vec2(kMapSize)), Palette::Ui("panel", 0.85f)));
    // The inset of 10 leaves the frame showing as a border, with a map of 300 by 300 inside the
    // 320 square.
    rt::SceneObject& map =
        MakePanel(runtime, &frame, "Minimap", Placement::Inset(10.0f), Palette::Ui("white"));
    // The picture and its bounds must come from the same plan. The minimap uses the bounds to
    // place the picture in the world, so a mismatch would shift the streets under the markers.
    const StreetPlan plan = StreetPlan::Define(layout);
    map.Get<rt::Image>()->picture = std::string(StreetPlan::kPicture);
    // The heading and dot pictures below are set by name, not through MakeIcon, so the icons are
    // defined here first.
    icons::Define();
    auto& minimap = map.Add<rt::Minimap>();
    minimap.worldRadius = layout.mapRadius;
    minimap.planMin = plan.min;
    minimap.planMax = plan.max;
    minimap.targetColor = Palette::Ui("white");
    minimap.targetPicture = std::string(icons::kHeading);
    minimap.targetSize = 44.0f;
    minimap.markerPicture = std::string(icons::kMapDot);
    hud.minimap = &minimap;
}

void MakeDayClock(rt::Runtime& runtime, rt::SceneObject& canvas, GameHud& hud) {
    rt::SceneObject& face = RoundPanel(
        MakePanel(runtime, &canvas, "Clock",
                  Placement::At({1.0f, 0.0f}, {-kMargin, kMargin + kMapSize + 16.0f}, {kMapSize, 130.0f}),
                  Palette::Ui("panel", 0.8f)));
    MakeIcon(runtime, &face, "Icon", Placement::At({0.0f, 0.0f}, {22.0f, 14.0f}, rt::Vec2(30.0f)),
             icons::kClock, Palette::Ui("coin"));
    hud.timeText =
        &MakeText(runtime, &face, "Time", Placement::At({0.5f, 0.0f}, {0.0f, 42.0f}, {300.0f, 70.0f}),
                  "10:00 AM", {52.0f, Palette::Ui("white")});
    hud.dayText =
        &MakeText(runtime, &face, "Day", Placement::At({0.5f, 0.0f}, {0.0f, 100.0f}, {300.0f, 44.0f}),
                  "Monday", {32.0f, Palette::Ui("cream")});
    // In the left column under the coins and the counter's total, where no payment screen goes.
    hud.dayEndButton = &MakeButton(runtime, &canvas, "EndDay",
                                   Placement::At({0.0f, 0.0f}, {kMargin, kBelowTotal}, {400.0f, ui::kButton}),
                                   "End Day", Palette::Ui("button"), 52.0f);
    // Both this and the speed button start hidden; they reach the day clock through the GameHud.
    hud.dayEndButton->object().SetActive(false);
    // Its right edge is 24 left of the minimap, and its top one button height plus 16 below the
    // top margin, which clears the pause button.
    hud.speedButton = &MakeButton(
        runtime, &canvas, "DaySpeed",
        Placement::At({1.0f, 0.0f}, {-kMargin - kMapSize - kSpeedGap, kMargin + ui::kButton + 16.0f},
                      rt::Vec2(ui::kButton)),
        "1x", Palette::Ui("teal"), 56.0f);
    StackIconOverLabel(runtime, hud.speedButton->object(), icons::kSpeed);
    hud.speedButton->object().SetActive(false);
}

// The opening hours the report's chart has a bar for, 10 AM to 10 PM.
constexpr int kReportHours = 12;
// These hours are fixed here while the clock reads its own from the layout file, so a change to
// the opening hours there needs one here too.
constexpr int kReportFirstHour = 10;
// The days the report's history chart has a bar for: the last two weeks.
constexpr int kReportDays = 14;
// The report's charts, stacked on its right: the hours of the day, then the profit of the last days.
constexpr float kReportChartWidth = 500.0f;
constexpr float kReportChartInset = 30.0f;
constexpr float kReportChartRadius = 12.0f;

// The bars are made with no height. DayReport gets their rects and the greatest height they may
// take, and sizes them when it has figures to show.
void MakeReportChart(rt::Runtime& runtime, rt::SceneObject& dialog, DayReport& report) {
    const rt::Vec2 area{kReportChartWidth, 130.0f};
    rt::SceneObject& chart = RoundPanel(
        MakePanel(runtime, &dialog, "Chart", Placement::At({1.0f, 0.0f}, {-kReportChartInset, 72.0f}, area),
                  Palette::Ui("sand", 0.5f)),
        kReportChartRadius, 0.0f);
    constexpr float kLabels = 28.0f;
    // 130 - 28 - 10 = 92: the labels take the bottom 28, and 10 stay free above the tallest bar.
    report.chartHeight = area.y - kLabels - 10.0f;
    const float slot = area.x / kReportHours;
    for (int hour = 0; hour < kReportHours; ++hour) {
        const float left = static_cast<float>(hour) * slot;
        // Anchored to the chart's bottom left and lifted by the label height, so a bar grows
        // upwards from just above its hour. Each slot is 500 / 12, about 41.7 wide, and the bar
        // leaves 5 free on either side.
        rt::SceneObject& bar =
            MakePanel(runtime, &chart, "Bar" + std::to_string(hour + 1),
                      Placement::At({0.0f, 1.0f}, {left + 5.0f, -kLabels}, {slot - 10.0f, 0.0f}),
                      Palette::Ui("button"));
        // Pushed in hour order, so index 0 is the hour from 10 AM and index 11 the one from 9 PM.
        report.bars.emplace_back(*bar.Get<rt::UiRect>());
        // Turns the 24-hour count into a 12-hour dial without ever giving 0. Bar 0 gives 9 % 12 +
        // 1 = 10, bar 2 gives 11 % 12 + 1 = 12, bar 3 gives 12 % 12 + 1 = 1 and the last, bar 11,
        // gives 20 % 12 + 1 = 9.
        const int clockHour = (kReportFirstHour + hour - 1) % 12 + 1;
        MakeText(runtime, &chart, "Hour" + std::to_string(hour + 1),
                 Placement::At({0.0f, 1.0f}, {left, -2.0f}, {slot, kLabels - 4.0f}),
                 std::to_string(clockHour), {20.0f, Palette::Ui("panel")});
    }
}

// Bars hang from the top of the chart's plot, which the report moves and sizes about the baseline.
void MakeReportHistory(rt::Runtime& runtime, rt::SceneObject& dialog, DayReport& report) {
    MakeText(runtime, &dialog, "HistoryCaption",
             Placement::At({1.0f, 0.0f}, {-kReportChartInset, 212.0f}, {kReportChartWidth, 30.0f}),
             "Profit By Day", {22.0f, Palette::Ui("wood"), rt::HorizontalAlign::Left});
    // Takes the same rectangle as the caption but aligns right, so the two share one line and this
    // one stands over the right-hand end of the chart, where the latest day belongs.
    MakeText(runtime, &dialog, "Today",
             Placement::At({1.0f, 0.0f}, {-kReportChartInset, 212.0f}, {kReportChartWidth, 30.0f}), "Today",
             {22.0f, Palette::Ui("wood"), rt::HorizontalAlign::Right});
    const rt::Vec2 area{kReportChartWidth, 104.0f};
    rt::SceneObject& chart = RoundPanel(
        MakePanel(runtime, &dialog, "History",
                  Placement::At({1.0f, 0.0f}, {-kReportChartInset, 244.0f}, area), Palette::Ui("sand", 0.5f)),
        kReportChartRadius, 0.0f);
    constexpr float kPlotInset = 2.0f;
    // 104 - 2 * 2 = 100, the height of the plot made next. Both use kPlotInset, so bars scaled to
    // this height stay inside the plot.
    report.historyHeight = area.y - 2.0f * kPlotInset;
    // Fully transparent: it only gives the bars and the baseline a common area to be placed in.
    rt::SceneObject& plot = MakePanel(runtime, &chart, "Plot", Placement::Inset(kPlotInset), rt::Vec4(0.0f));
    report.gainColor = Palette::Ui("leaf");
    report.lossColor = Palette::Ui("rust");
    const float slot = area.x / kReportDays;
    for (int day = 0; day < kReportDays; ++day) {
        // Anchored at the top, unlike the hour bars, because a day can end in profit or loss and
        // its bar may lie on either side of the baseline. The last bar ends at 13 * 35.71 + 4 +
        // 27.71 = 496, exactly the width of the plot.
        rt::SceneObject& bar = MakePanel(
            runtime, &plot, "Day" + std::to_string(day + 1),
            Placement::At({0.0f, 0.0f}, {static_cast<float>(day) * slot + 4.0f, 0.0f}, {slot - 8.0f, 0.0f}),
            report.gainColor);
        report.historyBars.emplace_back(*bar.Get<rt::UiRect>());
    }
    // Spans the plot from left to right, so the width of 0 adds nothing to the span, and is 3
    // thick. The pivot in the middle means that the height the report gives it is the centre of
    // the line, not its top edge.
    Placement line = Placement::Span({0.0f, 0.0f}, {1.0f, 0.0f});
    line.pivot = {0.5f, 0.5f};
    line.size = {0.0f, 3.0f};
    report.historyBaseline =
        *MakePanel(runtime, &plot, "Baseline", line, Palette::Ui("panel")).Get<rt::UiRect>();
}

void MakeDayReport(rt::Runtime& runtime, rt::SceneObject& canvas, GameHud& hud) {
    // Clear of the walking controls, the delivery panel and the focus prompt. It only shows figures, so
    // the look area behind it still turns the view. Its holder lets the payment screens put it away while
    // a customer pays (see DayClock).
    rt::SceneObject& holder = runtime.CreateObject("Report", &canvas);
    const rt::Vec2 size{1000.0f, 360.0f};
    rt::SceneObject& dialog = RoundPanel(MakePanel(runtime, &holder, "DayReport",
                                                   Placement::At({0.5f, 0.0f}, {0.0f, kReportTop}, size),
                                                   Palette::Ui("cream", 0.96f)));
    dialog.Add<ScaleEffect>();
    dialog.SetActive(false);
    MakeText(runtime, &dialog, "Title", Placement::At({0.5f, 0.0f}, {0.0f, 10.0f}, {800.0f, 56.0f}),
             "Day Report", TextStyle::Title(44.0f, Palette::Ui("rust")));
    // Kept on the canvas, not on the dialog, which starts inactive, so the report stays live while
    // its panel is closed.
    auto& report = canvas.Add<DayReport>();
    report.panel = dialog;
    const TextStyle figures{25.0f, Palette::Ui("panel"), rt::HorizontalAlign::Left, rt::VerticalAlign::Top};
    report.summaryText = MakeText(runtime, &dialog, "Summary",
                                  Placement::At({0.0f, 0.0f}, {34.0f, 72.0f}, {420.0f, 186.0f}), "", figures);
    // The same style as the figures but for the colour. The summary ends at 72 + 186 = 258 and the
    // result starts at 260, so a longer summary needs both boxes changed.
    TextStyle result = figures;
    result.color = Palette::Ui("rust");
    report.resultText = MakeText(runtime, &dialog, "Result",
                                 Placement::At({0.0f, 0.0f}, {34.0f, 260.0f}, {420.0f, 94.0f}), "", result);
    // The right side is filled from top to bottom: the hours at 72 to 202, the captions at 212 to
    // 242 and the history at 244 to 348, inside a dialog 360 high. Making one taller means moving
    // those below it.
    MakeReportChart(runtime, dialog, report);
    MakeReportHistory(runtime, dialog, report);
    hud.dayReport = &report;
}

void MakeFadeCover(rt::Runtime& runtime, GameHud& hud) {
    // The highest sort order of the canvases made here, so the cover lies over the HUD and the
    // popups alike.
    rt::SceneObject& fade = MakeCanvas(runtime, "Fade", 20);
    hud.fadeCover = &MakePanel(runtime, &fade, "Cover", Placement::Fill(), Palette::Ui("ink"), true);
    hud.fadeCover->SetActive(false);
}

// A closed panel of the top-up, with its message under the title.
Popup TopUpDialog(rt::Runtime& runtime, rt::SceneObject& popups, std::string name, std::string title,
                  std::string message) {
    // The caller adds the buttons to the returned popup, since the panels differ in how many they
    // have and what they do.
    const Popup popup = Popup::Make(runtime, popups, std::move(name), std::move(title), {860.0f, 500.0f});
    MakeText(runtime, &popup.dialog(), "Message",
             Placement::At({0.5f, 0.0f}, {0.0f, 130.0f}, {760.0f, 150.0f}), std::move(message),
             {38.0f, Palette::Ui("panel")});
    return popup;
}

void MakeTopUpPanels(rt::Runtime& runtime, GameHud& hud) {
    rt::SceneObject& popups = MakeCanvas(runtime, "Popups", 10);
    // Also the parent of the scene's ad-break cover, which is built after this.
    hud.popups = &popups;
    ManageCoins& coins = *hud.coins;
    const rt::Ref<ManageCoins> wallet(coins);

    // The 250 is only wording here. The amount isn't passed to ManageCoins, so these texts have to
    // be kept in step with what it pays out.
    const Popup watchAd = TopUpDialog(runtime, popups, "WatchAd", "Get 250 Coins",
                                      "Watch a short video and 250 coins are yours.");
    // The wallet gets the backdrop rather than the dialog, here and for the other two panels, so a
    // popup opens and closes as a whole.
    coins.watchAd = watchAd.backdrop();
    BindClick(watchAd.Button("Watch", "Watch", -180.0f, "button"), wallet, &ManageCoins::showRewardedAd);
    // NoInternetOk is the closing action of all three panels, not just the one it is named after,
    // so a change to it has to suit a declined video and a video that isn't ready as well.
    BindClick(watchAd.CloseButton(180.0f, "teal"), wallet, &ManageCoins::NoInternetOk);

    const Popup noInternet = TopUpDialog(runtime, popups, "NoInternet", "No Internet",
                                         "Connect to the internet to watch a video.");
    coins.noInternet = noInternet.backdrop();
    BindClick(noInternet.Button("Ok", "OK", 0.0f, "teal"), wallet, &ManageCoins::NoInternetOk);

    const Popup notReady = TopUpDialog(runtime, popups, "AdNotReady", "Video Not Ready",
                                       "No video is ready right now. Please try again later.");
    coins.adNotReadyPanel = notReady.backdrop();
    BindClick(notReady.Button("Ok", "OK", 0.0f, "teal"), wallet, &ManageCoins::NoInternetOk);
}

}  // namespace

GameHud Hud::Build(rt::Runtime& runtime, const std::string& guidance, const FreeModeLayout& layout) {
    // Filled in step by step by the calls below and returned by value. It holds pointers to
    // objects of the scene, so copies of it refer to the same widgets.
    GameHud hud;
    rt::SceneObject& canvas = MakeCanvas(runtime, "HUD");
    hud.canvas = &canvas;
    hud.controls = MakeOnScreenControls(runtime, canvas);
    // The interact and throw buttons stay off until there is something to use or throw; the parts
    // that get them from the GameHud switch them on.
    hud.controls.interact->SetActive(false);
    hud.controls.throwButton->SetActive(false);
    MakeTextLines(runtime, hud, canvas, guidance);
    MakeCoinBalance(runtime, canvas, hud);
    MakeMinimap(runtime, canvas, hud, layout);
    MakeDayClock(runtime, canvas, hud);
    MakeDayReport(runtime, canvas, hud);
    MakeTopUpPanels(runtime, hud);
    MakeFadeCover(runtime, hud);
    return hud;
}

}  // namespace content
