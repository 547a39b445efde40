/*
 * Runs the consent flow as a chain of provider callbacks: information update, form load, form
 * show, then load again. The chain ends when no form is available, when a loaded form finds the
 * status no longer Required, or at an error. Each callback holds a Ref, so an answer that outlives
 * the component is dropped.
 */
#include "ads/GDPRScript.h"

#include "runtime/ads/AdServices.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"

namespace {

void LogConsentError(const rt::ConsentError& error) {
    rt::Log::Error("consent error " + std::to_string(error.code) + ": " + error.message);
}

}  // namespace

void GDPRScript::OnFirstFrame() {
    const rt::ConsentRequest request{.tagForUnderAgeOfConsent = false,
                                     .debugGeography = rt::DebugGeography::EEA,
                                     .testDeviceHashedIds = {testDeviceHashedId}};
    const rt::Ref<GDPRScript> self(*this);
    Consent().RequestInfoUpdate(request, [self](std::optional<rt::ConsentError> error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<rt::ConsentError> error) {
    if (error) return LogConsentError(*error);
    if (Consent().IsFormAvailable()) LoadConsentForm();
}

void GDPRScript::LoadConsentForm() {
    const rt::Ref<GDPRScript> self(*this);
    Consent().LoadForm([self](std::unique_ptr<rt::ConsentForm> form, std::optional<rt::ConsentError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), error);
    });
}

void GDPRScript::OnLoadConsentForm(std::unique_ptr<rt::ConsentForm> consentForm,
                                   std::optional<rt::ConsentError> error) {
    if (error) return LogConsentError(*error);
    // The form moves into the member before it is shown, because the parameter would destroy it on
    // return while the player still has it open.
    _consentForm = std::move(consentForm);
    // This test ends the loop: after the player decides, OnShowForm loads one more form, the
    // status is no longer Required, and that form is kept but not shown.
    if (!_consentForm || Consent().Status() != rt::ConsentStatus::Required) return;
    const rt::Ref<GDPRScript> self(*this);
    _consentForm->Show([self](std::optional<rt::ConsentError> dismissError) {
        if (self) self->OnShowForm(dismissError);
    });
}

void GDPRScript::OnShowForm(std::optional<rt::ConsentError> error) {
    if (error) return LogConsentError(*error);
    // The next form comes back while the status stays Required.
    LoadConsentForm();
}

rt::ConsentProvider& GDPRScript::Consent() const {
    return rt::AdServices::Of(object().runtime()).consent();
}
