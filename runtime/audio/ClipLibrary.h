#pragma once
// The game's sounds, made in code when first asked for: one clip per use of the sound board plus the music
// loop. Game code names clips through the constants below.

#include <memory>
#include <string_view>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace rt {

namespace clips {
inline constexpr std::string_view kButtonClick = "ButtonClick";
inline constexpr std::string_view kPlayButton = "PlayButton";
inline constexpr std::string_view kLevelSelect = "LevelSelect";
inline constexpr std::string_view kLevelComplete = "LevelComplete";
inline constexpr std::string_view kLevelFailed = "LevelFailed";
inline constexpr std::string_view kCollect = "Collect";
inline constexpr std::string_view kPick = "Pick";
inline constexpr std::string_view kDrop = "Drop";
inline constexpr std::string_view kItemPlacement = "ItemPlacement";
inline constexpr std::string_view kScanner = "Scanner";
inline constexpr std::string_view kCardMachineKey = "CardMachineKey";
inline constexpr std::string_view kOnlineStoreOpen = "OnlineStoreOpen";
inline constexpr std::string_view kOnlineStoreBuy = "OnlineStoreBuy";
inline constexpr std::string_view kOnlineStoreClear = "OnlineStoreClear";
inline constexpr std::string_view kOnlineStorePlusMinus = "OnlineStorePlusMinus";
inline constexpr std::string_view kOnlineStoreAddToCart = "OnlineStoreAddToCart";
inline constexpr std::string_view kDoor = "Door";
inline constexpr std::string_view kCent = "Cent";
inline constexpr std::string_view kDollar = "Dollar";
// Seamless: made to be played with looping on.
inline constexpr std::string_view kMusic = "Music";
}  // namespace clips

class ClipLibrary {
public:
    // The library of the process, made on the first call; safe to call from any thread.
    static const ClipLibrary& Shared();

    // The clip of that name, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const AudioClip>>& All() const { return clips_; }

private:
    ClipLibrary();

    std::vector<std::shared_ptr<const AudioClip>> clips_;
};

}  // namespace rt
