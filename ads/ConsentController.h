#pragma once
// The small controller over the consent provider that the ad manager's consent step uses: whether ads may
// be requested, and gathering consent (an information update, then the form when one is needed).

#include <functional>
#include <optional>
#include <string>

#include "runtime/ads/ConsentProvider.h"
#include "runtime/core/Component.h"

// Gathering ended: with the error's message, or with none.
using ConsentGathered = std::function<void(std::optional<std::string> error)>;

class ConsentController : public rt::Component {
    COMPONENT_TYPE(ConsentController)

    // The consent is Obtained, or not required where the user is.
    bool CanRequestAds() const;
    // Brings the consent information up to date and shows the consent form when the user must still
    // decide; `done` runs exactly once.
    void GatherConsent(ConsentGathered done);

private:
    rt::ConsentProvider& Consent() const;
};

// Whether `status` lets the game request ads.
bool ConsentAllowsAds(rt::ConsentStatus status);
