#pragma once
// Further saved values, each a get/set pair on the current settings store. All are ints.
//
// CurrentLevel, Coins and Music share their keys with SavedPrefs but read other defaults (0). "Coins" and
// "Music" hold floats once SavedPrefs wrote them, and a key read as another type answers the default, so
// Coins() and Music() then read 0; SetCoins() and SetMusic() replace the float with an int, after which
// SavedPrefs reads its own defaults for them; for that reason these two are read unchecked. Every other
// read goes through SavedValueCheck (another type, or IsTutorial outside 0 to 2, reads as never written
// with one error line naming the key). Only IsTutorial is used by the game.

class Data {
public:
    static int IsFirstTimePlaying();
    static void SetIsFirstTimePlaying(int value);
    static int SelectedMode();
    static void SetSelectedMode(int value);
    // The laptop tutorial: 0 not begun, 1 tutorial panel shown, 2 finished.
    static int IsTutorial();
    static void SetIsTutorial(int value);
    static int CurrentLevel();
    static void SetCurrentLevel(int value);
    static int SelectedPlane();
    static void SetSelectedPlane(int value);
    static int Coins();
    static void SetCoins(int value);
    static int SFX();
    static void SetSFX(int value);
    static int Music();
    static void SetMusic(int value);
};
