#pragma once
// One full-screen house ad on the screen, from its show to its end. It covers the screen with a backdrop
// (so nothing below takes presses), a panel that promotes a product and carries the "Ad" mark, a status
// line with the countdown and a close button:
//
//   HouseAd                    the layer (a canvas above everything the game draws)
//     Backdrop/Body            the ad itself: a tap on it counts as a click
//     Backdrop/Status          "You can close this ad in 3 s", "Reward in 5 s"
//     Backdrop/Close           shown once the ad may be closed; its label says what it does
//
// A show with a run length ends by itself when that much real time has passed ("completed"); its close
// button ends it early ("not completed"). Without a run length the close button ends it, completed.

#include <functional>
#include <memory>
#include <string>

#include "runtime/ads/AdServices.h"
#include "runtime/core/Ref.h"

namespace rt {

class HouseAdStage;
class Text;

struct HouseShowStyle {
    // Real seconds before the close button appears.
    float closeAfter = 0.0f;
    // Real seconds the ad runs before it ends by itself; 0: it runs until closed.
    float runLength = 0.0f;
    std::string closeLabel = "Close";
    // The status line while the close button waits and while the ad runs; "{s}" is the seconds left.
    std::string waitingStatus;
    std::string runningStatus;
};

class HouseAdShow {
public:
    struct Handlers {
        std::function<void()> clicked;
        // Called once when the ad leaves the screen; `completed` tells whether it ran to its end. The
        // handler may free the show.
        std::function<void(bool completed)> ended;
    };

    HouseAdShow(std::shared_ptr<HouseAdStage> stage, const HouseShowStyle& style, const HouseAdText& text,
                Handlers handlers);
    // Takes the ad off the screen without calling its handlers.
    ~HouseAdShow();
    HouseAdShow(const HouseAdShow&) = delete;
    HouseAdShow& operator=(const HouseAdShow&) = delete;

private:
    void Build(const HouseAdText& text);
    void Update();
    void End(bool completed);
    double Elapsed() const;

    std::shared_ptr<HouseAdStage> stage_;
    HouseShowStyle style_;
    Handlers handlers_;
    double shownAt_;
    Ref<SceneObject> layer_;
    Ref<SceneObject> close_;
    Ref<Text> status_;
};

}  // namespace rt
