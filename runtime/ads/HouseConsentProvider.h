#pragma once
// The in-house consent provider. The device counts as inside the EEA only under the debug geography EEA
// (a desktop is outside it otherwise); there consent is Required until the user answers the form, and the
// answer is kept in the setting "ConsentDecision" ("accepted" or "declined"), so later runs read it back:
// accepted gives Obtained, declined gives Declined (no ad is requested, and the form is not shown again by
// itself). Outside the EEA consent is NotRequired. Updates fail while the internet is unreachable.
//
// The form is a modal panel above everything, even the house ads:
//   ConsentForm/Backdrop/Panel/{Title, Body, Accept, Decline}

#include <memory>

#include "runtime/ads/ConsentProvider.h"
#include "runtime/core/Ref.h"

namespace rt {

class HouseAdStage;
class SceneObject;

class HouseConsentProvider : public ConsentProvider {
public:
    // The device's identifier in ConsentRequest::testDeviceHashedIds.
    static constexpr const char* kDeviceHashedId = "HOUSE-DESKTOP";

    explicit HouseConsentProvider(std::shared_ptr<HouseAdStage> stage);
    ~HouseConsentProvider() override;

    void RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) override;
    ConsentStatus Status() const override { return status_; }
    bool IsFormAvailable() const override { return updated_; }
    void LoadForm(
        std::function<void(std::unique_ptr<ConsentForm>, std::optional<ConsentError>)> done) override;
    void LoadAndShowFormIfRequired(ConsentDone done) override;

    // Puts the form on the screen; `dismissed` runs once the user answered.
    void ShowForm(ConsentDone dismissed);

private:
    void Decide(bool accepted, const ConsentDone& dismissed);

    std::shared_ptr<HouseAdStage> stage_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    Ref<SceneObject> form_;
};

}  // namespace rt
