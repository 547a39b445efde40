#pragma once
// The consent provider: what the user allowed about ads and stored data, whether a consent form must be
// shown, and the form itself. The provider keeps the user's decision in a stored entry of its own.
//
// Handlers are called on the main thread, during frames.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

// Where the provider pretends the device is, for testing: EEA makes consent Required until the user
// decides, NotEEA makes it NotRequired.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentRequest {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
    // Hashed identifiers of the devices the debug geography applies to; empty: every device.
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

using ConsentDone = std::function<void(std::optional<ConsentError>)>;

class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    // Shows the form; `dismissed` runs once the user has decided (or the form could not show).
    virtual void Show(ConsentDone dismissed) = 0;
};

class ConsentProvider {
public:
    virtual ~ConsentProvider() = default;

    // Brings the consent information up to date for `request` (fails without the internet).
    virtual void RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) = 0;
    virtual ConsentStatus Status() const = 0;
    virtual bool IsFormAvailable() const = 0;
    virtual void LoadForm(
        std::function<void(std::unique_ptr<ConsentForm>, std::optional<ConsentError>)> done) = 0;
    // Loads the form and shows it when the status is Required; `done` runs once it is dismissed, or at
    // once when no form was needed.
    virtual void LoadAndShowFormIfRequired(ConsentDone done) = 0;
};

}  // namespace rt
