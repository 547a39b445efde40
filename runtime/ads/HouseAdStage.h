#pragma once
// What the in-house ad providers share: the runtime they draw in, their timetable and the texts their ads
// promote. Ads handed to the game keep it alive, so an ad freed late still finds its timetable.

#include <functional>
#include <optional>
#include <vector>

#include "runtime/ads/AdScheduler.h"
#include "runtime/ads/AdServices.h"
#include "runtime/core/Runtime.h"

namespace rt {

class HouseAdStage {
public:
    // Canvas orders of the house ads and of the consent form: above everything the game draws.
    static constexpr int kAdSortOrder = 30000;
    static constexpr int kConsentSortOrder = kAdSortOrder + 1;

    explicit HouseAdStage(Runtime& runtime) : runtime(runtime), scheduler(runtime.clock()) {}

    // The codes of the errors the in-house networks answer with.
    static constexpr int kInternalError = 0;
    static constexpr int kNotReady = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;

    // One of the texts set by the game, or a generic one when it set none.
    HouseAdText PickText(AdDice& dice) const;
    // A load as `behaviour` has it: drawn now, answered `loadSeconds` later with nothing (filled) or the
    // error, and with a network error whenever the internet is unreachable by then.
    void Load(const AdBehaviour& behaviour, AdDice& dice, const void* owner,
              std::function<void(std::optional<AdError>)> done);
    // A load of the primary network: refused (at the next update) until the game has asked for the
    // network's initialisation, which it does only once consent allows ads; later loads wait their turn
    // as any load does.
    void LoadPrimary(const AdBehaviour& behaviour, AdDice& dice, const void* owner,
                     std::function<void(std::optional<AdError>)> done);
    // Whether a show fails to open, as `behaviour` has it.
    static std::optional<AdError> ShowFailure(const AdBehaviour& behaviour, AdDice& dice);

    Runtime& runtime;
    AdScheduler scheduler;
    std::vector<HouseAdText> texts;
    bool primaryStarted = false;
};

}  // namespace rt
