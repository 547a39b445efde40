#pragma once
// The screens from start-up to play, each a scene built in code:
//   "Loading" (build index 0), the first scene: a loading cover with LoadingScene, which moves on to the
//     main menu.
//   "1-MainMenu" (build index 1, also found as "MainMenu"): MenuButtons, with the settings, privacy
//     policy, exit and start-bonus panels; Play goes to the mode selection.
//   "ModeSelection": ModeSelection; the levels mode goes to the level selection, the free mode to
//     "FreeMode".
//   "LevelSelection": LevelSelection with its ten level buttons, the watch-ad and no-internet panels; an
//     open level goes to "Levels".
//   "Levels": the levels mode's place, whose levels are still to come, with the way back to the menu.
// Every way forward goes through a loading screen (MenuKit::LoadingCover).

#include <string_view>

#include "runtime/ads/AdTypes.h"
#include "runtime/core/Runtime.h"

namespace content {

// Where the ad manager's standard banner shows on the menu screens: over the awning, clear of every
// control. The store hides it.
inline constexpr rt::AdPosition kMenuBannerPosition = rt::AdPosition::TopRight;

class FirstScene {
public:
    static constexpr std::string_view kName = "Loading";
    static constexpr int kBuildIndex = 0;
    static rt::Status Build(rt::Runtime& runtime);
};

class MainMenuScene {
public:
    static constexpr std::string_view kName = "1-MainMenu";
    static constexpr std::string_view kOtherName = "MainMenu";
    static constexpr int kBuildIndex = 1;
    static rt::Status Build(rt::Runtime& runtime);
};

class ModeSelectionScene {
public:
    static constexpr std::string_view kName = "ModeSelection";
    static constexpr int kBuildIndex = 2;
    static rt::Status Build(rt::Runtime& runtime);
};

class LevelSelectionScene {
public:
    static constexpr std::string_view kName = "LevelSelection";
    static constexpr int kBuildIndex = 3;
    static rt::Status Build(rt::Runtime& runtime);
};

class LevelsScene {
public:
    static constexpr std::string_view kName = "Levels";
    static constexpr int kBuildIndex = 4;
    static rt::Status Build(rt::Runtime& runtime);
};

}  // namespace content
