#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ads/BannerWhileLive.h"
#include "app/PlayerActions.h"
#include "content/FreeModeScene.h"
#include "content/MenuScenes.h"
#include "content/Shoppers.h"
#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "effects/UISlideIn.h"
#include "flow/HintMoments.h"
#include "flow/MenuButtons.h"
#include "runtime/ads/AdServices.h"
#include "runtime/device/Device.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LookArea.h"
#include "runtime/ui/PointerReceiver.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"
#include "runtime/ui/UiService.h"
#include "saved/Data.h"
#include "saved/SavedPrefs.h"
#include "saved/Serialization.h"
#include "state/TimeManager.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "tests/content/ContentFixture.h"
#include "tests/content/PhoneScreens.h"

namespace rt::testing {
namespace {

// A thumb needs about 7 mm. A 2400 x 1080 phone shows about 400 pixels an inch, so 7 mm are about 110 of
// its pixels; a screen with fewer lines is taken to be as tall, so the minimum scales with the height.
constexpr float kThumbMillimetres = 7.0f;
constexpr float kPhoneDpi = 400.0f;
constexpr float kPhoneLines = 1080.0f;

float MinTouchPixels(const Resolution& screen) {
    const float onThePhone = kThumbMillimetres / 25.4f * kPhoneDpi;
    return onThePhone * static_cast<float>(screen.height) / kPhoneLines;
}

constexpr const char* kLaptop = "Store/ElectronicStore/LaptopDesk/Laptop";
constexpr const char* kCounter = "Store/ElectronicStore/Checkout/Counter";
constexpr const char* kStore = "Popups/OnlineStore/Dialog/";
constexpr const char* kCard = "Checkout/Payment/CardPanel/";
constexpr const char* kStockedShoes =
    R"({"target":[{"itemInfo":{"ID":1,"itemName":"Runner Sneakers","shelfType":"Shoes","price":12.5},)"
    R"("itemProfit":0,"itemCount":2}]})";
// Presses of a control are tried on a grid of this many points a side.
constexpr int kProbes = 5;

bool TakesPresses(const SceneObject& object) {
    for (const auto& component : object.components()) {
        if (component->IsLive() && dynamic_cast<const PointerReceiver*>(component.get())) return true;
    }
    return false;
}

bool IsBackground(const SceneObject& object) {
    return object.Get<LookArea>() != nullptr;
}

// Inside up to rounding.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect both = a.Intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}

// Every panel of the free-mode scene, opened the way a player opens it. Each check waits for the panels to
// settle (their slide or pop) first.
class PanelLayoutTest : public ContentFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
public:
    ~PanelLayoutTest() override { Device::SetOffline(false); }

    // The openers of the table below use these.
    using ContentFixture::AimPlayer;
    using ContentFixture::At;
    using ContentFixture::input;
    using ContentFixture::Load;
    using RuntimeFixture::Frames;
    using RuntimeFixture::RunFor;

    // The main menu after its start bonus was shown once.
    void LoadMenu() {
        MenuButtons::kBonusGiven.Set(1);
        Load(content::MainMenuScene::kName, 2);
    }
    // The level selection with levels 1 to 3 open.
    void LoadLevels() {
        SavedPrefs::SetOpenLevelNumber(3);
        Load(content::LevelSelectionScene::kName, 2);
    }
    void LoadStore(bool bought = true, float coins = 250) {
        SaleStore::kStorePurchased.Set(bought ? 1 : 0);
        Data::SetIsTutorial(2);
        SavedPrefs::SetCoins(coins);
        Load(content::FreeModeScene::kName, 2);
    }
    // Taps a widget as a finger would, once its window has slid in.
    void Click(const std::string& path) {
        for (int i = 0; i < 120 && !UISlideIn::IsSettled(At(path)); ++i) Frames(1);
        const Status clicked = UiService::Of(runtime).Click(At(path));
        ASSERT_TRUE(clicked.ok()) << path << ": " << clicked.error();
        Frames(3);
    }
    // Steps up to the object and presses the interact key at it.
    void Use(const std::string& path, float distance = 1.3f) {
        const Vec3 target = At(path).position();
        AimPlayer({target.x, 0.35f, target.z + distance}, target);
        Frames(2);
        input.KeyTap("I");
        Frames(3);
    }
    // Carries a box of sneakers waiting outside onto the shoe shelf; the emptied box stays in the hands.
    void StockAShelf() {
        Serialization<int>(std::vector<int>{1}).SaveTo(ManageDelivery::kSaveKey);
        LoadStore();
        for (const char* path :
             {"Deliveries/RunnerSneakersBox", "Store/ElectronicStore/Shelves/ShoesShelf"}) {
            ASSERT_TRUE(app::AimAt(runtime, At(path)).ok()) << path;
            Frames(2);
            input.KeyTap("I");
            Frames(3);
        }
        RunFor(4.0f);
    }
    void OpenTheStore() { Use("Store/ElectronicStore/StoreStatus", 1.6f); }
    void OrderABox() {
        Use(kLaptop);
        Click(std::string(kStore) + "List/RunnerSneakersBox/Add");
        Click(std::string(kStore) + "Cart/Buy");
    }
    // Holds the counter and has the customer at it pay `total`, as the counter asks after the last scan.
    void PayAtTheCounter(bool isCash, float total = 12.34f) {
        Use(kCounter, 1.5f);
        Customer& customer = *At(content::Shoppers::kRootName).Get<CustomerManger>()->customers.front();
        CheckOutCounter::receivePayment.Raise(customer, total, isCash);
        Frames(2);
    }
    void RunToClosingTime() {
        auto& clock = *At("DayClock").Get<TimeManager>();
        clock.currentTime = static_cast<float>(clock.totalInGameMinutes) - 0.5f;
        RunFor(1.0f);
        ASSERT_TRUE(TimeManager::dayEnd);
    }

protected:
    void SetUp() override;

    // Objects with a live press receiver on a live canvas, in tree order.
    std::vector<const SceneObject*> LiveControls() const {
        std::vector<const SceneObject*> controls;
        VisitWidgets([&](const SceneObject& object) {
            if (TakesPresses(object)) controls.push_back(&object);
        });
        return controls;
    }
    template <class F>
    void VisitWidgets(F&& visit) const {
        runtime.VisitAll(Visit::ActiveOnly, [&](const SceneObject& object) {
            const Canvas* canvas = object.GetInParents<Canvas>();
            if (object.Get<UiRect>() && canvas && canvas->IsLive()) visit(object);
            return true;
        });
    }
    ScreenRect RectOf(const SceneObject& object) const { return object.Get<UiRect>()->screenRect(); }
    // A row scrolled out of its list's view is clipped by the list, and no fault.
    bool ClippedByAList(const SceneObject& object) const {
        for (const SceneObject* above = object.parent(); above; above = above->parent()) {
            if (above->Get<ScrollList>()) return !Inside(RectOf(object), RectOf(*above));
        }
        return false;
    }
    // How many probe points of the control a press reaches it at: all, some or none.
    int ReachedAt(const SceneObject& control) {
        UiService& ui = UiService::Of(runtime);
        const ScreenRect r = RectOf(control);
        int reached = 0;
        for (int i = 0; i < kProbes; ++i) {
            for (int j = 0; j < kProbes; ++j) {
                const Vec2 at{r.x + 1.0f + (r.width - 2.0f) * static_cast<float>(i) / (kProbes - 1),
                              r.y + 1.0f + (r.height - 2.0f) * static_cast<float>(j) / (kProbes - 1)};
                reached += ui.PressTargetAt(at) == &control ? 1 : 0;
            }
        }
        return reached;
    }
    bool InShownPanel(const SceneObject& object) const {
        for (const std::string& path : shown) {
            const SceneObject* root = runtime.FindPath(path);
            if (root && (root == &object || object.IsDescendantOf(*root))) return true;
        }
        return false;
    }
    // The boxes drawn on the screen, bottom first: per canvas, the topmost objects with a picture or a text.
    // A full-screen one is a backdrop, not a box: it is looked into, and when it takes presses it is modal
    // and hides every box drawn before it.
    std::vector<const SceneObject*> VisiblePanels() const {
        std::vector<const Canvas*> canvases;
        runtime.VisitAll(Visit::ActiveOnly, [&](const SceneObject& object) {
            if (const auto* canvas = object.Get<Canvas>(); canvas && canvas->IsLive())
                canvases.push_back(canvas);
            return true;
        });
        std::ranges::stable_sort(canvases, {}, [](const Canvas* canvas) { return canvas->sortOrder; });
        std::vector<const SceneObject*> panels;
        for (const Canvas* canvas : canvases) CollectPanels(canvas->object(), panels);
        return panels;
    }
    void CollectPanels(const SceneObject& parent, std::vector<const SceneObject*>& panels) const {
        for (const auto& child : parent.children()) {
            if (!child->activeInTree() || child->Get<Canvas>()) continue;
            const auto* image = child->Get<Image>();
            const bool drawn = (image && image->IsLive() && image->color.a > 0.0f) || child->Get<Text>();
            const bool fullScreen = child->Get<UiRect>() && Inside(Bounds(), RectOf(*child));
            if (drawn && !fullScreen) {
                panels.push_back(child.get());
                continue;
            }
            if (fullScreen && image && image->IsLive() && image->raycastTarget) panels.clear();
            CollectPanels(*child, panels);
        }
    }
    ScreenRect Bounds() const {
        return {0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    std::string Where(const SceneObject& object) const {
        return ObjectPath(object) + " at " + ScreenName(screen);
    }

    Resolution screen{};
    std::vector<std::string> shown;
};

struct PanelCase {
    const char* name;
    void (*open)(PanelLayoutTest&);
    // The panels it opens, which must be open and fully usable.
    std::vector<std::string> shown;
    // For a modal panel over the walking player: the button that closes it.
    const char* close = nullptr;
    // A screen that only shows something (a loading screen): it has no control, and nothing behind it
    // can be pressed.
    bool showsOnly = false;
};

const PanelCase kPanels[] = {
    {"Walking",
     [](PanelLayoutTest& t) { t.LoadStore(); },
     {"HUD/Joystick", "HUD/Guidance", "HUD/Coins", "HUD/Pause"}},
    {"FocusOnTheLaptop",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         const Vec3 laptop = t.At(kLaptop).position();
         t.AimPlayer({laptop.x, 0.35f, laptop.z + 1.3f}, laptop);
     },
     {"HUD/Interact", "HUD/Prompt"}},
    {"DealersOffer",
     [](PanelLayoutTest& t) {
         t.LoadStore(false);
         t.Use("Store/Dealer", 1.6f);
     },
     {"Popups/StoreOffer"}},
    {"Welcome",
     [](PanelLayoutTest& t) {
         SaleStore::kStorePurchased.Set(0);
         Data::SetIsTutorial(0);
         SavedPrefs::SetCoins(250);
         t.Load(content::FreeModeScene::kName, 2);
         t.Use("Store/Dealer", 1.6f);
         t.Click("Popups/StoreOffer/Dialog/Buy");
         t.RunFor(SaleStore::kCutSceneSeconds / SaleStore::kCutSceneTimeScale + 0.5f);
     },
     {"Popups/Welcome"},
     "Popups/Welcome/Dialog/Ok"},
    {"OnlineStore",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.Use(kLaptop);
     },
     {"Popups/OnlineStore"}},
    {"NoCoinsForOrder",
     [](PanelLayoutTest& t) {
         t.LoadStore(true, 10);
         t.Use(kLaptop);
         t.Click(std::string(kStore) + "List/RunnerSneakersBox/Add");
         t.Click(std::string(kStore) + "Cart/Buy");
     },
     {"Popups/NoCoinsForOrder"}},
    {"CoinTopUp",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.Click("HUD/AddCoins");
     },
     {"Popups/WatchAd"},
     "Popups/WatchAd/Dialog/Close"},
    {"NoInternet",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         Device::SetOffline(true);
         t.Click("HUD/AddCoins");
         t.Click("Popups/WatchAd/Dialog/Watch");
     },
     {"Popups/NoInternet"},
     "Popups/NoInternet/Dialog/Ok"},
    {"VideoNotReady",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.Click("HUD/AddCoins");
         t.Click("Popups/WatchAd/Dialog/Watch");
     },
     {"Popups/AdNotReady"},
     "Popups/AdNotReady/Dialog/Ok"},
    {"PricePanel",
     [](PanelLayoutTest& t) {
         // A shelf stocked on an earlier day shows its price label.
         SettingsStore::Current().SetString("ShelvesShoesShelf", kStockedShoes);
         t.LoadStore();
         t.Use("Store/ElectronicStore/Shelves/ShoesShelf/PriceLabel");
     },
     {"Popups/PriceUI/SetPricePanel"},
     "Popups/PriceUI/SetPricePanel/Dialog/Confirm"},
    {"DeliveryCountdown",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.OrderABox();
     },
     {"HUD/DeliveryPanel"}},
    {"NoCoinsForDelivery",
     [](PanelLayoutTest& t) {
         t.LoadStore(true, 80);
         t.OrderABox();
         t.Click("HUD/DeliveryPanel/Pay");
     },
     {"Popups/NoCoinsForDelivery"},
     "Popups/NoCoinsForDelivery/Dialog/Close"},
    {"DeliveryNotice",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.OrderABox();
         t.RunFor(30.5f);
     },
     {"HUD/DeliveryNotice"}},
    {"CashSale",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.PayAtTheCounter(true);
     },
     {"Checkout/LeaveCounter", "Checkout/Payment/ChangeScreen", "Checkout/Payment/ChangePanel"}},
    {"CardSale",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.PayAtTheCounter(false);
     },
     {"Checkout/LeaveCounter", "Checkout/Payment/CardPanel"}},
    {"CardSaleDuringADelivery",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.OrderABox();
         t.PayAtTheCounter(false);
     },
     {"Checkout/Payment/CardPanel", "HUD/DeliveryPanel"}},
    {"IncorrectAmount",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.PayAtTheCounter(false);
         t.Click(std::string(kCard) + "Key9");
         t.Click(std::string(kCard) + "KeyOk");
     },
     {"Checkout/Payment/IncorrectAmount"}},
    {"DayReport",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.RunToClosingTime();
     },
     {"HUD/EndDay"}},
    {"CardSaleAtClosingTime",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.PayAtTheCounter(false);
         t.RunToClosingTime();
     },
     {"Checkout/Payment/CardPanel", "HUD/EndDay"}},
    // The one-time hints at their moments, beside what shows then.
    {"PriceHint", [](PanelLayoutTest& t) { t.StockAShelf(); }, {"Hints/PriceHint/Panel", "HUD/Throw"}},
    {"DustBinHint",
     [](PanelLayoutTest& t) {
         SettingsStore::Current().SetInt(HintMoments::kPriceHint.name, 1);
         t.StockAShelf();
     },
     {"Hints/DustBinHint/Panel", "HUD/Throw"}},
    {"SpeedHint",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.OpenTheStore();
     },
     {"Hints/SpeedHint/Panel", "HUD/DaySpeed"}},
    {"CashSaleInTheOpenStore",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.OrderABox();
         t.OpenTheStore();
         t.PayAtTheCounter(true);
     },
     {"HUD/DaySpeed", "HUD/DeliveryPanel", "Checkout/Payment/ChangeScreen", "Checkout/Payment/ChangePanel"}},
    {"Paused",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.Click("HUD/Pause");
     },
     {"Popups/PausePanel"},
     "Popups/PausePanel/Dialog/Resume"},
    {"RestartLoading",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.Click("HUD/Pause");
         t.Click("Popups/PausePanel/Dialog/Restart");
     },
     {"LoadingScreens/RestartLoading/Loading"},
     nullptr,
     true},
    // Offline the first scene waits for the menu by itself; online the ad manager's consent form opens over
    // it.
    {"FirstScene",
     [](PanelLayoutTest& t) {
         Device::SetOffline(true);
         t.Load(content::FirstScene::kName, 2);
     },
     {"Start/Cover/Loading"},
     nullptr,
     true},
    {"ConsentForm",
     [](PanelLayoutTest& t) {
         Device::SetOffline(false);
         t.Load(content::FirstScene::kName, 2);
         t.RunFor(2.0f);
     },
     {"ConsentForm/Backdrop/Panel"}},
    {"StartBonus",
     [](PanelLayoutTest& t) { t.Load(content::MainMenuScene::kName, 2); },
     {"Popups/StartBonus"}},
    {"MainMenu",
     [](PanelLayoutTest& t) { t.LoadMenu(); },
     {"Menu/Play", "Menu/Settings", "Menu/Privacy", "Menu/Rate", "Menu/Exit"}},
    {"Settings",
     [](PanelLayoutTest& t) {
         t.LoadMenu();
         t.Click("Menu/Settings");
     },
     {"Popups/Settings/Dialog/SoundOn", "Popups/Settings/Dialog/MusicOn",
      "Popups/Settings/Dialog/VibrationOn", "Popups/Settings/Dialog/GraphicsQuality",
      "Popups/Settings/Dialog/Close"}},
    {"SettingsAllOff",
     [](PanelLayoutTest& t) {
         SavedPrefs::SetSound(1);
         SavedPrefs::SetMusic(1);
         SavedPrefs::SetVibration(1);
         t.LoadMenu();
         t.Click("Menu/Settings");
     },
     {"Popups/Settings/Dialog/SoundOff", "Popups/Settings/Dialog/MusicOff",
      "Popups/Settings/Dialog/VibrationOff"}},
    {"PrivacyPolicy",
     [](PanelLayoutTest& t) {
         t.LoadMenu();
         t.Click("Menu/Privacy");
     },
     {"Popups/PrivacyPolicy"}},
    {"ExitByTheBackKey",
     [](PanelLayoutTest& t) {
         t.LoadMenu();
         t.input.KeyTap("Escape");
         t.Frames(2);
     },
     {"Popups/ExitPanel"}},
    {"PlayLoading",
     [](PanelLayoutTest& t) {
         t.LoadMenu();
         t.Click("Menu/Play");
     },
     {"LoadingScreens/PlayLoading/Loading"},
     nullptr,
     true},
    {"ModeSelection",
     [](PanelLayoutTest& t) { t.Load(content::ModeSelectionScene::kName, 2); },
     {"Modes/Levels", "Modes/FreeMode", "Modes/Back"}},
    {"LevelSelection",
     [](PanelLayoutTest& t) { t.LoadLevels(); },
     {"Levels/Level1", "Levels/Level3", "Levels/Level4/Lock", "Levels/Level10/Lock", "Levels/Back"}},
    {"WatchAdForALevel",
     [](PanelLayoutTest& t) {
         t.LoadLevels();
         t.Click("Levels/Level4/Lock");
     },
     {"Popups/WatchAd"}},
    {"NoVideoForALevel",
     [](PanelLayoutTest& t) {
         t.LoadLevels();
         Device::SetOffline(true);
         t.Click("Levels/Level4/Lock");
         t.Click("Popups/WatchAd/Dialog/Watch");
     },
     {"Popups/NoInternet"}},
    {"LevelsComingSoon",
     [](PanelLayoutTest& t) { t.Load(content::LevelsScene::kName, 2); },
     {"ComingSoon/MainMenu"}},
    {"CashSaleAtClosingTime",
     [](PanelLayoutTest& t) {
         t.LoadStore();
         t.OrderABox();
         t.PayAtTheCounter(true);
         t.RunToClosingTime();
     },
     {"Checkout/Payment/ChangePanel", "HUD/EndDay", "HUD/DeliveryPanel"}},
};

void PanelLayoutTest::SetUp() {
    screen = kScreens[std::get<1>(GetParam())];
    Screen::SetSize(screen.width, screen.height);
    const PanelCase& panel = kPanels[std::get<0>(GetParam())];
    panel.open(*this);
    // Slides and pops settle well within a second.
    RunFor(1.0f);
    UiService::Of(runtime).Layout();
    shown = panel.shown;
    for (const std::string& path : shown) ASSERT_TRUE(At(path).activeInTree()) << path << " is not open";
}

TEST_P(PanelLayoutTest, EveryWidgetLiesOnTheScreenAndEveryControlTakesAThumb) {
    const ScreenRect bounds = Bounds();
    const float thumb = MinTouchPixels(screen);
    VisitWidgets([&](const SceneObject& object) {
        if (ClippedByAList(object)) return;
        const ScreenRect r = RectOf(object);
        EXPECT_TRUE(Inside(r, bounds))
            << Where(object) << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        if (TakesPresses(object)) {
            EXPECT_GE(std::min(r.width, r.height), thumb - 0.5f) << Where(object);
        }
    });
}

// Controls overlap when they can take a press at the same time: a control is usable where a press on it
// reaches it. Controls under a modal backdrop take none and do not count; one that takes presses on part
// of it only is half covered, which is a fault too. The look area lies under the other controls on
// purpose: it takes the presses that land on nothing else.
TEST_P(PanelLayoutTest, NoControlCoversAnother) {
    std::vector<const SceneObject*> usable;
    for (const SceneObject* control : LiveControls()) {
        if (IsBackground(*control) || ClippedByAList(*control)) continue;
        const int reached = ReachedAt(*control);
        if (InShownPanel(*control)) {
            EXPECT_EQ(reached, kProbes * kProbes) << Where(*control) << " is covered";
        }
        if (reached == 0) continue;
        EXPECT_EQ(reached, kProbes * kProbes) << Where(*control) << " is partly covered";
        usable.push_back(control);
    }
    EXPECT_EQ(usable.empty(), kPanels[std::get<0>(GetParam())].showsOnly);
    for (std::size_t i = 0; i < usable.size(); ++i) {
        for (std::size_t j = i + 1; j < usable.size(); ++j) {
            EXPECT_FALSE(Overlap(RectOf(*usable[i]), RectOf(*usable[j])))
                << Where(*usable[i]) << " overlaps " << ObjectPath(*usable[j]);
        }
    }
}

// What is drawn above a modal backdrop, and everything when there is none, stands side by side. The aiming
// mark is a dot at the middle of the view, not a panel: the day's report may cover it.
TEST_P(PanelLayoutTest, NoPanelCoversAnother) {
    std::vector<const SceneObject*> panels = VisiblePanels();
    std::erase_if(panels, [](const SceneObject* panel) { return panel->name() == "Crosshair"; });
    for (std::size_t i = 0; i < panels.size(); ++i) {
        for (std::size_t j = i + 1; j < panels.size(); ++j) {
            EXPECT_FALSE(Overlap(RectOf(*panels[i]), RectOf(*panels[j])))
                << Where(*panels[i]) << " overlaps " << ObjectPath(*panels[j]);
        }
    }
}

// Where a screen shows the ad manager's banner, the banner lies over no control of it.
TEST_P(PanelLayoutTest, TheBannerCoversNoControl) {
    const auto* banners = runtime.FindComponent<BannerWhileLive>();
    if (!banners || !banners->showBanner) GTEST_SKIP() << "no banner on this screen";
    Device::SetOffline(false);
    PrimaryAdNetwork& network = AdServices::Of(runtime).primary();
    network.Initialize([](const AdInitializationStatus&) {});
    std::unique_ptr<BannerView> banner =
        network.CreateBanner("layout-test", BannerSize::Banner, content::kMenuBannerPosition);
    banner->Load(AdRequest{});
    RunFor(AdServices::behaviour().loadSeconds + 0.5f);
    const ScreenRect area = banner->ScreenArea();
    ASSERT_GT(area.width * area.height, 0.0f) << "the banner shows";
    EXPECT_TRUE(Inside(area, Bounds())) << "the banner lies on the screen";
    for (const SceneObject* control : LiveControls()) {
        if (IsBackground(*control) || ClippedByAList(*control)) continue;
        EXPECT_FALSE(Overlap(area, RectOf(*control))) << "the banner covers " << Where(*control);
    }
    banner->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayoutTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kPanels))),
                                            ::testing::Range(0, static_cast<int>(std::size(kScreens)))),
                         [](const auto& info) {
                             return std::string(kPanels[std::get<0>(info.param)].name) + "_" +
                                    ScreenName(kScreens[std::get<1>(info.param)]);
                         });

// A modal panel over the walking player keeps the hands off the world: the interact key at the laptop does
// nothing until the panel is closed.
class ModalPanelTest : public PanelLayoutTest {};

TEST_P(ModalPanelTest, TheInteractKeyReachesNothingBehindItUntilItCloses) {
    const char* close = kPanels[std::get<0>(GetParam())].close;
    Use(kLaptop);
    EXPECT_FALSE(At("Popups/OnlineStore").activeInTree()) << "the laptop is used behind the panel";
    Click(close);
    Use(kLaptop);
    EXPECT_TRUE(At("Popups/OnlineStore").activeInTree()) << "the hands are back once it is closed";
}

std::vector<std::tuple<int, int>> ModalCases() {
    std::vector<std::tuple<int, int>> cases;
    for (int i = 0; i < static_cast<int>(std::size(kPanels)); ++i) {
        if (kPanels[i].close) cases.emplace_back(i, 1);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Panels, ModalPanelTest, ::testing::ValuesIn(ModalCases()),
                         [](const auto& info) { return std::string(kPanels[std::get<0>(info.param)].name); });

// The price panel's slider: its handle is thumb-sized and stays on the slider, clear of the step buttons
// beside it, at either end.
class PriceSliderTest : public PanelLayoutTest {};

TEST_P(PriceSliderTest, TheHandleTakesAThumbAndStaysBetweenTheStepButtons) {
    const std::string dialog = "Popups/PriceUI/SetPricePanel/Dialog/";
    auto& slider = *At(dialog + "ProfitSlider").Get<Slider>();
    for (const float value : {slider.minValue, slider.maxValue}) {
        SCOPED_TRACE(value);
        slider.SetValue(value);
        UiService::Of(runtime).Layout();
        const ScreenRect handle = slider.handle->screenRect();
        EXPECT_GE(std::min(handle.width, handle.height), MinTouchPixels(screen) - 0.5f) << ScreenName(screen);
        EXPECT_TRUE(Inside(handle, RectOf(slider.object()))) << ScreenName(screen);
        for (const char* step : {"Less", "More"}) {
            EXPECT_FALSE(Overlap(handle, RectOf(At(dialog + step)))) << step << " at " << ScreenName(screen);
        }
    }
}

std::vector<std::tuple<int, int>> PricePanelOnEveryScreen() {
    const auto price = std::ranges::find(kPanels, std::string_view("PricePanel"), &PanelCase::name);
    std::vector<std::tuple<int, int>> cases;
    for (int screen = 0; screen < static_cast<int>(std::size(kScreens)); ++screen)
        cases.emplace_back(static_cast<int>(price - std::begin(kPanels)), screen);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, PriceSliderTest, ::testing::ValuesIn(PricePanelOnEveryScreen()),
                         [](const auto& info) { return ScreenName(kScreens[std::get<1>(info.param)]); });

}  // namespace
}  // namespace rt::testing
