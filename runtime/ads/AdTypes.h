#pragma once
// The values the ad networks and the consent provider pass to the game and back.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

// Why a load or a show did not happen, as the network reports it.
struct AdError {
    int code = 0;
    std::string message;

    // "code 3: no fill", as written to the log.
    std::string Text() const { return "code " + std::to_string(code) + ": " + message; }
};

// What a call to a network raises when it cannot be made at all (a show on a destroyed ad, a network
// that is not initialised). Callers catch it and log its message.
class AdNetworkFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The request that goes with every load; the game sends it empty.
struct AdRequest {};

// Where a banner sits on the screen, by the networks' position codes.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

enum class BannerSize {
    Banner,           // a strip of 320 x 50 reference points
    SmartBanner,      // a strip as wide as the screen
    MediumRectangle,  // 300 x 250
};

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

// Revenue reported for one ad: micro-units of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// What a rewarded ad gives once it has run to its end.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

struct AdInitializationStatus {
    bool ready = false;
};

}  // namespace rt
