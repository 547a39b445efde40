#pragma once
// Scriptable stand-ins for the two ad networks and the consent provider, installed in a runtime's ad
// services. Initialisations, loads, consent updates and forms complete when the test says, with a fill,
// no fill or a load error; ads can show or not and fail to open as told; any call on a destroyed ad or
// banner raises AdNetworkFailure, as the networks do. Actions handed to RunOnMainThread run during the
// next frame.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/ads/AdServices.h"
#include "runtime/core/Runtime.h"

namespace rt::testing {

enum class LoadOutcome { Fill, NoFill, LoadError };

inline const AdError kNoFill{3, "no fill"};
inline const AdError kLoadError{0, "internal error"};
inline const AdError kShowError{5, "ad is not ready"};

template <class F>
F Take(F& pending) {
    F taken = std::move(pending);
    pending = nullptr;
    return taken;
}

// What every fake full-screen ad does: it shows as told and raises once destroyed.
template <class Base>
class FakeFullScreen : public Base {
public:
    bool canShow = true;
    bool failToOpen = false;
    bool destroyed = false;
    int shows = 0;

    bool CanShowAd() const override {
        Alive();
        return canShow;
    }
    std::string ResponseInfo() const override {
        Alive();
        return "fake response";
    }
    void Destroy() override {
        Alive();
        destroyed = true;
    }
    // The viewer closes the ad.
    void Close() { this->closed.Raise(); }

protected:
    void Alive() const {
        if (destroyed) throw AdNetworkFailure("the ad was destroyed");
    }
    void Open() {
        Alive();
        ++shows;
        if (failToOpen) {
            this->failedToOpen.Raise(kShowError);
            return;
        }
        canShow = false;
        this->opened.Raise();
    }
};

class FakeInterstitial : public FakeFullScreen<InterstitialAd> {
public:
    void Show() override { Open(); }
};

class FakeAppOpen : public FakeFullScreen<AppOpenAd> {
public:
    void Show() override { Open(); }
};

class FakeRewarded : public FakeFullScreen<RewardedAd> {
public:
    void Show(std::function<void(const AdReward&)> onEarned) override {
        earned = std::move(onEarned);
        Open();
    }
    // The viewer watches to the end, earning the reward, or skips; then the ad closes.
    void Finish(bool watched) {
        if (watched) earned(AdReward{"coins", 1.0});
        Close();
    }

    std::function<void(const AdReward&)> earned;
};

class FakeBanner : public BannerView {
public:
    FakeBanner(std::string unit, BannerSize bannerSize, AdPosition at)
        : unitId(std::move(unit)), size(bannerSize), position(at) {}

    void Load(const AdRequest&) override {
        Alive();
        ++loads;
    }
    void Show() override {
        Alive();
        shown = true;
    }
    void Hide() override {
        Alive();
        shown = false;
    }
    void Destroy() override {
        Alive();
        destroyed = true;
        shown = false;
    }
    bool IsShown() const override {
        Alive();
        return shown;
    }
    // The load completes: with a fill the view shows its ad (until hidden).
    void FinishLoad(LoadOutcome outcome) {
        if (outcome != LoadOutcome::Fill)
            return failedToLoad.Raise(outcome == LoadOutcome::NoFill ? kNoFill : kLoadError);
        shown = true;
        loaded.Raise();
    }

    std::string unitId;
    BannerSize size;
    AdPosition position;
    int loads = 0;
    bool shown = false;
    bool destroyed = false;

private:
    void Alive() const {
        if (destroyed) throw AdNetworkFailure("the banner was destroyed");
    }
};

// The loads of one format, answered oldest first.
template <class Fake, class Ad>
class FakeLoads {
public:
    void Add(const std::string& unitId, AdLoaded<Ad> done) {
        units.push_back(unitId);
        waiting_.push_back(std::move(done));
    }
    std::size_t Waiting() const { return waiting_.size(); }
    // Answers the oldest waiting load; the ad handed over on a fill, null otherwise.
    Fake* Answer(LoadOutcome outcome) {
        AdLoaded<Ad> done = std::move(waiting_.front());
        waiting_.pop_front();
        if (outcome != LoadOutcome::Fill) {
            done(nullptr, outcome == LoadOutcome::NoFill ? kNoFill : kLoadError);
            return nullptr;
        }
        auto ad = std::make_unique<Fake>();
        Fake* given = ad.get();
        done(std::move(ad), std::nullopt);
        return given;
    }

    // Every unit asked for, oldest first.
    std::vector<std::string> units;

private:
    std::deque<AdLoaded<Ad>> waiting_;
};

// Runs the actions handed to the fake primary network at the start of each frame.
class FakeMainThread : public Service {
public:
    void OnInput() override {
        auto due = std::move(actions);
        actions.clear();
        for (auto& action : due) action();
    }
    std::vector<std::function<void()>> actions;
};

class FakePrimaryNetwork : public PrimaryAdNetwork {
public:
    explicit FakePrimaryNetwork(Runtime& runtime) : mainThread_(runtime.AddService<FakeMainThread>()) {}

    void SetRaiseEventsOnMainThread(bool onMainThread) override { eventsOnMainThread = onMainThread; }
    void Initialize(std::function<void(const AdInitializationStatus&)> done) override {
        ++initializeCalls;
        initializing = std::move(done);
    }
    void RunOnMainThread(std::function<void()> action) override {
        mainThread_.actions.push_back(std::move(action));
    }
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                             AdPosition position) override {
        auto banner = std::make_unique<FakeBanner>(unitId, size, position);
        banners.push_back(banner.get());
        return banner;
    }
    void LoadInterstitial(const std::string& unitId, const AdRequest&,
                          AdLoaded<InterstitialAd> done) override {
        interstitials.Add(unitId, std::move(done));
    }
    void LoadRewarded(const std::string& unitId, const AdRequest&, AdLoaded<RewardedAd> done) override {
        rewardeds.Add(unitId, std::move(done));
    }
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, const AdRequest&,
                     AdLoaded<AppOpenAd> done) override {
        appOpenOrientation = orientation;
        appOpens.Add(unitId, std::move(done));
    }

    void FinishInitialization() { Take(initializing)(AdInitializationStatus{true}); }

    bool eventsOnMainThread = false;
    int initializeCalls = 0;
    std::function<void(const AdInitializationStatus&)> initializing;
    // Every banner created, oldest first; a destroyed one is freed a frame later.
    std::vector<FakeBanner*> banners;
    FakeLoads<FakeInterstitial, InterstitialAd> interstitials;
    FakeLoads<FakeRewarded, RewardedAd> rewardeds;
    FakeLoads<FakeAppOpen, AppOpenAd> appOpens;
    std::optional<ScreenOrientation> appOpenOrientation;

private:
    FakeMainThread& mainThread_;
};

class FakeSecondaryNetwork : public SecondaryAdNetwork {
public:
    static constexpr std::string_view kName = "Fallback network";

    std::string_view Name() const override { return kName; }
    bool IsInitialized() const override { return initialized; }
    bool IsSupported() const override { return supported; }
    void Initialize(const std::string& id, bool test, SecondaryInitializationListener* listener) override {
        ++initializeCalls;
        gameId = id;
        testMode = test;
        initializationListener = listener;
    }
    void Load(const std::string& placement, SecondaryLoadListener* listener) override {
        loads.push_back(placement);
        loadListener = listener;
    }
    void Show(const std::string& placement, SecondaryShowListener* listener) override {
        if (failCalls) throw AdNetworkFailure("the secondary network is not ready");
        shows.push_back(placement);
        showListener = listener;
    }
    void Forget(const void* listener) override { forgotten.push_back(listener); }

    void FinishInitialization() {
        initialized = true;
        initializationListener->OnInitializationComplete();
    }

    bool supported = true;
    bool initialized = false;
    // Show raises, as a network that cannot take the call.
    bool failCalls = false;
    int initializeCalls = 0;
    std::string gameId;
    bool testMode = false;
    SecondaryInitializationListener* initializationListener = nullptr;
    std::vector<std::string> loads;
    SecondaryLoadListener* loadListener = nullptr;
    std::vector<std::string> shows;
    SecondaryShowListener* showListener = nullptr;
    std::vector<const void*> forgotten;
};

class FakeConsent : public ConsentProvider {
public:
    using FormLoaded = std::function<void(std::unique_ptr<ConsentForm>, std::optional<ConsentError>)>;

    class Form : public ConsentForm {
    public:
        explicit Form(FakeConsent& owner) : owner_(owner) {}
        void Show(ConsentDone dismissed) override {
            ++owner_.formsShown;
            owner_.showing = std::move(dismissed);
        }

    private:
        FakeConsent& owner_;
    };

    void RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) override {
        requests.push_back(request);
        updating = std::move(done);
    }
    ConsentStatus Status() const override { return status; }
    bool IsFormAvailable() const override { return formAvailable; }
    void LoadForm(FormLoaded done) override {
        ++formLoads;
        loadingForm = std::move(done);
    }
    void LoadAndShowFormIfRequired(ConsentDone done) override {
        ++formsShown;
        showing = std::move(done);
    }

    // The information update ends with `after` as the status, or with an error.
    void FinishUpdate(ConsentStatus after, std::optional<ConsentError> error = std::nullopt) {
        status = after;
        Take(updating)(error);
    }
    void FinishFormLoad(std::optional<ConsentError> error = std::nullopt) {
        Take(loadingForm)(error ? nullptr : std::make_unique<Form>(*this), error);
    }
    // The user decides on the form on screen, leaving `after` as the status.
    void DismissForm(ConsentStatus after, std::optional<ConsentError> error = std::nullopt) {
        status = after;
        Take(showing)(error);
    }

    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = true;
    std::vector<ConsentRequest> requests;
    ConsentDone updating;
    FormLoaded loadingForm;
    ConsentDone showing;
    int formLoads = 0;
    int formsShown = 0;
};

// The three fakes, installed in `runtime`'s ad services.
struct FakeAdServices {
    explicit FakeAdServices(Runtime& runtime)
        : primary(Install(runtime, std::make_unique<FakePrimaryNetwork>(runtime))),
          secondary(Install(runtime, std::make_unique<FakeSecondaryNetwork>())),
          consent(Install(runtime, std::make_unique<FakeConsent>())) {}

    FakePrimaryNetwork& primary;
    FakeSecondaryNetwork& secondary;
    FakeConsent& consent;

private:
    template <class Fake>
    static Fake& Install(Runtime& runtime, std::unique_ptr<Fake> fake) {
        Fake& installed = *fake;
        AdServices::Of(runtime).Install(std::move(fake));
        return installed;
    }
};

}  // namespace rt::testing
