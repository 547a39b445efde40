/*
 * Answers from the provider's current status whether ads may be requested, and runs the gathering:
 * an information update, then a form only if the status still forbids ads. Each path ends in
 * `done`, with an error's message or with nothing.
 */
#include "ads/ConsentController.h"

#include "runtime/ads/AdServices.h"
#include "runtime/core/SceneObject.h"

namespace {

// Not under age; the debug geography EEA applies to every device.
rt::ConsentRequest GatheringRequest() {
    return {.tagForUnderAgeOfConsent = false,
            .debugGeography = rt::DebugGeography::EEA,
            .testDeviceHashedIds = {}};
}

std::optional<std::string> MessageOf(const std::optional<rt::ConsentError>& error) {
    if (!error) return std::nullopt;
    return error->message;
}

}  // namespace

bool ConsentAllowsAds(rt::ConsentStatus status) {
    return status == rt::ConsentStatus::Obtained || status == rt::ConsentStatus::NotRequired;
}

bool ConsentController::CanRequestAds() const {
    return ConsentAllowsAds(Consent().Status());
}

void ConsentController::GatherConsent(ConsentGathered done) {
    // The provider is a service of the runtime: it outlives this scene's controller.
    rt::ConsentProvider& consent = Consent();
    consent.RequestInfoUpdate(GatheringRequest(), [&consent, done](std::optional<rt::ConsentError> error) {
        // Two cases end without a form: a failed update, which passes its message on, and a status
        // that already allows ads, for which MessageOf gives nullopt and `done` reads success.
        if (error || ConsentAllowsAds(consent.Status())) return done(MessageOf(error));
        consent.LoadAndShowFormIfRequired(
            [done](std::optional<rt::ConsentError> formError) { done(MessageOf(formError)); });
    });
}

rt::ConsentProvider& ConsentController::Consent() const {
    return rt::AdServices::Of(object().runtime()).consent();
}
