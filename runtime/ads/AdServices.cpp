#include "runtime/ads/AdServices.h"

#include <stdexcept>

namespace rt {

namespace {

// A provider asked for before any was installed: a fault of the caller, never an ad that did not fill,
// so it is raised past the game's guards against network failures.
template <class Provider>
Provider& Installed(const std::unique_ptr<Provider>& provider, const char* what) {
    if (!provider) throw std::logic_error(std::string("no ") + what + " is installed");
    return *provider;
}

}  // namespace

AdServices::AdServices(Runtime& runtime) : runtime_(runtime) {}

AdServices::~AdServices() = default;

AdServices& AdServices::Of(Runtime& runtime) {
    if (auto* services = runtime.GetService<AdServices>()) return *services;
    return runtime.AddService<AdServices>(runtime);
}

PrimaryAdNetwork& AdServices::primary() {
    return Installed(primary_, "primary ad network");
}

SecondaryAdNetwork& AdServices::secondary() {
    return Installed(secondary_, "secondary ad network");
}

ConsentProvider& AdServices::consent() {
    return Installed(consent_, "consent provider");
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

}  // namespace rt
