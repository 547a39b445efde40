#pragma once
// The saved player progress and settings, read from and written to the current settings store on every
// call (nothing is cached). The player settings use 2 for on: Sound and Music read 2 when never written;
// Vibration reads 0 until the first main menu turns it on.
//
// Every read goes through SavedValueCheck: a stored value of another type, a float that is no finite number
// or one its getter cannot use (Sound and Music outside 0 to 2, negative Coins, Senstivity outside 0 to 100)
// reads as never written, with one error line naming the key.

class SavedPrefs {
public:
    // "Level": the highest unlocked level of the levels mode (1 to 10).
    static int GetOpenLevelNumber();
    static void SetOpenLevelNumber(int x);
    // "CurrentLevel": the level being played.
    static int GetCurrentLevelNumber();
    static void SetCurrentLevelNumber(int x);
    // "Mode": 1 levels, 2 free mode.
    static int GetMode();
    static void SetMode(int x);
    // "Policy": 1 once the privacy policy was accepted.
    static int GetPolicy();
    static void SetPolicy(int x);
    // "Rate": 1 once the player pressed the rate button.
    static int GetRateUs();
    static void SetRateUs(int x);
    // "Vibration": 0 not yet set, 1 off, 2 on.
    static int GetVibration();
    static void SetVibration(int x);
    // "Sound" and "Music": 2 on, 1 off.
    static float GetSound();
    static void SetSound(float x);
    static float GetMusic();
    static void SetMusic(float x);
    // "Coins": the coin balance, never negative, written rounded to whole cents so that sums of prices keep
    // no float error (0.1 + 0.2 is stored as 0.3).
    static float GetCoins();
    static void SetCoins(float no);

    static int getPlayer();
    static void setPlayer(int p);
    static int getPlayer1();
    static int getPlayer2();
    static int getPlayer3();
    static int getPlayer4();
    // Each marks its player as chosen (writes 1).
    static void setPlayer1();
    static void setPlayer2();
    static void setPlayer3();
    static void setPlayer4();
    static float GetSenstivity();
    static void SetSenstivity(float x);
};
