#pragma once
// The secondary ad network: placements (an interstitial and a rewarded one) loaded and shown by name,
// answering through listeners. The game falls back on it when the primary network has nothing ready.
//
// Listeners are called on the main thread, during frames. A listener that goes away first tells the
// network with Forget, and is called no more.

#include <string>
#include <string_view>

namespace rt {

enum class ShowCompletionState { Completed, Skipped, Unknown };

class SecondaryInitializationListener {
public:
    virtual ~SecondaryInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(int error, const std::string& message) = 0;
};

class SecondaryLoadListener {
public:
    virtual ~SecondaryLoadListener() = default;
    virtual void OnPlacementLoaded(const std::string& placement) = 0;
    virtual void OnPlacementFailedToLoad(const std::string& placement, int error,
                                         const std::string& message) = 0;
};

class SecondaryShowListener {
public:
    virtual ~SecondaryShowListener() = default;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowFailure(const std::string& placement, int error, const std::string& message) = 0;
    virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

class SecondaryAdNetwork {
public:
    virtual ~SecondaryAdNetwork() = default;

    // The network's name, as the log lines give it.
    virtual std::string_view Name() const = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the network can run on this device.
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            SecondaryInitializationListener* listener) = 0;
    virtual void Load(const std::string& placement, SecondaryLoadListener* listener) = 0;
    // Shows the placement, loaded or not: one that has nothing loaded answers with a show failure.
    virtual void Show(const std::string& placement, SecondaryShowListener* listener) = 0;
    // Drops every call still due to `listener`.
    virtual void Forget(const void* listener) = 0;
};

}  // namespace rt
