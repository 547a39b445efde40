/*
 * Answers consent requests from the debug geography and the stored decision, and shows the panel
 * on which the user decides. An info update sets the status and makes the form available; a loaded
 * form, or LoadAndShowFormIfRequired, then leads to ShowForm, whose buttons end in Decide.
 * Scheduled answers are tagged with the provider, so its destructor can drop them.
 */
#include "runtime/ads/HouseConsentProvider.h"

#include <algorithm>
#include <string>

#include "runtime/ads/HouseAdStage.h"
#include "runtime/ads/HouseAdWidgets.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/device/Device.h"
#include "runtime/storage/SettingKey.h"
#include "runtime/ui/Button.h"

namespace rt {
namespace {

using namespace house_widgets;

const SettingKey<std::string> kDecision{"ConsentDecision", ""};
constexpr const char* kAccepted = "accepted";
constexpr const char* kDeclined = "declined";

constexpr const char* kExplanation =
    "This game stores your settings and your progress on this device, and nowhere else. "
    "It shows ads, which the ad networks personalise to you. "
    "Accept to allow personalised ads. Decline and the game shows no ads at all. "
    "You can play either way.";

bool InsideEea(const ConsentRequest& request) {
    // An empty list means the geography applies to this device. A list that names other devices
    // only leaves it outside, even when the geography is EEA.
    const auto& ids = request.testDeviceHashedIds;
    const bool appliesHere =
        ids.empty() || std::ranges::find(ids, HouseConsentProvider::kDeviceHashedId) != ids.end();
    return appliesHere && request.debugGeography == DebugGeography::EEA;
}

ConsentStatus StatusInsideEea() {
    // A stored value other than the two known words counts as no answer, so the user is asked.
    const std::string decision = kDecision.Get();
    if (decision == kAccepted) return ConsentStatus::Obtained;
    if (decision == kDeclined) return ConsentStatus::Declined;
    return ConsentStatus::Required;
}

// The form handed out by LoadForm: a way to put the provider's panel on the screen.
class HouseConsentForm : public ConsentForm {
public:
    explicit HouseConsentForm(HouseConsentProvider& provider) : provider_(provider) {}
    void Show(ConsentDone dismissed) override { provider_.ShowForm(std::move(dismissed)); }

private:
    // A plain reference: the provider must outlive the forms it hands out.
    HouseConsentProvider& provider_;
};

}  // namespace

HouseConsentProvider::HouseConsentProvider(std::shared_ptr<HouseAdStage> stage) : stage_(std::move(stage)) {}

HouseConsentProvider::~HouseConsentProvider() {
    // The waiting callbacks capture this provider, so they have to go before its members do.
    stage_->scheduler.Forget(this);
    if (SceneObject* form = form_.get()) form->runtime().Destroy(*form);
}

void HouseConsentProvider::RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) {
    stage_->scheduler.NextUpdate(this, [this, request, done = std::move(done)] {
        if (!Device::IsInternetReachable()) {
            // A failed update leaves status_ and updated_ as they were, so the result of an
            // earlier successful update stays in force.
            done(ConsentError{HouseAdStage::kNetworkError,
                              "network error: the consent information cannot be updated"});
            return;
        }
        status_ = InsideEea(request) ? StatusInsideEea() : ConsentStatus::NotRequired;
        // Both fields are set before the callback runs, so it already sees the new status and an
        // available form.
        updated_ = true;
        done(std::nullopt);
    });
}

void HouseConsentProvider::LoadForm(
    std::function<void(std::unique_ptr<ConsentForm>, std::optional<ConsentError>)> done) {
    stage_->scheduler.NextUpdate(this, [this, done = std::move(done)] {
        // Tested when the answer is due, not when LoadForm is called, so an info update that
        // finishes in between counts.
        if (!updated_) {
            done(nullptr,
                 ConsentError{HouseAdStage::kNotReady, "no form before the consent information is updated"});
            return;
        }
        done(std::make_unique<HouseConsentForm>(*this), std::nullopt);
    });
}

void HouseConsentProvider::LoadAndShowFormIfRequired(ConsentDone done) {
    // Other statuses, Unknown included, are answered without an error and without a form.
    if (status_ == ConsentStatus::Required) {
        ShowForm(std::move(done));
    } else {
        stage_->scheduler.NextUpdate(this, [done = std::move(done)] { done(std::nullopt); });
    }
}

void HouseConsentProvider::ShowForm(ConsentDone dismissed) {
    // One panel at a time: the second caller gets an error, while the handler of the first stays
    // with its buttons.
    if (form_) {
        stage_->scheduler.NextUpdate(this, [dismissed = std::move(dismissed)] {
            dismissed(ConsentError{HouseAdStage::kNotReady, "the consent form is shown already"});
        });
        return;
    }
    SceneObject& form = MakeLayer(stage_->runtime, "ConsentForm", HouseAdStage::kConsentSortOrder);
    SceneObject& backdrop = MakeBackdrop(form, "Backdrop", Vec4(0.0f, 0.0f, 0.0f, 0.75f));
    SceneObject& panel =
        MakeBox(backdrop, "Panel", {Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), {1240, 760}}, kPaper);
    MakeLabel(MakeBox(panel, "Title", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 50}, {1100, 100}}, kPaper, false),
              "Text", "Your data and ads", 64.0f);
    Text& body =
        MakeLabel(MakeBox(panel, "Body", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0, 180}, {1100, 360}}, kPaper, false),
                  "Text", kExplanation, 38.0f, HorizontalAlign::Left);
    body.verticalAlign = VerticalAlign::Top;
    const Vec4 accept{0.3f, 0.7f, 0.4f, 1.0f};
    const Vec4 decline{0.8f, 0.8f, 0.82f, 1.0f};
    // Both buttons hang from the middle of the panel's bottom edge. The pivots put Accept to the
    // right, from 40 to 460, and Decline mirrored to the left, which leaves a gap of 80. Each
    // listener holds its own copy of the handler, as either may be pressed.
    MakeButton(panel, "Accept", "Accept", {{0.5f, 1.0f}, {0.0f, 1.0f}, {40, -50}, {420, 120}}, accept)
        .AddListener([this, dismissed] { Decide(true, dismissed); });
    MakeButton(panel, "Decline", "Decline", {{0.5f, 1.0f}, {1.0f, 1.0f}, {-40, -50}, {420, 120}}, decline)
        .AddListener([this, dismissed] { Decide(false, dismissed); });
    form_ = form;
}

void HouseConsentProvider::Decide(bool accepted, const ConsentDone& dismissed) {
    // The answer is stored and put into status_ before the handler runs, so a handler that asks
    // for the status gets the new one.
    kDecision.Set(accepted ? kAccepted : kDeclined);
    status_ = accepted ? ConsentStatus::Obtained : ConsentStatus::Declined;
    Log::Info(std::string("consent ") + (accepted ? kAccepted : kDeclined));
    // The handler belongs to the panel's buttons: keep it past the panel's destruction.
    const ConsentDone done = dismissed;
    if (SceneObject* form = form_.get()) form->runtime().Destroy(*form);
    // Cleared before the handler runs, so a handler that shows the form again is not refused by
    // the check in ShowForm.
    form_ = nullptr;
    if (done) done(std::nullopt);
}

}  // namespace rt
