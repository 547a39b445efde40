/*
 * Loads three data sets (layout, catalogue, daylight) before it makes anything, then builds the
 * parts of the scene in the order they need each other. The interface comes early because the
 * player, interior, laptop, delivery spot and clock all take widgets from it; the building comes
 * before its interior, and the player before the parts that track them. The first part that fails
 * ends the build and its error goes back to the caller, while nothing here takes down what was
 * built before it.
 */
#include "content/FreeModeScene.h"

#include <string>
#include <utility>

#include "ads/BannerWhileLive.h"
#include "ads/ShowInterAd.h"
#include "content/BoxTemplates.h"
#include "content/Catalogue.h"
#include "content/DayClock.h"
#include "content/Daylight.h"
#include "content/DeliverySpot.h"
#include "content/FreeModeLayout.h"
#include "content/Hints.h"
#include "content/Hud.h"
#include "content/Kit.h"
#include "content/LaptopStore.h"
#include "content/MenuKit.h"
#include "content/Palette.h"
#include "content/PausePanel.h"
#include "content/PlayerCar.h"
#include "content/PlayerHands.h"
#include "content/Shoppers.h"
#include "content/SoundBoard.h"
#include "content/StoreBuilding.h"
#include "content/StoreInterior.h"
#include "content/Street.h"
#include "flow/DayReport.h"
#include "interaction/Instruction.h"
#include "interaction/Interactor.h"
#include "runtime/core/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Sky.h"
#include "runtime/ui/Minimap.h"
#include "state/TimeManager.h"
#include "store/SaleStore.h"

namespace content {
namespace {

// Where carried things ride, from the eye: a little below the view and in front of it.
const rt::Vec3 kPickUpPoint{0.0f, -0.5f, -1.05f};

// The player with the interactor; fails when the rig has no eye to aim and carry from.
rt::Result<rt::SceneObject*> BuildPlayer(rt::Runtime& runtime, const FreeModeLayout& layout,
                                         const GameHud& hud) {
    // The yaw turns the whole rig, while the pitch below goes on the eye alone, so the body stays
    // upright when the start view looks up or down.
    rt::SceneObject& player = MakePlayer(runtime, layout.playerFeet, layout.playerYaw);
    rt::SceneObject* eye = player.FindChild("Eye");
    auto* camera = eye ? eye->Get<rt::Camera>() : nullptr;
    if (!camera) return rt::Result<rt::SceneObject*>::Failure("the player rig has no \"Eye\" with a camera");
    eye->SetLocalEulerAngles({layout.playerPitch, 0.0f, 0.0f});
    // A child of the eye rather than of the player, so carried things follow the view's pitch as
    // well as its turn.
    rt::SceneObject& hold = MakeGroup(runtime, eye, "PickUpPoint", kPickUpPoint);
    PlayerHands::Make(runtime, *eye, hold, player);
    auto& interactor = player.Add<Interactor>();
    interactor.cam = camera;
    interactor.tapButton = std::string(ui::kTapWorldButton);
    interactor.pickUpPoint = hold;
    interactor.radius = 3.0f;
    interactor.promptUI = hud.prompt;
    interactor.throwButton = hud.controls.throwButton;
    interactor.playerController = player;
    interactor.targetImage = hud.crosshair;
    interactor.highlighter = rt::Material{Palette::Linear("glow"), {0.22f, 0.16f, 0.06f}};
    // The interface is built before the player exists, so the minimap gets the one it follows only
    // now.
    if (hud.minimap) hud.minimap->target = player;
    return &player;
}

// The ads of play: no banner, and the short pause before an interstitial at a break of play (the laptop
// opens, the counter is left), a cover saying an ad is coming.
void BuildAdBreak(rt::Runtime& runtime, const GameHud& hud) {
    // It sits on the popups canvas, so Hud::Build must have run. That canvas has sort order 10:
    // above the hints at 6, below the fade cover at 20.
    rt::SceneObject& cover =
        MakePanel(runtime, hud.popups, "AdBreak", Placement::Fill(), Palette::Ui("panel", 0.85f), true);
    const MenuKit::Visuals visuals = MenuKit::LoadingVisuals(runtime, cover);
    // Switches off the bar's parent rather than the bar, so whatever else that parent holds goes
    // with it.
    visuals.bar->object().parent()->SetActive(false);
    cover.SetActive(false);
    // Shares its name with the cover but stands at the root, apart from it, so it stays active
    // while the cover is off.
    rt::SceneObject& breaks = runtime.CreateObject("AdBreak");
    // No banner over the controls of play.
    breaks.Add<BannerWhileLive>().showBanner = false;
    auto& trigger = breaks.Add<ShowInterAd>();
    trigger.loadingAdPanel = cover;
    trigger.loadingAd = *visuals.loadingAd;
    trigger.loading = *visuals.loading;
}

}  // namespace

rt::Status FreeModeScene::Build(rt::Runtime& runtime) {
    auto layout = FreeModeLayout::Load();
    if (!layout) return rt::Status::Failure(layout.error());
    auto catalogue = Catalogue::LoadShipped();
    if (!catalogue) return rt::Status::Failure(catalogue.error());
    auto daylight = Daylight::Load();
    if (!daylight) return rt::Status::Failure(daylight.error());
    rt::Sky& sky = SetSky(runtime, layout->sky, layout->fog.x, layout->fog.y);
    rt::Light& sun = MakeSun(runtime, layout->sun);
    Street::Build(runtime, *layout);
    // Chosen once, from the saved purchase: 1 sends the player to the laptop, any other value to
    // the dealer.
    const std::string_view guidance = SaleStore::kStorePurchased.Get() == 1
                                          ? Instruction::kHeadToTheLaptop
                                          : Instruction::kGoToDealerAndPurchaseStore;
    const GameHud hud = Hud::Build(runtime, std::string(guidance), *layout);
    PausePanel::Build(runtime, hud, kName);
    BuildAdBreak(runtime, hud);
    rt::SceneObject& shell = StoreBuilding::Build(runtime, layout->store, hud.controls.interact);
    SoundBoard::Build(runtime);
    auto templates = BoxTemplates::Build(runtime, *catalogue, hud.controls.interact);
    if (!templates) return rt::Status::Failure(templates.error());
    auto player = BuildPlayer(runtime, *layout, hud);
    if (!player) return rt::Status::Failure(player.error());
    // Takes the shell, templates, interface and player made above. The store object it returns is
    // what the shoppers and the laptop are built on.
    rt::SceneObject& store =
        StoreInterior::Build(runtime, shell, layout->store, *catalogue, *templates, hud, **player);
    if (rt::Status customers = Shoppers::Build(runtime, *layout, store); !customers) return customers;
    // The dealer is looked up under the shell, so the interior, which puts him there, has to be
    // built first.
    auto laptop = LaptopStore::Build(runtime, store, hud, **player, shell.FindChild("Dealer"));
    if (!laptop) return rt::Status::Failure(laptop.error());
    DeliverySpot::Build(runtime, layout->deliverySpot, hud);
    rt::SceneObject& car = PlayerCar::Build(runtime, layout->car.feet, layout->car.yaw, layout->car.color);
    TimeManager& clock = DayClock::Build(runtime, layout->clock, hud, **player, &car);
    // The report was made with the interface, before there was a clock to read.
    if (hud.dayReport) hud.dayReport->clock = clock;
    // Moves the loaded data out, so `daylight` must not be read after this line. It works on the
    // sun and sky made at the start.
    Daylight::Build(runtime, std::move(*daylight), clock, sun, sky);
    // Last, because it looks up the checkout's leave button by path and skips that link without an
    // error when the button is not there yet.
    Hints::Build(runtime, *(*player)->Get<Interactor>());
    return rt::Status::Ok();
}

}  // namespace content
