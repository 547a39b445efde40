#include "content/FreeModeScene.h"

#include <string>

#include "content/BoxTemplates.h"
#include "content/Catalogue.h"
#include "content/DayClock.h"
#include "content/DeliverySpot.h"
#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "content/Kit.h"
#include "content/LaptopStore.h"
#include "content/Palette.h"
#include "content/PlayerCar.h"
#include "content/Shoppers.h"
#include "content/SoundBoard.h"
#include "content/StoreBuilding.h"
#include "content/StoreInterior.h"
#include "content/Street.h"
#include "flow/DayReport.h"
#include "interaction/Instruction.h"
#include "interaction/Interactor.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Minimap.h"
#include "state/TimeManager.h"
#include "store/SaleStore.h"

namespace content {
namespace {

// Where carried things ride, from the eye: a little below the view and in front of it.
const rt::Vec3 kPickUpPoint{0.0f, -0.5f, -1.05f};

rt::SceneObject& BuildPlayer(rt::Runtime& runtime, const FreeModeLayout& layout, const GameHud& hud) {
    rt::SceneObject& player = MakePlayer(runtime, layout.playerFeet, layout.playerYaw);
    rt::SceneObject* eye = player.FindChild("Eye");
    if (eye) eye->SetLocalEulerAngles({layout.playerPitch, 0.0f, 0.0f});
    rt::SceneObject& hold = MakeGroup(runtime, eye, "PickUpPoint", kPickUpPoint);
    auto& interactor = player.Add<Interactor>();
    interactor.cam = eye ? eye->Get<rt::Camera>() : nullptr;
    interactor.pickUpPoint = hold;
    interactor.radius = 3.0f;
    interactor.promptUI = hud.prompt;
    interactor.throwButton = hud.controls.throwButton;
    interactor.playerController = player;
    interactor.targetImage = hud.crosshair;
    interactor.highlighter = rt::Material{Palette::Get("glow"), {0.22f, 0.16f, 0.06f}};
    if (hud.minimap) hud.minimap->target = player;
    return player;
}

}  // namespace

void FreeModeScene::Build(rt::Runtime& runtime) {
    auto layout = FreeModeLayout::Load();
    if (!layout) {
        rt::Log::Error("the free-mode scene cannot be built: " + layout.error());
        return;
    }
    auto catalogue = Catalogue::LoadShipped();
    if (!catalogue) {
        rt::Log::Error("the free-mode scene cannot be built: " + catalogue.error());
        return;
    }
    SetSky(runtime, layout->sky, layout->fog.x, layout->fog.y);
    MakeSun(runtime, layout->sun);
    Street::Build(runtime, layout.value());
    rt::SceneObject& shell = StoreBuilding::Build(runtime, layout->store);
    const std::string_view guidance = SaleStore::kStorePurchased.Get() == 1
                                          ? Instruction::kHeadToTheLaptop
                                          : Instruction::kGoToDealerAndPurchaseStore;
    const GameHud hud = Hud::Build(runtime, std::string(guidance), layout->mapRadius);
    SoundBoard::Build(runtime);
    const BoxTemplates templates = BoxTemplates::Build(runtime, catalogue.value(), hud.controls.interact);
    rt::SceneObject& player = BuildPlayer(runtime, layout.value(), hud);
    rt::SceneObject& store =
        StoreInterior::Build(runtime, shell, layout->store, catalogue.value(), templates, hud, player);
    Shoppers::Build(runtime, layout.value(), store);
    LaptopStore::Build(runtime, store, hud, player, shell.FindChild("Dealer"));
    DeliverySpot::Build(runtime, layout->deliverySpot, hud);
    rt::SceneObject& car = PlayerCar::Build(runtime, layout->car.feet, layout->car.yaw, layout->car.color);
    TimeManager& clock = DayClock::Build(runtime, layout->clock, hud, player, &car);
    if (hud.dayReport) hud.dayReport->clock = clock;
}

}  // namespace content
