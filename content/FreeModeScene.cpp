#include "content/FreeModeScene.h"

#include <string>

#include "content/BoxTemplates.h"
#include "content/Catalogue.h"
#include "content/FreeModeLayout.h"
#include "content/Hud.h"
#include "content/Kit.h"
#include "content/Palette.h"
#include "content/Shoppers.h"
#include "content/SoundBoard.h"
#include "content/StoreBuilding.h"
#include "content/StoreInterior.h"
#include "content/Street.h"
#include "interaction/Instruction.h"
#include "interaction/Interactor.h"
#include "runtime/character/PlayerRig.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Minimap.h"

namespace content {
namespace {

// Where carried things ride, from the eye: a little below the view and in front of it.
const rt::Vec3 kPickUpPoint{0.0f, -0.5f, -1.05f};

rt::SceneObject& BuildPlayer(rt::Runtime& runtime, const FreeModeLayout& layout, const GameHud& hud) {
    rt::SceneObject& player = rt::MakePlayerRig(runtime, layout.playerFeet, layout.playerYaw);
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

void DeliverBoxes(rt::Runtime& runtime, const FreeModeLayout& layout, const BoxTemplates& templates) {
    rt::SceneObject& deliveries = MakeGroup(runtime, nullptr, "Deliveries");
    for (const Delivery& delivery : layout.deliveries) {
        rt::SceneObject* box = templates.Deliver(delivery.ID, &deliveries, delivery.feet, delivery.yaw);
        if (!box) {
            rt::Log::Error(std::string(FreeModeLayout::kFileName) + ": deliveredBoxes: no product with ID " +
                           std::to_string(delivery.ID) + " in the catalogue");
            continue;
        }
        // Repeated products get numbered names, so every box has its own path.
        const std::string product = box->name();
        std::string name = product;
        for (int n = 2; deliveries.FindChild(name) && deliveries.FindChild(name) != box; ++n) {
            name = product + std::to_string(n);
        }
        box->SetName(name);
        rt::Minimap::AddMarker(*box, Palette::Ui("mustard"), 22.0f);
    }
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
    const GameHud hud = Hud::Build(runtime, std::string(Instruction::kItemsAreDeliverd), layout->mapRadius);
    SoundBoard::Build(runtime);
    const BoxTemplates templates = BoxTemplates::Build(runtime, catalogue.value(), hud.controls.interact);
    rt::SceneObject& player = BuildPlayer(runtime, layout.value(), hud);
    rt::SceneObject& store =
        StoreInterior::Build(runtime, shell, layout->store, catalogue.value(), templates, hud, player);
    Shoppers::Build(runtime, layout.value(), store);
    DeliverBoxes(runtime, layout.value(), templates);
}

}  // namespace content
