// The first scene and the main menu (MenuScenes.h).

#include <string>

#include "ads/ConsentController.h"
#include "ads/GDPRScript.h"
#include "ads/MobAdsNetwork.h"
#include "content/Catalogue.h"
#include "content/MenuKit.h"
#include "content/MenuScenes.h"
#include "content/Palette.h"
#include "content/Popup.h"
#include "content/SoundBoard.h"
#include "flow/LoadingScene.h"
#include "flow/LoadingScreen.h"
#include "flow/MenuButtons.h"
#include "runtime/ads/AdServices.h"
#include "sound/GameSounds.h"

namespace content {
namespace {

constexpr float kMenuRowButton = 320.0f;
constexpr float kMenuRowGap = 40.0f;
// The settings dialog: a row a setting between the title and the Close button.
const rt::Vec2 kSettingsDialog{1000.0f, 980.0f};
constexpr float kFirstSettingRow = 200.0f;
constexpr float kSettingRowStep = 160.0f;
const rt::Vec2 kToggleFace{260.0f, ui::kButton};

// The title, Play and the row along the bottom; Exit asks first, in the exit panel.
void MakeMenuButtons(rt::Runtime& runtime, rt::SceneObject& canvas, MenuButtons& menu) {
    MenuKit::Title(runtime, canvas, "Store Game");
    MakeText(runtime, &canvas, "Tagline", Placement::At({0.5f, 0.0f}, {0.0f, 350.0f}, {1200.0f, 70.0f}),
             "Stock the shelves, serve the customers, grow your store.", {44.0f, Palette::Ui("panel")});
    OnClick(MakeButton(runtime, &canvas, "Play", Placement::At({0.5f, 0.5f}, {0.0f, 80.0f}, {560.0f, 190.0f}),
                       "Play", Palette::Ui("button"), 84.0f, PressEffect::Effect::Pulse),
            menu, &MenuButtons::Play);

    struct RowButton {
        const char* name;
        const char* label;
        const char* color;
        void (MenuButtons::*action)();
    };
    const RowButton row[] = {
        {"Settings", "Settings", "teal", &MenuButtons::showSettings},
        {"Privacy", "Privacy", "denim", &MenuButtons::privClicked},
        {"Rate", "Rate Us", "mustard", &MenuButtons::Rate},
        {"Exit", "Exit", "plum", nullptr},
    };
    const float step = kMenuRowButton + kMenuRowGap;
    const float first = -step * (static_cast<float>(std::size(row)) - 1.0f) / 2.0f;
    for (std::size_t i = 0; i < std::size(row); ++i) {
        const float x = first + step * static_cast<float>(i);
        rt::Button& button =
            MakeButton(runtime, &canvas, row[i].name,
                       Placement::At({0.5f, 1.0f}, {x, -ui::kMargin}, {kMenuRowButton, ui::kButton}),
                       row[i].label, Palette::Ui(row[i].color), 48.0f);
        if (row[i].action) {
            OnClick(button, menu, row[i].action);
        } else {
            ShowOnClick(button, *menu.ExitPanel);
        }
    }
}

// The name of a settings row, on its left; answers where the row's button goes, on its right.
Placement MakeSettingRow(rt::Runtime& runtime, const Popup& settings, const char* name, float y) {
    MakeText(runtime, &settings.dialog(), std::string(name) + "Label",
             Placement::At({0.0f, 0.0f}, {80.0f, y - 50.0f}, {500.0f, 100.0f}), name,
             {56.0f, Palette::Ui("panel"), rt::HorizontalAlign::Left});
    return Placement::At({1.0f, 0.0f}, {-80.0f, y - kToggleFace.y / 2.0f}, kToggleFace);
}

// One row of the settings: its name on the left, the on and off faces of its toggle on the right, each a
// button that flips the setting.
void MakeToggle(rt::Runtime& runtime, const Popup& settings, MenuButtons& menu, const char* name, float y,
                void (MenuButtons::*flip)(), rt::Ref<rt::SceneObject>& onFace,
                rt::Ref<rt::SceneObject>& offFace) {
    const Placement place = MakeSettingRow(runtime, settings, name, y);
    rt::Button& on = MakeButton(runtime, &settings.dialog(), std::string(name) + "On", place, "On",
                                Palette::Ui("teal"), 52.0f);
    rt::Button& off = MakeButton(runtime, &settings.dialog(), std::string(name) + "Off", place, "Off",
                                 Palette::Ui("rust"), 52.0f);
    OnClick(on, menu, flip);
    OnClick(off, menu, flip);
    off.object().SetActive(false);
    onFace = on.object();
    offFace = off.object();
}

void MakeSettings(rt::Runtime& runtime, rt::SceneObject& popups, MenuButtons& menu) {
    const Popup settings = Popup::Make(runtime, popups, "Settings", "Settings", kSettingsDialog);
    menu.SettingsPanel = settings.backdrop();
    MakeToggle(runtime, settings, menu, "Sound", kFirstSettingRow, &MenuButtons::ChangeSound, menu.soundOn,
               menu.soundOff);
    MakeToggle(runtime, settings, menu, "Music", kFirstSettingRow + kSettingRowStep,
               &MenuButtons::ChangeMusic, menu.musicOn, menu.musicOff);
    MakeToggle(runtime, settings, menu, "Vibration", kFirstSettingRow + 2.0f * kSettingRowStep,
               &MenuButtons::ChangeVib, menu.vibOn, menu.vibOff);
    // One button that names the graphics quality and moves on to the next.
    rt::Button& quality =
        MakeButton(runtime, &settings.dialog(), "GraphicsQuality",
                   MakeSettingRow(runtime, settings, "Graphics", kFirstSettingRow + 3.0f * kSettingRowStep),
                   "Medium", Palette::Ui("denim"), 52.0f);
    OnClick(quality, menu, &MenuButtons::ChangeQuality);
    menu.qualityText = quality.object().GetInChildren<rt::Text>(rt::Visit::All);
    OnClick(settings.CloseButton(0.0f, "button"), menu, &MenuButtons::closeSettings);
}

void MakeMenuDialogs(rt::Runtime& runtime, rt::SceneObject& popups, MenuButtons& menu) {
    const Popup privacy = Popup::Make(runtime, popups, "PrivacyPolicy", "Privacy Policy", {1100.0f, 600.0f});
    privacy.Line("Message", 170.0f, "We keep your progress on this device only.");
    privacy.Line("More", 240.0f, "Read how the game uses your data on our web site.", "panel", 34.0f);
    OnClick(privacy.Button("Read", "Read Policy", -200.0f, "teal"), menu, &MenuButtons::VisitWeb);
    OnClick(privacy.Button("Accept", "Accept", 200.0f, "button"), menu, &MenuButtons::PrivAccepted);
    menu.PrivPolicy = privacy.backdrop();

    const Popup exit = Popup::Make(runtime, popups, "ExitPanel", "Exit Game", {860.0f, 480.0f});
    exit.Line("Message", 170.0f, "Do you really want to leave?");
    OnClick(exit.Button("Yes", "Yes", -180.0f, "rust"), menu, &MenuButtons::Exit);
    OnClick(exit.Button("No", "No", 180.0f, "teal"), menu, &MenuButtons::dontExit);
    menu.ExitPanel = exit.backdrop();

    const Popup bonus = Popup::Make(runtime, popups, "StartBonus", "Welcome Bonus", {960.0f, 560.0f});
    MakePanel(runtime, &bonus.dialog(), "Coin", Placement::At({0.5f, 0.0f}, {0.0f, 130.0f}, rt::Vec2(90.0f)),
              Palette::Ui("coin"));
    bonus.Line("Message", 280.0f, "Your store starts with 250 coins. Spend them well!");
    OnClick(bonus.Button("Ok", "OK", 0.0f, "button"), menu, &MenuButtons::StartBonusOK);
    menu.startBonus = bonus.backdrop();
}

// The house ads promote the store's own products, a box each.
void FeedHouseAds(rt::Runtime& runtime, const Catalogue& catalogue) {
    std::vector<rt::HouseAdText> ads;
    for (const Product& product : catalogue.products()) {
        ads.push_back(
            {product.itemInfo.itemName,
             "New in store: a box of " + std::to_string(product.unitsPerBox) + " for your shelves."});
    }
    rt::AdServices::Of(runtime).SetHouseAds(std::move(ads));
}

// The ad manager with its consent controller, on one object that stays for the whole run: it asks for
// consent, starts the ad networks when allowed and takes the run on to the main menu.
void MakeAdManager(rt::Runtime& runtime) {
    rt::SceneObject& object = runtime.CreateObject("AdManager");
    auto& consent = object.Add<ConsentController>();
    auto& manager = object.Add<MobAdsNetwork>();
    manager._consentController = consent;
    // The strip in the top right corner, over the menus' awning; the medium rectangle waits until a
    // screen asks for it.
    manager._bannerPosition = kMenuBannerPosition;
    manager.statusOfCustomBanner = BannerStatus::Hide;
}

}  // namespace

rt::Status FirstScene::Build(rt::Runtime& runtime) {
    auto catalogue = Catalogue::LoadShipped();
    if (!catalogue) return rt::Status::Failure(catalogue.error());
    FeedHouseAds(runtime, *catalogue);
    MakeAdManager(runtime);
    rt::SceneObject& canvas = MakeCanvas(runtime, "Start");
    rt::SceneObject& cover =
        MakePanel(runtime, &canvas, "Cover", Placement::Fill(), Palette::Ui("panel"), true);
    MakeText(runtime, &cover, "Title", Placement::At({0.5f, 0.5f}, {0.0f, -260.0f}, {1400.0f, 150.0f}),
             "Store Game", {110.0f, Palette::Ui("button")});
    const MenuKit::Visuals visuals = MenuKit::LoadingVisuals(runtime, cover);
    auto& start = canvas.Add<LoadingScene>();
    start.loading = *visuals.loading;
    start.loadingAd = *visuals.loadingAd;
    // Nothing measures the way to the menu: the first scene shows its dots without the bar.
    visuals.bar->object().parent()->SetActive(false);
    return rt::Status::Ok();
}

rt::Status MainMenuScene::Build(rt::Runtime& runtime) {
    rt::SceneObject& canvas = MenuKit::MenuCanvas(runtime, "Menu");
    auto& menu = canvas.Add<MenuButtons>();
    // Brings the consent form back for as long as consent is still required (after an offline start).
    runtime.CreateObject("Consent").Add<GDPRScript>();
    rt::SceneObject& sounds = runtime.CreateObject("Sounds");
    menu.NormalSounds = MenuKit::Sound(runtime, sounds, "NormalSounds", GameSounds::kButtonClick);
    menu.playBtn = MenuKit::Sound(runtime, sounds, "playBtn", GameSounds::kPlayButton);
    SoundBoard::BuildMusic(runtime);
    rt::SceneObject& popups = MakeCanvas(runtime, "Popups", 10);
    MakeSettings(runtime, popups, menu);
    MakeMenuDialogs(runtime, popups, menu);
    MakeMenuButtons(runtime, canvas, menu);
    menu.loadScreen =
        MenuKit::LoadingCover(runtime, "PlayLoading", std::string(ModeSelectionScene::kName)).object();
    return rt::Status::Ok();
}

}  // namespace content
