#pragma once
// "FreeMode": the free-mode store scene. The store building (StoreBuilding), its interior and the dealer
// who sells it (StoreInterior), on a street with pavement, road, parking and neighbouring blocks; the
// customers (Shoppers); the laptop on the counter with its online store (LaptopStore), the delivery spot
// outside the entrance where ordered boxes arrive (DeliverySpot), the player's car on the parking
// (PlayerCar) and the day clock (DayClock); the player with the interactor; the gameplay interface (Hud)
// with its pause (PausePanel), the sound board and the music. Its numbers are in data/free_mode.json, its
// products in data/catalogue.json.

#include <string_view>

#include "runtime/core/Runtime.h"

namespace content {

class FreeModeScene {
public:
    static constexpr std::string_view kName = "FreeMode";
    static constexpr int kBuildIndex = 5;

    // Builds the scene; a data file that cannot be read or a part that is missing fails it, naming the
    // file and the field.
    static rt::Status Build(rt::Runtime& runtime);
};

}  // namespace content
