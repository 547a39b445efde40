#pragma once
// The game's sounds: the names its code plays them by, one clip per use of the sound board plus the music
// loop, and their recipes, made in code (rt::ClipSynth) the first time each is asked for.

#include <string_view>

class GameSounds {
public:
    static constexpr std::string_view kButtonClick = "ButtonClick";
    static constexpr std::string_view kPlayButton = "PlayButton";
    static constexpr std::string_view kLevelSelect = "LevelSelect";
    static constexpr std::string_view kLevelComplete = "LevelComplete";
    static constexpr std::string_view kLevelFailed = "LevelFailed";
    static constexpr std::string_view kCollect = "Collect";
    static constexpr std::string_view kPick = "Pick";
    static constexpr std::string_view kDrop = "Drop";
    static constexpr std::string_view kItemPlacement = "ItemPlacement";
    static constexpr std::string_view kScanner = "Scanner";
    static constexpr std::string_view kCardMachineKey = "CardMachineKey";
    static constexpr std::string_view kOnlineStoreOpen = "OnlineStoreOpen";
    static constexpr std::string_view kOnlineStoreBuy = "OnlineStoreBuy";
    static constexpr std::string_view kOnlineStoreClear = "OnlineStoreClear";
    static constexpr std::string_view kOnlineStorePlusMinus = "OnlineStorePlusMinus";
    static constexpr std::string_view kOnlineStoreAddToCart = "OnlineStoreAddToCart";
    static constexpr std::string_view kDoor = "Door";
    static constexpr std::string_view kCent = "Cent";
    static constexpr std::string_view kDollar = "Dollar";
    // A use that is refused (a full shelf).
    static constexpr std::string_view kRefusal = "Refusal";
    // Seamless: made to be played with looping on.
    static constexpr std::string_view kMusic = "Music";

    // Adds every sound's recipe to rt::ClipLibrary::Shared(), once a process; later calls do nothing. Call
    // it at start-up, before any scene builds.
    static void Register();
};
