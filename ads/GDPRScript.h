#pragma once
// Refreshes the consent information when its scene starts and shows the consent form for as long as the
// consent status is Required: each dismissed form loads the next. The flow stops at the first error, after
// logging it.

#include <memory>
#include <optional>
#include <string>

#include "ads/Owned.h"
#include "runtime/ads/ConsentProvider.h"
#include "runtime/core/Component.h"

class GDPRScript : public rt::Component {
    COMPONENT_TYPE(GDPRScript)

    // The hashed identifier of the test device the debug geography applies to: 32 upper-case hexadecimal
    // digits.
    std::string testDeviceHashedId = "0123456789ABCDEF0123456789ABCDEF";
    Owned<rt::ConsentForm> _consentForm;

    void ListFields(rt::FieldList& fields) const override {
        fields("testDeviceHashedId", testDeviceHashedId);
        fields("_consentForm", _consentForm != nullptr);
    }

    void OnFirstFrame() override;

    void OnConsentInfoUpdated(std::optional<rt::ConsentError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::unique_ptr<rt::ConsentForm> consentForm,
                           std::optional<rt::ConsentError> error);
    void OnShowForm(std::optional<rt::ConsentError> error);

private:
    rt::ConsentProvider& Consent() const;
};
