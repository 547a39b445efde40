/*
 * Decides by dice how loads and shows of the house ads turn out, and hands load answers to the
 * scheduler instead of calling back directly. LoadPrimary is a gate in front of Load that opens
 * once primaryStarted is set.
 */
#include "runtime/ads/HouseAdStage.h"

#include <array>

#include "runtime/device/Device.h"

namespace rt {
namespace {

const std::array<HouseAdText, 3> kGenericTexts{{
    {"Fresh stock every day", "New goods arrive on the shelves each morning."},
    {"Open for business", "Serve your customers, grow your store."},
    {"Something for everyone", "Come back tomorrow for more."},
}};

}  // namespace

HouseAdText HouseAdStage::PickText(AdDice& dice) const {
    if (texts.empty()) return kGenericTexts[dice.Pick(kGenericTexts.size())];
    return texts[dice.Pick(texts.size())];
}

void HouseAdStage::Load(const AdBehaviour& behaviour, AdDice& dice, const void* owner,
                        std::function<void(std::optional<AdError>)> done) {
    std::optional<AdError> error;
    // The fill is drawn only after the failure draw has missed, so fillRate applies to the loads
    // that are left.
    if (dice.Chance(behaviour.loadFailureRate)) {
        error = AdError{kInternalError, "internal error"};
    } else if (!dice.Chance(behaviour.fillRate)) {
        error = AdError{kNoFill, "no fill"};
    }
    scheduler.After(behaviour.loadSeconds, owner, [error = std::move(error), done = std::move(done)] {
        // Checked when the answer is due, so a connection lost during the wait overrides even a
        // drawn fill.
        if (!Device::IsInternetReachable()) {
            done(AdError{kNetworkError, "network error"});
        } else {
            done(error);
        }
    });
}

void HouseAdStage::LoadPrimary(const AdBehaviour& behaviour, AdDice& dice, const void* owner,
                               std::function<void(std::optional<AdError>)> done) {
    if (primaryStarted) {
        Load(behaviour, dice, owner, std::move(done));
        return;
    }
    // The refusal draws no dice, and carries the owner so that forgetting the owner drops it as
    // well.
    scheduler.NextUpdate(owner, [done = std::move(done)] {
        done(AdError{kNotReady, "the network is not initialised"});
    });
}

std::optional<AdError> HouseAdStage::ShowFailure(const AdBehaviour& behaviour, AdDice& dice) {
    if (!dice.Chance(behaviour.showFailureRate)) return std::nullopt;
    return AdError{kInternalError, "the ad failed to show"};
}

}  // namespace rt
