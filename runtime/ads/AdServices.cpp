#include "runtime/ads/AdServices.h"

#include "runtime/ads/HouseAdStage.h"
#include "runtime/ads/HouseConsentProvider.h"
#include "runtime/ads/HousePrimaryNetwork.h"
#include "runtime/ads/HouseSecondaryNetwork.h"

namespace rt {
namespace {

AdBehaviour& ConfiguredBehaviour() {
    static AdBehaviour behaviour;
    return behaviour;
}

}  // namespace

AdBehaviour AdBehaviour::For(Fill fill, std::uint64_t seed) {
    AdBehaviour behaviour;
    behaviour.seed = seed;
    switch (fill) {
        case Fill::always:
            break;
        case Fill::never:
            behaviour.fillRate = 0.0f;
            break;
        case Fill::flaky:
            behaviour.fillRate = 0.5f;
            behaviour.loadFailureRate = 0.2f;
            behaviour.showFailureRate = 0.2f;
            behaviour.loadSeconds = 3.0f;
            break;
    }
    return behaviour;
}

AdServices::AdServices(Runtime& runtime) : stage_(std::make_shared<HouseAdStage>(runtime)) {}

// The providers go before the stage they were made with.
AdServices::~AdServices() = default;

AdServices& AdServices::Of(Runtime& runtime) {
    if (auto* services = runtime.GetService<AdServices>()) return *services;
    return runtime.AddService<AdServices>(runtime);
}

PrimaryAdNetwork& AdServices::primary() {
    if (!primary_) primary_ = std::make_unique<HousePrimaryNetwork>(stage_, behaviour());
    return *primary_;
}

SecondaryAdNetwork& AdServices::secondary() {
    if (!secondary_) secondary_ = std::make_unique<HouseSecondaryNetwork>(stage_, behaviour());
    return *secondary_;
}

ConsentProvider& AdServices::consent() {
    if (!consent_) consent_ = std::make_unique<HouseConsentProvider>(stage_);
    return *consent_;
}

void AdServices::Install(std::unique_ptr<PrimaryAdNetwork> network) {
    primary_ = std::move(network);
}
void AdServices::Install(std::unique_ptr<SecondaryAdNetwork> network) {
    secondary_ = std::move(network);
}
void AdServices::Install(std::unique_ptr<ConsentProvider> provider) {
    consent_ = std::move(provider);
}

void AdServices::SetBehaviour(const AdBehaviour& behaviour) {
    ConfiguredBehaviour() = behaviour;
}

const AdBehaviour& AdServices::behaviour() {
    return ConfiguredBehaviour();
}

void AdServices::SetHouseAds(std::vector<HouseAdText> ads) {
    stage_->texts = std::move(ads);
}

void AdServices::OnInput() {
    stage_->scheduler.Update();
}

}  // namespace rt
