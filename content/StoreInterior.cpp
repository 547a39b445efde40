#include "content/StoreInterior.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Checkout.h"
#include "content/DealerFigure.h"
#include "content/Kit.h"
#include "content/Palette.h"
#include "content/Popup.h"
#include "content/ShelfFurniture.h"
#include "content/UiKit.h"
#include "effects/LCDScreen.h"
#include "effects/PendulumEffect.h"
#include "interaction/DustBin.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/BlockText.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"
#include "state/NightLight.h"
#include "store/AdvertPrice.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "store/ShelfPrice.h"
#include "store/StoreManger.h"
#include "store/StoreStatus.h"
#include "store/StoreTour.h"
#include "store/UIManager.h"

namespace content {
namespace {

// Percent of profit a step button of the price panel adds or takes.
const float kProfitStep = 5.0f;

void MakeInteractable(rt::SceneObject& object) {
    object.SetLayer(rt::Layers::NameToLayer("Interactable"));
}

bool HoldsWholeUnits(const Catalogue& catalogue, const std::string& shelfType) {
    for (const Product& product : catalogue.products()) {
        if (product.itemInfo.shelfType == shelfType) return Catalogue::IsWholeUnit(product.kind);
    }
    return false;
}

// The slots on the shelf's boards, in filling order.
void MakeSlots(rt::Runtime& runtime, rt::SceneObject& body, Shelf& shelf, const rt::Vec3& shelfSize,
               const std::vector<ShelfBoardLayout>& boards) {
    for (const ShelfBoardLayout& board : boards) {
        for (const rt::Vec2& place : board.slots) {
            const std::string name = "Slot" + std::to_string(shelf.positionsToPlace.size() + 1);
            rt::SceneObject& slot =
                MakeGroup(runtime, &body, name, {place.x, board.top - 0.5f * shelfSize.y, place.y});
            slot.Add<PendulumEffect>();
            shelf.positionsToPlace.push_back(slot);
        }
    }
    shelf.placeEffect = true;
}

// The price label on the shelf's face, clipped to the rail of its middle board, with the price in block
// figures on its front; focusing it prompts and shows `interactButton`, which opens the price panel.
ShelfPrice& MakePriceLabel(rt::Runtime& runtime, rt::SceneObject& body, const ShelfGridLayout& grid,
                           const std::vector<ShelfBoardLayout>& boards, rt::SceneObject* interactButton) {
    const rt::Vec3 size{0.4f, 0.18f, 0.06f};
    const rt::Vec3 rail = ShelfFurniture::RailCentre(grid.size, grid.frame, boards[boards.size() / 2]);
    const rt::Vec3 at{0.0f, rail.y, rail.z + 0.5f * size.z};
    rt::SceneObject& label =
        MakeStaticBox(runtime, &body, "PriceLabel", at, size, Paint("white"), rt::NavRole::None);
    MakeInteractable(label);
    auto& price = label.Add<ShelfPrice>();
    price.promptText = "Set Price";
    price.interactButton = interactButton;
    price.meshRenderer = label.Get<rt::MeshRenderer>();
    rt::SceneObject& figures = MakeGroup(runtime, &label, "PriceText", {0.0f, 0.0f, 0.5f * size.z + 0.01f});
    figures.Add<rt::MeshRenderer>().materials = {Paint("ink")};
    price.priceText = figures.Add<rt::Text>();
    figures.Add<rt::BlockText>().pixel = 0.02f;
    return price;
}

// A shelf's furniture for boxed or for whole units, shared by the shelves of that kind.
struct ShelfKind {
    const std::vector<ShelfBoardLayout>& boards;
    const ShelfFurniture& furniture;
};

void MakeShelf(rt::Runtime& runtime, rt::SceneObject& parent, const ShelfGridLayout& grid,
               const std::string& name, const rt::Vec3& position, const std::string& shelfType,
               const ShelfKind& kind, const GameHud& hud) {
    rt::SceneObject& body = MakeStaticBox(runtime, &parent, name, position, grid.size, Paint("wood"));
    kind.furniture.Dress(runtime, body);
    MakeInteractable(body);
    auto& shelf = body.Add<Shelf>();
    shelf.itemInfo.shelfType = shelfType;
    shelf.promptText = "Place Items";
    shelf.meshRenderer = body.Get<rt::MeshRenderer>();
    if (hud.controls.interact) shelf.interactButton = *hud.controls.interact;
    MakeSlots(runtime, body, shelf, grid.size, kind.boards);
    shelf.customerPosition =
        MakeGroup(runtime, &body, "CustomerPosition",
                  {0.0f, -0.5f * grid.size.y, 0.5f * grid.size.z + grid.customerDistance});
    shelf.shelfPrice = MakePriceLabel(runtime, body, grid, kind.boards, hud.controls.interact);
}

void MakeShelves(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                 const Catalogue& catalogue, const GameHud& hud) {
    rt::SceneObject& shelves = MakeGroup(runtime, &root, "Shelves");
    const std::vector<std::string> types = catalogue.ShelfTypes();
    if (types.empty()) return;
    const ShelfGridLayout& grid = store.shelves;
    const int count = std::max<int>(grid.minimumCount, static_cast<int>(types.size()));
    const int columns = static_cast<int>(grid.columns.size());
    const float y = store.floorHeight + 0.5f * grid.size.y;
    const float backRowZ = -0.5f * store.size.z + 0.5f * store.wall + 0.5f * grid.size.z + grid.backWallGap;
    const ShelfFurniture boxedFurniture = ShelfFurniture::Build(grid.size, grid.frame, grid.boxedUnits);
    const ShelfFurniture wholeFurniture = ShelfFurniture::Build(grid.size, grid.frame, grid.wholeUnits);
    const ShelfKind boxed{grid.boxedUnits, boxedFurniture};
    const ShelfKind whole{grid.wholeUnits, wholeFurniture};
    for (int i = 0; i < count; ++i) {
        const std::string& type = types[static_cast<std::size_t>(i) % types.size()];
        const int repeat = i / static_cast<int>(types.size());
        const std::string name = type + "Shelf" + (repeat > 0 ? std::to_string(repeat + 1) : "");
        // Past the back row, further rows stand across the floor towards the entrance.
        const int row = i / columns;
        const float x = grid.columns[static_cast<std::size_t>(i % columns)];
        const float z = row == 0 ? backRowZ : grid.middleRowZ + static_cast<float>(row - 1) * grid.rowSpacing;
        MakeShelf(runtime, shelves, grid, name, {x, y, z}, type,
                  HoldsWholeUnits(catalogue, type) ? whole : boxed, hud);
    }
}

// The dust bin near the counter.
void MakeDustBin(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store, const GameHud& hud) {
    const DustBinLayout& layout = store.dustBin;
    const rt::Vec3 at{layout.x, store.floorHeight + 0.5f * layout.size.y,
                      0.5f * store.size.z - layout.fromFront};
    rt::SceneObject& bin = MakeStaticBox(runtime, &root, "DustBin", at, layout.size, Paint("charcoal"));
    MakeInteractable(bin);
    auto& dustBin = bin.Add<DustBin>();
    dustBin.promptText = "Throw Away";
    dustBin.meshRenderer = bin.Get<rt::MeshRenderer>();
    if (hud.controls.interact) dustBin.interactButton = *hud.controls.interact;
}

// The open/closed sign outside, beside the entrance, with its two faces.
void MakeStatusSign(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                    const GameHud& hud) {
    const rt::Vec3 at{store.door.offset + 0.5f * store.door.width + store.sign.pastDoorEdge,
                      store.floorHeight + store.sign.height, 0.5f * store.size.z + 0.5f * store.wall + 0.05f};
    rt::SceneObject& board = MakeStaticBox(runtime, &root, "StoreStatus", at, {0.9f, 0.5f, 0.05f},
                                           Paint("cream"), rt::NavRole::None);
    MakeInteractable(board);
    rt::SceneObject& open = MakeGroup(runtime, &board, "OpenTag");
    MakeBlockLetters(runtime, &open, "Letters", "OPEN", {0.0f, 0.0f, 0.035f}, 0.05f, Paint("leaf"));
    rt::SceneObject& closed = MakeGroup(runtime, &board, "CloseTag");
    MakeBlockLetters(runtime, &closed, "Letters", "CLOSED", {0.0f, 0.0f, 0.035f}, 0.04f, Paint("rust"));
    open.SetActive(false);
    auto& status = board.Add<StoreStatus>();
    status.meshRenderer = board.Get<rt::MeshRenderer>();
    if (hud.controls.interact) status.interactButton = *hud.controls.interact;
    status.openTag = open;
    status.closeTag = closed;
}

// A slide's price in block figures, kept to the store's selling price of the product (AdvertPrice).
void MakeAdvertPrice(rt::Runtime& runtime, rt::SceneObject& slide, const ItemInfo& product) {
    rt::SceneObject& figures = MakeGroup(runtime, &slide, "Price", {0.0f, -0.25f, 0.02f});
    figures.Add<rt::MeshRenderer>().materials = {Paint("ink")};
    auto& price = figures.Add<AdvertPrice>();
    price.productID = product.ID;
    price.cost = product.price;
    price.priceText = figures.Add<rt::Text>();
    figures.Add<rt::BlockText>().pixel = 0.06f;
}

// The screen on the back wall above the shelves, with a slideshow of the catalogue's products (LCDScreen):
// each slide is the product's name and the store's price in lit figures on its packaging colour.
void MakeAdvertScreen(rt::Runtime& runtime, rt::SceneObject& root, const StoreLayout& store,
                      const Catalogue& catalogue) {
    const rt::Vec2 centre = store.advertScreen.centre;
    const rt::Vec2 size = store.advertScreen.size;
    const float wallFace = -0.5f * store.size.z + 0.5f * store.wall;
    rt::SceneObject& screen =
        MakeDecor(runtime, &root, "AdvertScreen", {centre.x, store.floorHeight + centre.y, wallFace + 0.05f},
                  {size.x + 0.12f, size.y + 0.12f, 0.08f}, Paint("charcoal"));
    auto& show = screen.Add<LCDScreen>();
    for (const Product& product : catalogue.products()) {
        rt::SceneObject& slide = MakeDecor(runtime, &screen, product.itemInfo.itemName, {0.0f, 0.0f, 0.045f},
                                           {size.x, size.y, 0.01f}, Paint(product.look.package, 0.35f));
        MakeBlockLetters(runtime, &slide, "Name", product.itemInfo.itemName, {0.0f, 0.2f, 0.02f}, 0.036f,
                         Paint("white", 0.6f));
        MakeAdvertPrice(runtime, slide, product.itemInfo);
        // The screen shines brighter in the dark.
        slide.Add<NightLight>().glow = 0.7f;
        slide.SetActive(false);
        show.sceneObjects.push_back(slide);
    }
}

// The cut scene of the sale, closed: the camera circles the store front while the player and the
// interface are away.
void MakeTour(rt::Runtime& runtime, rt::SceneObject& shell, SaleStore& sale, const StoreLayout& layout,
              const GameHud& hud, rt::SceneObject& player) {
    rt::SceneObject& cut = MakeGroup(runtime, &shell, "CutScene");
    auto& tour = cut.Add<StoreTour>();
    tour.camera = MakeCamera(runtime, &cut, "Camera", rt::Vec3(0.0f), rt::Vec3(0.0f));
    tour.camera->depth = 10;
    tour.centre = layout.centre + rt::Vec3(0.0f, 0.5f * layout.size.y, 0.0f);
    tour.seconds = SaleStore::kCutSceneSeconds;
    tour.hidden = {player};
    if (hud.canvas) tour.hidden.push_back(*hud.canvas);
    cut.SetActive(false);
    sale.cutScene = cut;
    sale.showCutScene = true;
}

// The dealer by the entrance who sells the store, and his offer on the popups.
void MakeDealer(rt::Runtime& runtime, rt::SceneObject& shell, rt::SceneObject& store,
                const StoreLayout& layout, const GameHud& hud, rt::SceneObject& player) {
    const DealerLayout& place = layout.dealer;
    const rt::Vec3 feet{layout.door.offset + place.besideDoor, place.groundHeight,
                        0.5f * layout.size.z + place.outFromFront};
    // Facing the street, where the player comes from.
    rt::MeshRenderer* highlight = nullptr;
    rt::SceneObject& dealer = DealerFigure::Make(runtime, shell, "Dealer", feet, 180.0f, highlight);
    MakeInteractable(dealer);
    auto& sale = dealer.Add<SaleStore>();
    sale.storePrice = StoreInterior::kStorePrice;
    sale.interactButton = hud.controls.interact;
    sale.electronicStore = store;
    sale.storedMeshRenderer = highlight;
    if (hud.canvas) sale.storeCanvas = *hud.canvas;
    MakeTour(runtime, shell, sale, layout, hud, player);
    if (!hud.popups) return;
    const Popup offer = Popup::Make(runtime, *hud.popups, "StoreOffer", "Buy The Store", {900.0f, 640.0f});
    sale.purchasePanel = offer.backdrop();
    offer.Line("Price", 175.0f, "Price: " + std::to_string(sale.storePrice) + " Coins");
    rt::Text& notEnough = offer.Line("NotEnoughCoins", 265.0f, "Not Enough Coins", "rust");
    notEnough.object().SetActive(false);
    sale.notEnoughCoins = notEnough.object();
    const rt::Ref<SaleStore> seller = sale;
    offer.Button("Buy", "Buy", -190.0f, "button").AddListener([seller] {
        if (seller) seller->PurchaseStore();
    });
    offer.Button("Cancel", "Cancel", 190.0f, "teal").AddListener([seller] {
        if (seller) seller->Cancel();
    });
}

// A captioned value of the price panel, beside the product picture: the caption on the left, the value
// (the returned text) on the right.
rt::Text& ValueRow(rt::Runtime& runtime, rt::SceneObject& dialog, std::string name, std::string caption,
                   float y) {
    MakeText(runtime, &dialog, name + "Caption", Placement::At({0.5f, 0.0f}, {-20.0f, y}, {360.0f, 70.0f}),
             std::move(caption), {40.0f, Palette::Ui("panel"), rt::HorizontalAlign::Left});
    return MakeText(runtime, &dialog, std::move(name),
                    Placement::At({0.5f, 0.0f}, {240.0f, y}, {240.0f, 70.0f}), "",
                    {44.0f, Palette::Ui("rust"), rt::HorizontalAlign::Right});
}

// The profit slider of the price panel, between its step buttons: a thin track in the middle of a touch
// area as tall as the buttons, so a thumb takes it anywhere on that row. The handle is thumb-sized and
// slides along the track, which is shorter than the area by the handle's width so that the handle stays
// clear of the step buttons at either end.
rt::Slider& MakeProfitSlider(rt::Runtime& runtime, rt::SceneObject& dialog, float y) {
    const rt::Vec2 handleSize{120.0f, 130.0f};
    rt::SceneObject& area =
        MakePanel(runtime, &dialog, "ProfitSlider",
                  Placement::At({0.5f, 0.0f}, {0.0f, y}, {500.0f, ui::kButton}), rt::Vec4(0.0f), true);
    auto& slider = area.Add<rt::Slider>();
    slider.minValue = 0.0f;
    slider.maxValue = 100.0f;
    slider.wholeNumbers = true;
    rt::SceneObject& track =
        MakePanel(runtime, &area, "Track",
                  {{0.0f, 0.5f}, {1.0f, 0.5f}, rt::Vec2(0.5f), rt::Vec2(0.0f), {-handleSize.x, 40.0f}},
                  Palette::Ui("sand"));
    RoundPanel(track, 20.0f, 0.0f);
    slider.fill =
        RoundPanel(MakePanel(runtime, &track, "Fill", Placement::Fill(), Palette::Ui("button")), 20.0f, 0.0f)
            .Get<rt::UiRect>();
    Placement knob = Placement::At({0.0f, 0.5f}, rt::Vec2(0.0f), handleSize);
    knob.pivot = rt::Vec2(0.5f);
    rt::SceneObject& handle = RoundPanel(MakePanel(runtime, &track, "Handle", knob, Palette::Ui("rust")),
                                         ui::kButtonRadius, ui::kButtonShadow);
    handle.Get<rt::Image>()->highlight = true;
    slider.handle = handle.Get<rt::UiRect>();
    const rt::Ref<rt::Slider> held = slider;
    for (const float step : {-kProfitStep, kProfitStep}) {
        MakeButton(runtime, &dialog, step < 0.0f ? "Less" : "More",
                   Placement::At({0.5f, 0.0f}, {step < 0.0f ? -355.0f : 355.0f, y}, rt::Vec2(ui::kButton)),
                   step < 0.0f ? "-" : "+", Palette::Ui("teal"), 64.0f)
            .AddListener([held, step] {
                if (held) held->SetValue(held->value() + step);
            });
    }
    return slider;
}

// The price panel, closed, under a holder that stays active so the panel hears the labels.
void MakePricePanel(rt::Runtime& runtime, const GameHud& hud) {
    if (!hud.popups) return;
    rt::SceneObject& holder = MakePanel(runtime, hud.popups, "PriceUI", Placement::Fill(), rt::Vec4(0.0f));
    auto& manager = holder.Add<UIManager>();
    const Popup popup = Popup::Make(runtime, holder, "SetPricePanel", "Set Price", {900.0f, 780.0f});
    rt::SceneObject& dialog = popup.dialog();
    manager.setPricePanel = popup.backdrop();
    manager.itemName = popup.Line("ItemName", 145.0f, "", "rust");
    manager.itemImage =
        MakePanel(runtime, &dialog, "ItemImage",
                  Placement::At({0.0f, 0.0f}, {50.0f, 190.0f}, {120.0f, 120.0f}), Palette::Ui("white"))
            .Get<rt::Image>();
    manager.costText = ValueRow(runtime, dialog, "Cost", "Cost", 185.0f);
    manager.priceText = ValueRow(runtime, dialog, "Price", "Selling Price", 255.0f);
    manager.profitSlider = MakeProfitSlider(runtime, dialog, 350.0f);
    // The percentage, and beside it what that makes on each unit.
    manager.profitText =
        MakeText(runtime, &dialog, "Profit", Placement::At({0.5f, 0.0f}, {-170.0f, 520.0f}, {220.0f, 64.0f}),
                 "0 %", {40.0f, Palette::Ui("panel"), rt::HorizontalAlign::Right});
    manager.profitPerUnitText = MakeText(runtime, &dialog, "ProfitPerUnit",
                                         Placement::At({0.5f, 0.0f}, {130.0f, 520.0f}, {340.0f, 64.0f}), "",
                                         {40.0f, Palette::Ui("rust"), rt::HorizontalAlign::Left});
    const rt::Ref<UIManager> panel = manager;
    popup.Button("Confirm", "Confirm", 0.0f, "button").AddListener([panel] {
        if (panel) panel->SetPrice();
    });
}

}  // namespace

rt::SceneObject& StoreInterior::Build(rt::Runtime& runtime, rt::SceneObject& shell, const StoreLayout& store,
                                      const Catalogue& catalogue, const BoxTemplates& templates,
                                      const GameHud& hud, rt::SceneObject& player) {
    rt::SceneObject& root = MakeGroup(runtime, &shell, kRootName);
    root.Add<StoreManger>().boxTemplates = templates.templates();
    MakeStatusSign(runtime, root, store, hud);
    MakeShelves(runtime, root, store, catalogue, hud);
    Checkout::Build(runtime, root, store, hud);
    MakeDustBin(runtime, root, store, hud);
    MakeAdvertScreen(runtime, root, store, catalogue);
    // Closed until bought; the dealer shows it on a save where it was.
    root.SetActive(false);
    MakeDealer(runtime, shell, root, store, hud, player);
    MakePricePanel(runtime, hud);
    return root;
}

}  // namespace content
