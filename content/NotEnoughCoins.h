#pragma once
// A closed popup on the HUD's popups saying that the coins do not cover something: its message, "Close",
// and "Get Coins", which opens the wallet's top-up offer. Both buttons close it.

#include <string>

#include "content/Hud.h"
#include "runtime/core/Runtime.h"

namespace content {

class NotEnoughCoins {
public:
    // The popup's backdrop, named `name`, or null without a popups canvas.
    static rt::SceneObject* Build(rt::Runtime& runtime, const GameHud& hud, std::string name,
                                  std::string message);
};

}  // namespace content
