// The mode selection, the level selection and the levels scene (MenuScenes.h).

#include <string>

#include "content/FreeModeScene.h"
#include "content/MenuKit.h"
#include "content/MenuScenes.h"
#include "content/Palette.h"
#include "content/Popup.h"
#include "content/SoundBoard.h"
#include "flow/LevelSelection.h"
#include "flow/LoadingScreen.h"
#include "flow/ModeSelection.h"
#include "runtime/ui/UiRect.h"
#include "saved/SavedPrefs.h"
#include "sound/GameSounds.h"

namespace content {
namespace {

const rt::Vec2 kModeCard{640.0f, 420.0f};
constexpr float kModeCardGap = 80.0f;
constexpr float kLevelButton = 220.0f;
constexpr float kLevelGap = 50.0f;
// Also divides a level into its entry in kLevelRows. With two entries the grid holds levels 1 to
// 10; level 11 would give (11 - 1) / 5 = 2, past the end of the array.
constexpr int kLevelsARow = 5;
// The middles of the two rows of level buttons, from the top.
constexpr float kLevelRows[] = {480.0f, 750.0f};

// A big button with a name and a line under it.
rt::Button& MakeModeCard(rt::Runtime& runtime, rt::SceneObject& canvas, std::string name, std::string title,
                         std::string note, const char* color, float x) {
    // The button's own label stays empty because the name and the note are texts of different size
    // and colour, added as children. `color` is a palette name, and `x` is the offset from the
    // canvas's middle.
    rt::Button& card = MakeButton(runtime, &canvas, std::move(name),
                                  Placement::At({0.5f, 0.5f}, {x, 90.0f}, kModeCard), "", Palette::Ui(color));
    MakeText(runtime, &card.object(), "Name", Placement::At({0.5f, 0.0f}, {0.0f, 110.0f}, {560.0f, 120.0f}),
             std::move(title), {84.0f, Palette::Ui("white")});
    MakeText(runtime, &card.object(), "Note", Placement::At({0.5f, 0.0f}, {0.0f, 250.0f}, {560.0f, 110.0f}),
             std::move(note), {38.0f, Palette::Ui("cream")});
    return card;
}

// A level's button. Its children, in the order LevelSelection reads them: the face with the lock marker
// on it, the number, the lock overlay (a button of its own: a tap on a locked level offers the watch-ad
// panel) and the tag of a level a video can open, shown on the levels that are locked now.
rt::Button& MakeLevelButton(rt::Runtime& runtime, rt::SceneObject& canvas, LevelSelection& selection,
                            rt::SceneObject& watchAd, int level) {
    // Levels count from 1, so one is taken off before the division. Level 7 gives column 1 and row
    // 1.
    const int column = (level - 1) % kLevelsARow;
    const float step = kLevelButton + kLevelGap;
    // Centres the row on the canvas. With a step of 270 the five columns stand at -540, -270, 0,
    // 270 and 540, so level 7 is at x = -270, y = 750.
    const float x = (static_cast<float>(column) - (kLevelsARow - 1) / 2.0f) * step;
    Placement place =
        Placement::At({0.5f, 0.0f}, {x, kLevelRows[(level - 1) / kLevelsARow]}, rt::Vec2(kLevelButton));
    // The anchor is the canvas's top edge, but kLevelRows holds the middles of the rows, so the
    // pivot has to be the button's middle.
    place.pivot = {0.5f, 0.5f};
    const std::string number = std::to_string(level);
    rt::Button& button = MakeButton(runtime, &canvas, "Level" + number, place, "", Palette::Ui("button"));
    rt::SceneObject& levelButton = button.object();
    rt::SceneObject& face =
        MakePanel(runtime, &levelButton, "Face", Placement::Inset(14.0f), Palette::Ui("terracotta"));
    rt::SceneObject& marker =
        MakePanel(runtime, &face, "LockMark", Placement::At({0.5f, 1.0f}, {0.0f, -10.0f}, {64.0f, 50.0f}),
                  Palette::Ui("mustard"));
    MakePanel(runtime, &marker, "Keyhole", Placement::At({0.5f, 0.5f}, rt::Vec2(0.0f), {14.0f, 26.0f}),
              Palette::Ui("panel"));
    // The marker and the lock overlay below both start hidden. This function doesn't decide
    // whether a level is locked; it only builds the parts in the order in which LevelSelection
    // looks for them.
    marker.SetActive(false);
    MakeText(runtime, &levelButton, "Number", Placement::At({0.5f, 0.5f}, {0.0f, -22.0f}, {200.0f, 120.0f}),
             number, {110.0f, Palette::Ui("white")});
    rt::Button& lock = MakeButton(runtime, &levelButton, "Lock", Placement::Fill(), "",
                                  Palette::Ui("ink", 0.5f), 44.0f, PressEffect::Effect::Shake);
    // A tap on the lock does two things: it passes the level to the selection, then shows the
    // watch-ad panel. The panel's Watch button calls ShowRewardedAd without a level, so this is
    // where the tapped one is named. The lambda copies `level`, so each button keeps its own
    // number.
    OnClick(lock, selection, [level](LevelSelection& s) { s.LevelSelected(level); });
    ShowOnClick(lock, watchAd);
    lock.object().SetActive(false);
    rt::SceneObject& tag =
        MakePanel(runtime, &levelButton, "AdTag", Placement::At({1.0f, 0.0f}, {-8.0f, 8.0f}, {84.0f, 56.0f}),
                  Palette::Ui("teal"));
    MakeText(runtime, &tag, "Text", Placement::Fill(), "AD", {36.0f, Palette::Ui("white")});
    // Read from the saved progress once, while the button is built. With 3 as the open level
    // number, levels 1 to 3 start without the tag and level 4 onward with it.
    tag.SetActive(level > SavedPrefs::GetOpenLevelNumber());
    OnClick(button, selection, [level](LevelSelection& s) { s.LevelSelected(level); });
    return button;
}

// Builds the watch-ad and the no-video popups and hands their backdrops to the selection, which
// shows or hides a whole popup through its backdrop. It has to run before the level buttons are
// made, since their locks are wired to `selection.WatchAd`.
void MakeLevelPanels(rt::Runtime& runtime, rt::SceneObject& popups, LevelSelection& selection) {
    const Popup watchAd = Popup::Make(runtime, popups, "WatchAd", "Unlock Level", {900.0f, 520.0f});
    watchAd.Line("Message", 170.0f, "Watch a short video to open the next level.");
    watchAd.Line("Note", 240.0f, "Only the level right after the open ones opens this way.", "panel", 34.0f);
    // Watch only starts the selection's ad request; of the two buttons, just the close button is
    // wired here to hide the panel.
    OnClick(watchAd.Button("Watch", "Watch", -180.0f, "button"), selection, &LevelSelection::ShowRewardedAd);
    ShowOnClick(watchAd.CloseButton(180.0f, "teal"), watchAd.backdrop(), false);
    selection.WatchAd = watchAd.backdrop();

    const Popup noInternet = Popup::Make(runtime, popups, "NoInternet", "No Video", {900.0f, 480.0f});
    noInternet.Line("Message", 170.0f, "No video could be played right now.");
    noInternet.Line("Note", 240.0f, "Check your internet connection and try again.", "panel", 34.0f);
    ShowOnClick(noInternet.Button("Ok", "OK", 0.0f, "teal"), noInternet.backdrop(), false);
    selection.NoInternet = noInternet.backdrop();
}

}  // namespace

// Puts a ModeSelection on the canvas and wires the cards and the back button to it. A card only
// reports its mode; the two loading covers, each made with the name of the scene it leads to, are
// handed to the component for it to use.
rt::Status ModeSelectionScene::Build(rt::Runtime& runtime) {
    rt::SceneObject& canvas = MenuKit::MenuCanvas(runtime, "Modes");
    auto& modes = canvas.Add<ModeSelection>();
    modes.normalButtonSound = MenuKit::Sound(runtime, runtime.CreateObject("Sounds"), "normalButtonSound",
                                             GameSounds::kButtonClick);
    SoundBoard::BuildMusic(runtime);
    MenuKit::Title(runtime, canvas, "Choose a Mode");
    // Half a card plus half the gap: (640 + 80) / 2 = 360. The cards stand at -360 and 360, which
    // leaves 80 between their inner edges.
    const float x = (kModeCard.x + kModeCardGap) / 2.0f;
    OnClick(
        MakeModeCard(runtime, canvas, "Levels", "Levels", "Ten levels, one after another", "terracotta", -x),
        modes, [](ModeSelection& m) { m.ModeSelected(ModeSelection::kLevelsMode); });
    OnClick(MakeModeCard(runtime, canvas, "FreeMode", "Free Mode", "Run your store day after day", "teal", x),
            modes, [](ModeSelection& m) { m.ModeSelected(ModeSelection::kFreeMode); });
    OnClick(MenuKit::BackButton(runtime, canvas), modes, &ModeSelection::BackButton);
    modes.levelsloadingScreen =
        MenuKit::LoadingCover(runtime, "LevelsLoading", std::string(LevelSelectionScene::kName)).object();
    modes.freeModeloadingScreen =
        MenuKit::LoadingCover(runtime, "FreeModeLoading", std::string(FreeModeScene::kName)).object();
    return rt::Status::Ok();
}

// Builds the level grid around a LevelSelection on the canvas. The component comes first because
// the popups, the level buttons and the back button are all wired to it, and its sound, popups,
// buttons and loading cover are filled in as they are made.
rt::Status LevelSelectionScene::Build(rt::Runtime& runtime) {
    rt::SceneObject& canvas = MenuKit::MenuCanvas(runtime, "Levels");
    auto& selection = canvas.Add<LevelSelection>();
    selection.LevelSelectSound =
        MenuKit::Sound(runtime, runtime.CreateObject("Sounds"), "LevelSelectSound", GameSounds::kLevelSelect);
    SoundBoard::BuildMusic(runtime);
    MenuKit::Title(runtime, canvas, "Select a Level");
    rt::SceneObject& popups = MakeCanvas(runtime, "Popups", 10);
    // Sets `selection.WatchAd`, which the loop below dereferences for every button, so the two
    // can't change places.
    MakeLevelPanels(runtime, popups, selection);
    // Buttons are appended in level order, so level n is at index n - 1 of Levels. A larger
    // kLevelCount also needs more entries in kLevelRows.
    for (int level = 1; level <= LevelSelection::kLevelCount; ++level)
        selection.Levels.emplace_back(MakeLevelButton(runtime, canvas, selection, *selection.WatchAd, level));
    OnClick(MenuKit::BackButton(runtime, canvas), selection, &LevelSelection::BackBtn);
    MakeText(runtime, &canvas, "Hint", Placement::At({0.5f, 1.0f}, {0.0f, -45.0f}, {1500.0f, 60.0f}),
             "Levels open one after another. Tap a locked level to open it with a short video.",
             {36.0f, Palette::Ui("panel")});
    selection.LoadScreen =
        MenuKit::LoadingCover(runtime, "LevelLoading", std::string(LevelsScene::kName)).object();
    return rt::Status::Ok();
}

// A placeholder with a message and one way out. It has no flow component of its own, unlike the
// two selection scenes.
rt::Status LevelsScene::Build(rt::Runtime& runtime) {
    rt::SceneObject& canvas = MenuKit::MenuCanvas(runtime, "ComingSoon");
    SoundBoard::BuildMusic(runtime);
    MenuKit::Title(runtime, canvas, "Levels");
    MakeText(runtime, &canvas, "Message", Placement::At({0.5f, 0.5f}, {0.0f, -40.0f}, {1400.0f, 100.0f}),
             "The levels are coming soon.", {64.0f, Palette::Ui("panel")});
    MakeText(runtime, &canvas, "Note", Placement::At({0.5f, 0.5f}, {0.0f, 50.0f}, {1400.0f, 70.0f}),
             "Meanwhile, your store is waiting in Free Mode.", {42.0f, Palette::Ui("rust")});
    rt::Button& back =
        MakeButton(runtime, &canvas, "MainMenu",
                   Placement::At({0.5f, 0.5f}, {0.0f, 230.0f}, {MenuKit::kWideButton, ui::kButton}),
                   "Main Menu", Palette::Ui("button"), 56.0f);
    // With no component to call, the tap just shows the loading cover that was made with the main
    // menu's scene name.
    ShowOnClick(back,
                MenuKit::LoadingCover(runtime, "MenuLoading", std::string(MainMenuScene::kName)).object());
    return rt::Status::Ok();
}

}  // namespace content
