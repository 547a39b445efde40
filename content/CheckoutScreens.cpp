/*
 * Builds the canvas used at the checkout counter and wires its buttons to a PaymentManager. The
 * leave group comes first, because the total shown in it is also handed to the manager. The
 * manager is then added to the Payment group, and each builder after it makes one screen, stores
 * it in the manager and binds its buttons to manager calls. The screens and the leave group start
 * inactive. Sizes and places come from one shared grid of cells, so the change screen, the money
 * buttons and the card terminal line up.
 */
#include "content/CheckoutScreens.h"

#include <functional>
#include <string>

#include "content/Icons.h"
#include "content/Palette.h"
#include "content/UiKit.h"
#include "customers/PaymentManager.h"
#include "effects/UISlideIn.h"
#include "flow/HidesWhileLive.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/NumberText.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/UiRect.h"
#include "sound/GameSounds.h"

namespace content {
namespace {

constexpr float kMargin = ui::kMargin;
// The total stands under the coin balance, which ends 168 pixels down.
constexpr float kBelowCoins = 184.0f;
const rt::Vec2 kTotalSize{400.0f, 150.0f};
// The leave control sits where the HUD's interact button is.
const rt::Vec2 kThumb(ui::kThumbButton);
constexpr float kThumbGap = 36.0f;
// The payment screens stand in a column right of the middle: left of the column of the minimap and the
// day clock at the right edge, right of where the counter's items show in the counter's view, and below
// the HUD's delivery countdown, which ends 356 pixels down.
constexpr float kRightColumn = 320.0f;
// The change screen fills the payment column from below the countdown down to the money buttons.
constexpr float kChangeScreenHeight = 114.0f;
// Used both between cells and between the screens of the payment column.
constexpr float kGap = 16.0f;
constexpr float kPadding = 24.0f;
// The money buttons and the terminal's keys: five columns of three rows, wide rather than tall.
constexpr int kColumns = 5;
// Both panels fill these 15 cells exactly when there are 11 money values: 11 plus two buttons of 2
// cells, and on the terminal 12 keys plus an OK of 3 cells. Changing rows or columns means placing
// the wide buttons anew.
constexpr int kRows = 3;
const rt::Vec2 kKey{ui::kButton, ui::kButton};
constexpr float kDisplayHeight = 90.0f;

using Action = std::function<void(PaymentManager&)>;

// The listener keeps a Ref and tests it at each click, so a button that outlasts the manager does
// nothing. The action is moved into the listener, which then owns it along with whatever it
// captured.
void Bind(rt::Button& button, const rt::Ref<PaymentManager>& payment, Action action) {
    button.AddListener([payment, action = std::move(action)] {
        if (payment) action(*payment);
    });
}

// A rectangle pinned by its top left corner, `offset` pixels into the parent.
Placement TopLeft(const rt::Vec2& offset, const rt::Vec2& size) {
    // The pivot is set to the corner as well, so the offset gives where the rectangle's own top
    // left corner lies, and the grid sums below can be used as they are.
    Placement placement = Placement::At({0.0f, 0.0f}, offset, size);
    placement.pivot = {0.0f, 0.0f};
    return placement;
}

// The spot of a grid cell `columns` wide starting `top` pixels down, with a gap between cells.
Placement Cell(int column, int row, const rt::Vec2& cell, float top, int span = 1) {
    // A wide cell also covers the gaps it bridges, which keeps its right edge flush with the
    // column it ends in. With keys 100 wide, a span of 3 is 3 * 100 + 2 * 16 = 332.
    const float width = static_cast<float>(span) * cell.x + static_cast<float>(span - 1) * kGap;
    return TopLeft({kPadding + static_cast<float>(column) * (cell.x + kGap),
                    top + static_cast<float>(row) * (cell.y + kGap)},
                   {width, cell.y});
}

// Includes the padding on both sides, matching Cell, which starts column 0 at the padding. Five
// columns 100 wide give 48 + 500 + 64 = 612; the last cell ends at 588, leaving 24 on the right.
float GridWidth(int columns, const rt::Vec2& cell) {
    return 2.0f * kPadding + static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * kGap;
}

// Rows of cells with the gaps between them.
float RowsHeight(int rows, const rt::Vec2& cell) {
    // Unlike GridWidth this leaves the padding out, since the card panel has its display above the
    // rows; callers add their own. Three rows 100 tall give 300 + 32 = 332.
    return static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * kGap;
}

// Kept in one place because the change screen is lifted by this height; a panel sized in another
// way would overlap it or leave a hole.
float ChangePanelHeight() {
    return 2.0f * kPadding + RowsHeight(kRows, kKey);
}

// A screen of the payment column, standing on the screen's bottom edge.
Placement InPaymentColumn(const rt::Vec2& size) {
    // Measured from the bottom right corner, so negative offsets go left and up: past the margin,
    // the 320 pixels of the right column and one gap.
    return Placement::At({1.0f, 1.0f}, {-kMargin - kRightColumn - kGap, -kMargin}, size);
}

// The group fills its parent, so children can be anchored as if they stood on the parent itself,
// yet be switched together.
rt::SceneObject& MakeGroupOn(rt::Runtime& runtime, rt::SceneObject& parent, std::string name) {
    rt::SceneObject& group = runtime.CreateObject(std::move(name), &parent);
    Place(group, Placement::Fill());
    return group;
}

// Returns the amount's text rather than the panel, since the amount is what changes later; the
// caption stays fixed.
rt::Text& MakeTotal(rt::Runtime& runtime, rt::SceneObject& parent) {
    rt::SceneObject& panel = RoundPanel(MakePanel(
        runtime, &parent, "Total", TopLeft({kMargin, kBelowCoins}, kTotalSize), Palette::Ui("panel", 0.85f)));
    MakeText(runtime, &panel, "Caption", Placement::At({0.5f, 0.0f}, {0.0f, 14.0f}, {360.0f, 40.0f}), "Total",
             {30.0f, Palette::Ui("cream")});
    return MakeText(runtime, &panel, "Amount", Placement::At({0.5f, 1.0f}, {0.0f, -12.0f}, {360.0f, 80.0f}),
                    "$0", {64.0f, Palette::Ui("white")});
}

rt::SceneObject& MakeLeaveCounter(rt::Runtime& runtime, rt::SceneObject& canvas, const GameHud& hud,
                                  CheckoutScreens::Parts& parts) {
    rt::SceneObject& leave = MakeGroupOn(runtime, canvas, "LeaveCounter");
    auto& hides = leave.Add<HidesWhileLive>();
    // Parts the HUD does not have are null and are skipped, as the list is filled by
    // dereferencing.
    for (rt::SceneObject* walking : {hud.controls.lookArea, hud.controls.joystick, hud.crosshair}) {
        if (walking) hides.hidden.emplace_back(*walking);
    }
    // Where the HUD's own interact button shows, so the thumb finds it in the same place.
    MakeControlButton(runtime, &leave, "Interact",
                      Placement::At({1.0f, 1.0f}, {-kMargin, -kMargin - kThumb.y - kThumbGap}, kThumb),
                      "Leave", icons::kBack, Palette::Ui("button", 0.92f));
    // The total is a child of the leave group and so shows and hides with it. It goes out through
    // parts because the return value is already the group.
    parts.total = &MakeTotal(runtime, leave);
    leave.SetActive(false);
    return leave;
}

// Three figures side by side: a caption over each amount.
void MakeChangeScreen(rt::Runtime& runtime, rt::SceneObject& payment, PaymentManager& manager) {
    // Right above the money buttons, down from the delivery countdown.
    const float bottom = kMargin + ChangePanelHeight() + kGap;
    // Takes the column's horizontal place and replaces only the height above the bottom edge. With
    // keys 100 tall the money panel is 48 + 332 = 380, so the screen is lifted by the margin plus
    // 380 plus 16.
    Placement placement = InPaymentColumn({GridWidth(kColumns, kKey), kChangeScreenHeight});
    placement.offset.y = -bottom;
    rt::SceneObject& screen =
        RoundPanel(MakePanel(runtime, &payment, "ChangeScreen", placement, Palette::Ui("panel", 0.9f)));
    // Each row names the manager's field that receives its amount text, so the loop below builds
    // and connects the three figures alike.
    const struct {
        const char* name;
        const char* caption;
        const char* start;
        const char* color;
        rt::Ref<rt::Text> PaymentManager::*field;
    } figures[] = {
        {"CashReceived", "Cash Received", "$0", "white", &PaymentManager::cashReceivedText},
        {"ChangeDue", "Change Due", "$0.00", "coin", &PaymentManager::changeToGiveText},
        {"ChangeGiven", "Change Given", "$0.00", "white", &PaymentManager::changeGivenText},
    };
    for (std::size_t i = 0; i < std::size(figures); ++i) {
        // The middle of each third of the screen: 1/6, 1/2 and 5/6 of its width.
        const float column = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::size(figures));
        rt::SceneObject& figure = MakeGroupOn(runtime, screen, figures[i].name);
        MakeText(runtime, &figure, "Caption", Placement::At({column, 0.0f}, {0.0f, 8.0f}, {270.0f, 38.0f}),
                 figures[i].caption, {28.0f, Palette::Ui("cream")});
        // Only the amount is handed to the manager, through the row's member pointer; the caption
        // is never needed again.
        manager.*figures[i].field = MakeText(runtime, &figure, "Amount",
                                             Placement::At({column, 1.0f}, {0.0f, -6.0f}, {270.0f, 62.0f}),
                                             figures[i].start, {52.0f, Palette::Ui(figures[i].color)});
    }
    screen.SetActive(false);
    manager.changeScreen = screen;
}

// The threshold of 1 is the same one that picks the button's colour in MakeChangePanel; change
// both together, or labels and colours will divide notes from coins differently.
std::string MoneyLabel(float value) {
    return value >= 1.0f ? "$" + rt::FloatText(value) : "$" + rt::F2Text(value);
}

void MakeChangePanel(rt::Runtime& runtime, rt::SceneObject& payment, PaymentManager& manager) {
    rt::SceneObject& panel = RoundPanel(MakePanel(
        runtime, &payment, "ChangePanel", InPaymentColumn({GridWidth(kColumns, kKey), ChangePanelHeight()}),
        Palette::Ui("cream", 0.95f), true));
    const rt::Ref<PaymentManager> wallet(manager);
    // The money fills the rows largest first, the notes green and the coins teal; Clear and Give share
    // the last row with the cent.
    int cell = 0;
    // Cells count along the rows: the eighth value has cell 7, so column 7 % 5 = 2 and row 7 / 5 =
    // 1. Row 2 has just column 0 free, so a twelfth value would land under Clear.
    for (const float value : CheckoutScreens::kMoney) {
        rt::Button& button =
            MakeButton(runtime, &panel, "Money" + rt::FloatText(value),
                       Cell(cell % kColumns, cell / kColumns, kKey, kPadding), MoneyLabel(value),
                       Palette::Ui(value >= 1.0f ? "leaf" : "teal"), 44.0f);
        // The value is captured by copy, because the click comes long after the loop variable is
        // gone.
        Bind(button, wallet, [value](PaymentManager& m) { m.AddChange(value); });
        ++cell;
    }
    // Clear covers columns 1 and 2 of this row, Give columns 3 and 4.
    const int lastRow = kRows - 1;
    Bind(MakeButton(runtime, &panel, "Clear", Cell(1, lastRow, kKey, kPadding, 2), "Clear",
                    Palette::Ui("rust")),
         wallet, [](PaymentManager& m) { m.Clear(); });
    Bind(MakeButton(runtime, &panel, "Give", Cell(3, lastRow, kKey, kPadding, 2), "Give Change",
                    Palette::Ui("button"), 40.0f),
         wallet, [](PaymentManager& m) { m.GiveChange(); });
    UISlideIn::AddTo(panel, SlideType::FromBottom);
    panel.SetActive(false);
    manager.changePanel = panel;
}

void MakeCardPanel(rt::Runtime& runtime, rt::SceneObject& payment, PaymentManager& manager) {
    // The keys start below the display with padding on either side of it: 24 + 90 + 24 = 138
    // pixels down. With keys 100 tall the panel is 138 + 332 + 24 = 494 high.
    const float keysTop = kPadding + kDisplayHeight + kPadding;
    const float height = keysTop + RowsHeight(kRows, kKey) + kPadding;
    const float width = GridWidth(kColumns, kKey);
    // Stands at the same spot as the change panel and is as wide, so the two would overlap if both
    // were active.
    rt::SceneObject& panel =
        RoundPanel(MakePanel(runtime, &payment, "CardPanel", InPaymentColumn({width, height}),
                             Palette::Ui("charcoal", 0.97f), true));
    rt::SceneObject& display = MakePanel(
        runtime, &panel, "Display", TopLeft({kPadding, kPadding}, {width - 2.0f * kPadding, kDisplayHeight}),
        Palette::Ui("screen"));
    manager.terminalText = MakeText(runtime, &display, "Amount", Placement::Inset(12.0f), "$",
                                    {56.0f, Palette::Ui("ink"), rt::HorizontalAlign::Right});

    const rt::Ref<PaymentManager> terminal(manager);
    // The key is the text sent to EnterAmount, the label what the button shows. They differ only
    // for "x", which reads "Del", so a label can be reworded without touching what the manager
    // receives.
    const struct {
        const char* name;
        const char* key;
        const char* label;
        const char* color;
    } keys[] = {
        {"Key1", "1", "1", "denim"}, {"Key2", "2", "2", "denim"},   {"Key3", "3", "3", "denim"},
        {"Key4", "4", "4", "denim"}, {"Key5", "5", "5", "denim"},   {"Key6", "6", "6", "denim"},
        {"Key7", "7", "7", "denim"}, {"Key8", "8", "8", "denim"},   {"Key9", "9", "9", "denim"},
        {"Key0", "0", "0", "denim"}, {"KeyDot", ".", ".", "denim"}, {"KeyX", "x", "Del", "rust"},
    };
    // Five to a row, in table order: 1 to 5, then 6 to 0, then the dot and Del in the first two
    // cells of the last row. OK takes the three cells left, so another key would end up beneath
    // it.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        const auto& key = keys[i];
        rt::Button& button =
            MakeButton(runtime, &panel, key.name, Cell(i % kColumns, i / kColumns, kKey, keysTop), key.label,
                       Palette::Ui(key.color), 56.0f);
        // Each listener holds its own string; capturing the table row by reference would leave it
        // dangling once this function returns.
        Bind(button, terminal, [no = std::string(key.key)](PaymentManager& m) { m.EnterAmount(no); });
    }
    Bind(MakeButton(runtime, &panel, "KeyOk", Cell(2, 2, kKey, keysTop, 3), "OK", Palette::Ui("leaf"), 56.0f),
         terminal, [](PaymentManager& m) { m.CardOk(); });
    UISlideIn::AddTo(panel, SlideType::FromRight);
    panel.SetActive(false);
    manager.cardPanel = panel;
}

// The manager is given the backdrop, so switching that one object shows or hides the dialog too.
// Only the dialog has the slide, which leaves the dimming still while the dialog moves.
void MakeIncorrectAmount(rt::Runtime& runtime, rt::SceneObject& payment, PaymentManager& manager) {
    rt::SceneObject& backdrop =
        MakePanel(runtime, &payment, "IncorrectAmount", Placement::Fill(), Palette::Ui("ink", 0.55f), true);
    rt::SceneObject& dialog = RoundPanel(
        MakePanel(runtime, &backdrop, "Dialog", Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), {860.0f, 460.0f}),
                  Palette::Ui("cream"), true));
    MakeText(runtime, &dialog, "Title", Placement::At({0.5f, 0.0f}, {0.0f, 36.0f}, {780.0f, 80.0f}),
             "Incorrect Amount", TextStyle::Title(58.0f, Palette::Ui("rust")));
    MakeText(runtime, &dialog, "Message", Placement::At({0.5f, 0.0f}, {0.0f, 120.0f}, {760.0f, 110.0f}),
             "That is not the right amount. Check it and try again.", {38.0f, Palette::Ui("panel")});
    Bind(
        MakeButton(runtime, &dialog, "Ok", Placement::At({0.5f, 1.0f}, {0.0f, -40.0f}, {320.0f, ui::kButton}),
                   "OK", Palette::Ui("teal")),
        manager, [](PaymentManager& m) { m.IncorrectAmountButton(); });
    UISlideIn::AddTo(dialog, SlideType::FromTop);
    backdrop.SetActive(false);
    manager.incorrectAmountPanel = backdrop;
}

// The clip is chosen here by name, and the source is returned as a Ref for the manager to keep.
rt::Ref<rt::AudioSource> MakeSound(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                   std::string_view clip) {
    auto& source = runtime.CreateObject(std::move(name), &parent).Add<rt::AudioSource>();
    source.SetClipByName(clip);
    return source;
}

}  // namespace

CheckoutScreens::Parts CheckoutScreens::Build(rt::Runtime& runtime, const GameHud& hud) {
    Parts parts;
    rt::SceneObject& canvas = MakeCanvas(runtime, kCanvasName, kSortOrder);
    // Also fills parts.total, which is dereferenced below for the manager, so this call has to
    // come before the payment part.
    parts.leaveCounter = &MakeLeaveCounter(runtime, canvas, hud, parts);

    // This group stays active, unlike the screens under it: it carries the manager and the sound
    // sources, while the screens are switched one by one.
    rt::SceneObject& payment = MakeGroupOn(runtime, canvas, "Payment");
    auto& manager = payment.Add<PaymentManager>();
    parts.payment = &manager;
    // The same text object that Parts hands to the caller, so whoever writes the total last
    // decides what is shown.
    manager.totalAmountText = *parts.total;
    manager.centSound = MakeSound(runtime, payment, "CentSound", GameSounds::kCent);
    manager.dollarSound = MakeSound(runtime, payment, "DollarSound", GameSounds::kDollar);
    // The manager must exist by now, since these builders write their screens and texts into its
    // fields and bind their buttons to it.
    MakeChangeScreen(runtime, payment, manager);
    MakeChangePanel(runtime, payment, manager);
    MakeCardPanel(runtime, payment, manager);
    MakeIncorrectAmount(runtime, payment, manager);
    return parts;
}

}  // namespace content
