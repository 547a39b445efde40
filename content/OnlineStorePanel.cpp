/*
 * Builds the popups of the laptop's shop and connects them with its OnlineStoreManager in both
 * directions. The manager receives the panel, the list, the row template, the cart's total and the
 * popup for too few coins, while the buttons call back into its Buy, ClearCart, Close and
 * OnWelcomeOK. Nothing here fills the list or works out prices. Build needs the HUD's popups
 * canvas, and returns the welcome popup, which LaptopStore hands to the tutorial.
 */
#include "content/OnlineStorePanel.h"

#include <functional>
#include <string>

#include "content/Icons.h"
#include "content/NotEnoughCoins.h"
#include "content/Palette.h"
#include "content/Popup.h"
#include "content/UiKit.h"
#include "effects/UISlideIn.h"
#include "flow/ModalPanel.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/UiRect.h"
#include "store/OnlineStoreManager.h"
#include "store/Product.h"
#include "store/ProductRowName.h"

namespace content {
namespace {

const rt::Vec2 kDialog{1820.0f, 960.0f};
constexpr float kPadding = 40.0f;
// The list and the cart below the title row, side by side.
constexpr float kListTop = 200.0f;
// The cart gets the width that the list, the gap and the padding leave, so widening the list
// narrows the cart.
constexpr float kListWidth = 1400.0f;
constexpr float kGap = 30.0f;
constexpr float kRowHeight = 160.0f;
constexpr float kRowSpacing = 12.0f;
constexpr float kRowInset = 12.0f;
// The rounding of the rows, the list and the cart inside the dialog.
constexpr float kStoreInnerRadius = 18.0f;

using LaptopAction = std::function<void(OnlineStoreManager&)>;

// The manager is looked up through the Ref at each click, so an action always receives a live one,
// and a click after it is gone does nothing.
void Bind(rt::Button& button, const rt::Ref<OnlineStoreManager>& laptop, LaptopAction action) {
    button.AddListener([laptop, action = std::move(action)] {
        if (laptop) action(*laptop);
    });
}

// Pinned by its top left corner, `offset` pixels into the parent.
Placement TopLeft(const rt::Vec2& offset, const rt::Vec2& size) {
    Placement placement = Placement::At({0.0f, 0.0f}, offset, size);
    placement.pivot = {0.0f, 0.0f};
    return placement;
}

// Pinned by its left edge's middle, `x` pixels in and `y` pixels off the parent's middle height.
Placement LeftMiddle(float x, float y, const rt::Vec2& size) {
    return Placement::At({0.0f, 0.5f}, {x, y}, size);
}

// Pinned by its right edge's middle, `x` pixels in from the parent's right edge.
Placement RightMiddle(float x, const rt::Vec2& size) {
    return Placement::At({1.0f, 0.5f}, {-x, 0.0f}, size);
}

// Centred unless told otherwise, which suits the buttons' neighbours and the cart; the row's
// left-hand texts pass Left.
TextStyle Style(float size, std::string_view color, rt::HorizontalAlign align = rt::HorizontalAlign::Center) {
    return {size, Palette::Ui(color), align};
}

TextStyle TitleStyle(float size) {
    TextStyle title = Style(size, "rust", rt::HorizontalAlign::Left);
    title.title = true;
    return title;
}

// The row the laptop copies: its parts from the left, and its controls from the right edge.
Product& MakeRowTemplate(rt::Runtime& runtime, rt::SceneObject& dialog) {
    // Anchored across its parent's whole width, with a negative size that trims 12 pixels from
    // each side: in the 1400-pixel list a row is 1376 wide. The width therefore follows whatever
    // parent a copy is given, while the height stays 160.
    rt::SceneObject& row =
        MakePanel(runtime, &dialog, "RowTemplate",
                  {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {-2.0f * kRowInset, kRowHeight}},
                  Palette::Ui("white"));
    RoundPanel(row, kStoreInnerRadius, 0.0f);
    // The template itself stays closed; it is there to be copied, not shown.
    row.SetActive(false);
    auto& product = row.Add<Product>();
    row.Add<ProductRowName>();
    // 132 pixels in a row of 160 leave 14 above and below, the same as the offset from the left.
    // The picture ends at 146, and the texts start at 166.
    product.itemImage =
        MakePanel(runtime, &row, "Picture", LeftMiddle(14.0f, 0.0f, rt::Vec2(132.0f)), Palette::Ui("white"))
            .Get<rt::Image>();
    const auto left = rt::HorizontalAlign::Left;
    // Three lines beside the picture: the name, the box price, and the units with the cost of each.
    product.nameText = MakeText(runtime, &row, "Name", LeftMiddle(166.0f, -44.0f, {380.0f, 56.0f}), "",
                                Style(40.0f, "panel", left));
    // A fixed caption, so it is not kept in the product. It ends at 326, just before the price at
    // 330. The three lines are centred 44 above, 8 below and 50 below the row's middle, and their
    // boxes do not overlap.
    MakeText(runtime, &row, "BoxPrice", LeftMiddle(166.0f, 8.0f, {160.0f, 44.0f}), "Box Price",
             Style(30.0f, "wood", left));
    product.unitPriceText = MakeText(runtime, &row, "UnitPrice", LeftMiddle(330.0f, 8.0f, {200.0f, 44.0f}),
                                     "", Style(36.0f, "rust", left));
    product.unitsText = MakeText(runtime, &row, "Units", LeftMiddle(166.0f, 50.0f, {160.0f, 40.0f}), "",
                                 Style(30.0f, "wood", left));
    product.unitCostText = MakeText(runtime, &row, "UnitCost", LeftMiddle(330.0f, 50.0f, {220.0f, 40.0f}), "",
                                    Style(30.0f, "rust", left));

    const rt::Vec2 button(ui::kButton);
    // Offsets here count from the row's right edge and are written out by hand. This button covers
    // 14 to 234, the total 250 to 400, and the plus button starts at 416, which leaves gaps of 16.
    // Widening one control means moving those to its left.
    product.addButton = MakeButton(runtime, &row, "Add", RightMiddle(14.0f, {220.0f, ui::kButton}),
                                   "Add To Cart", Palette::Ui("button"), 34.0f);
    product.totalPriceText =
        MakeText(runtime, &row, "Total", RightMiddle(250.0f, {150.0f, 70.0f}), "", Style(44.0f, "rust"));
    // No listener is attached to the plus, minus and add buttons here; the product just gets
    // references to them.
    product.plusButton =
        MakeButton(runtime, &row, "Plus", RightMiddle(416.0f, button), "+", Palette::Ui("teal"), 72.0f);
    product.quantityText =
        MakeText(runtime, &row, "Quantity", RightMiddle(566.0f, {90.0f, 70.0f}), "1", Style(48.0f, "panel"));
    product.minusButton =
        MakeButton(runtime, &row, "Minus", RightMiddle(672.0f, button), "-", Palette::Ui("teal"), 72.0f);
    return product;
}

void MakeCart(rt::Runtime& runtime, rt::SceneObject& dialog, OnlineStoreManager& laptop) {
    // 1820 - 80 - 1400 - 30 = 310 pixels wide and 960 - 200 - 40 = 720 high, the same height as
    // the list beside it.
    const float width = kDialog.x - 2.0f * kPadding - kListWidth - kGap;
    const float height = kDialog.y - kListTop - kPadding;
    rt::SceneObject& cart = RoundPanel(
        MakePanel(runtime, &dialog, "Cart",
                  TopLeft({kPadding + kListWidth + kGap, kListTop}, {width, height}), Palette::Ui("panel")),
        kStoreInnerRadius, 0.0f);
    MakeText(runtime, &cart, "Caption", Placement::At({0.5f, 0.0f}, {0.0f, 40.0f}, {width - 40.0f, 60.0f}),
             "Cart Total", Style(40.0f, "cream"));
    // Shows "$0" until the manager, which holds this text, writes a total.
    laptop.totalPriceText = MakeText(runtime, &cart, "Total",
                                     Placement::At({0.5f, 0.0f}, {0.0f, 110.0f}, {width - 40.0f, 110.0f}),
                                     "$0", Style(84.0f, "coin"));
    MakeText(runtime, &cart, "Note", Placement::At({0.5f, 0.0f}, {0.0f, 245.0f}, {width - 50.0f, 110.0f}),
             "Boxes arrive outside the store.", Style(30.0f, "sand"));
    const rt::Ref<OnlineStoreManager> held(laptop);
    const rt::Vec2 button{width - 40.0f, ui::kButton};
    // Stacked from the bottom up: Clear sits 20 pixels above the cart's edge, and Buy a button's
    // height and another 20 above that.
    Bind(MakeButton(runtime, &cart, "Buy",
                    Placement::At({0.5f, 1.0f}, {0.0f, -20.0f - ui::kButton - 20.0f}, button), "Buy",
                    Palette::Ui("button"), 52.0f),
         held, [](OnlineStoreManager& m) { m.Buy(); });
    Bind(MakeButton(runtime, &cart, "Clear", Placement::At({0.5f, 1.0f}, {0.0f, -20.0f}, button),
                    "Clear Cart", Palette::Ui("teal")),
         held, [](OnlineStoreManager& m) { m.ClearCart(); });
}

void MakeStore(rt::Runtime& runtime, rt::SceneObject& popups, OnlineStoreManager& laptop) {
    // A full-screen dimming panel that takes presses, so those beside the dialog do not reach what
    // lies behind.
    rt::SceneObject& backdrop = MakePanel(runtime, &popups, OnlineStorePanel::kPanelName, Placement::Fill(),
                                          Palette::Ui("ink", 0.55f), true);
    backdrop.Add<ModalPanel>();
    backdrop.SetActive(false);
    laptop.storePanel = backdrop;
    rt::SceneObject& dialog = RoundPanel(MakePanel(runtime, &backdrop, "Dialog",
                                                   Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), kDialog),
                                                   Palette::Ui("cream"), true));
    // On the dialog alone, so the dimmed backdrop does not slide with it.
    UISlideIn::AddTo(dialog, SlideType::FromBottom);
    MakeText(runtime, &dialog, "Title", TopLeft({kPadding + 8.0f, 50.0f}, {900.0f, 100.0f}), "Online Store",
             TitleStyle(68.0f));
    const rt::Ref<OnlineStoreManager> held(laptop);
    rt::Button& close = MakeButton(runtime, &dialog, "Close",
                                   Placement::At({1.0f, 0.0f}, {-kPadding, 24.0f}, {240.0f, ui::kButton}),
                                   "Close", Palette::Ui("teal"));
    LeadWithIcon(runtime, close.object(), icons::kClose);
    // Closing goes through the manager rather than hiding the backdrop directly, so the manager
    // knows that its panel was closed.
    Bind(close, held, [](OnlineStoreManager& m) { m.Close(); });

    // A drag anywhere on the list scrolls it, between rows too.
    rt::SceneObject& list =
        MakePanel(runtime, &dialog, "List",
                  TopLeft({kPadding, kListTop}, {kListWidth, kDialog.y - kListTop - kPadding}),
                  Palette::Ui("sand", 0.6f), true);
    RoundPanel(list, kStoreInnerRadius, 0.0f);
    // Four rows with their spacing take 4 * 160 + 3 * 12 = 676 of the list's 720 pixels; more than
    // that needs scrolling.
    list.Add<rt::ScrollList>().spacing = kRowSpacing;
    laptop.contentTransform = list;
    // Built under the dialog, not under the list, so the template is not one of the list's own
    // entries.
    laptop.onlineProduct = MakeRowTemplate(runtime, dialog);
    MakeCart(runtime, dialog, laptop);
}

rt::SceneObject& MakeWelcome(rt::Runtime& runtime, rt::SceneObject& popups, OnlineStoreManager& laptop) {
    const Popup popup = Popup::Make(runtime, popups, OnlineStorePanel::kWelcomeName, "Welcome To Your Store",
                                    {1000.0f, 600.0f});
    popup.Line("Order", 180.0f, "Order stock on the laptop at the counter.");
    popup.Line("Carry", 250.0f, "Carry the boxes in to their shelves,");
    popup.Line("Open", 320.0f, "set the prices and open the store.");
    const rt::Ref<OnlineStoreManager> held(laptop);
    const rt::Ref<rt::SceneObject> panel(popup.backdrop());
    // The two checks are independent: the popup closes even when the laptop is gone, and the
    // laptop is told even when the popup is.
    popup.Button("Ok", "OK", 0.0f, "button").AddListener([held, panel] {
        if (panel) panel->SetActive(false);
        if (held) held->OnWelcomeOK();
    });
    return popup.backdrop();
}

}  // namespace

rt::SceneObject* OnlineStorePanel::Build(rt::Runtime& runtime, const GameHud& hud,
                                         OnlineStoreManager& laptop) {
    // Without a popups canvas nothing is built and the laptop's fields stay as they were; the
    // caller gets null for the welcome panel.
    if (!hud.popups) return nullptr;
    MakeStore(runtime, *hud.popups, laptop);
    // The canvas was checked above, so the null that NotEnoughCoins gives without one cannot come
    // back here.
    laptop.notEnoughCoinsToPurchaseShoePanel =
        NotEnoughCoins::Build(runtime, hud, "NoCoinsForOrder", "The cart costs more than your coins.");
    return &MakeWelcome(runtime, *hud.popups, laptop);
}

}  // namespace content
