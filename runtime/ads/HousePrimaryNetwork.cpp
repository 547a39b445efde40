/*
 * Plays the part of an ad network: it simulates loads, then hands the game banners and full-screen
 * ads that draw themselves. Initialize opens the gate for loads, which pass through the stage and
 * come back through its scheduler. A banner redraws itself on every successful load, while a
 * full-screen ad is created by a successful load and can be shown once. The network and its ads
 * share the stage and one set of dice, so an ad can outlive the network that made it. Scheduled
 * work is tagged with the object that asked for it, which forgets it on destruction.
 */
#include "runtime/ads/HousePrimaryNetwork.h"

#include <utility>

#include "runtime/ads/HouseAdShow.h"
#include "runtime/ads/HouseAdStage.h"
#include "runtime/ads/HouseAdWidgets.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/UiRect.h"

namespace rt {
namespace {

using namespace house_widgets;

// What every house ad handed to the game works with.
struct HouseAdParts {
    std::shared_ptr<HouseAdStage> stage;
    // Shared with the network and its other ads, so their draws come from one sequence and depend
    // on the order of the calls.
    std::shared_ptr<AdDice> dice;
    AdBehaviour behaviour;
};

// Using a destroyed ad throws instead of raising an event; the message reads, for example, "Show
// on a destroyed interstitial".
void RequireAlive(bool destroyed, const char* ad, const char* call) {
    if (destroyed) throw AdNetworkFailure(std::string(call) + " on a destroyed " + ad);
}

// ---- banners --------------------------------------------------------------------------------------------

Vec2 AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return {0.5f, 0.0f};
        case AdPosition::Bottom:
            return {0.5f, 1.0f};
        case AdPosition::TopLeft:
            return {0.0f, 0.0f};
        case AdPosition::TopRight:
            return {1.0f, 0.0f};
        case AdPosition::BottomLeft:
            return {0.0f, 1.0f};
        case AdPosition::BottomRight:
            return {1.0f, 1.0f};
        // Leaves the switch for the centre returned below, as does a value outside the
        // enumeration.
        case AdPosition::Center:
            break;
    }
    return Vec2(0.5f);
}

// Reference pixels of the canvas per point of the banner sizes: small enough to leave the controls free.
constexpr float kPixelsPerPoint = 1.5f;

// A medium rectangle comes to 450 x 375 and the other sizes to 480 x 75. The smart banner starts
// from the strip size too, and Draw then widens it.
Vec2 SizeOf(BannerSize size) {
    return size == BannerSize::MediumRectangle ? Vec2(300.0f, 250.0f) * kPixelsPerPoint
                                               : Vec2(320.0f, 50.0f) * kPixelsPerPoint;
}

// A banner that can be loaded again and again, each success replacing the ad on the screen. The
// hidden flag belongs to the view and not to a drawn ad, so it lasts across loads. Once destroyed,
// the view throws on its other calls, while ScreenArea still answers with an empty rectangle.
class HouseBannerView : public BannerView {
public:
    HouseBannerView(HouseAdParts parts, BannerSize size, AdPosition position)
        : parts_(std::move(parts)), size_(size), position_(position) {}
    ~HouseBannerView() override { TakeDown(); }

    void Load(const AdRequest&) override {
        Require("Load");
        parts_.stage->LoadPrimary(parts_.behaviour, *parts_.dice, this, [this](std::optional<AdError> error) {
            // A failed load leaves the banner drawn before it in place, since taking down is left
            // to Draw.
            if (error) {
                failedToLoad.Raise(*error);
                return;
            }
            Draw(parts_.stage->PickText(*parts_.dice));
            loaded.Raise();
        });
    }
    void Show() override {
        Require("Show");
        hidden_ = false;
        SetActive(layer_, true);
    }
    void Hide() override {
        Require("Hide");
        // Remembered apart from the layer, so hiding the banner before its load is answered still
        // holds: Draw applies the flag to the new layer.
        hidden_ = true;
        SetActive(layer_, false);
    }
    void Destroy() override {
        Require("Destroy");
        destroyed_ = true;
        // This also drops a load still waiting, so neither loaded nor failedToLoad is raised after
        // Destroy.
        TakeDown();
    }
    bool IsShown() const override {
        Require("IsShown");
        return layer_ && !hidden_;
    }
    ScreenRect ScreenArea() const override {
        // destroyed_ is tested first because IsShown throws on a destroyed banner. Past this line
        // layer_ is set, which the lookup of its canvas relies on.
        if (destroyed_ || !IsShown()) return {};
        const UiRect* rect = banner_.get();
        const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
        // The banner is laid out in reference pixels, so the canvas gives the scale for the
        // present screen size. It is worked out on each call, so the result follows a change of
        // resolution.
        const float scale = layer_->Get<Canvas>()->ScaleFor(screen);
        return rect->Compute({0.0f, 0.0f, screen.x, screen.y}, scale);
    }

private:
    void Require(const char* call) const { RequireAlive(destroyed_, "banner", call); }

    // Replaces what the banner shows with a new ad.
    void Draw(const HouseAdText& text) {
        TakeDown();
        SceneObject& layer = MakeLayer(parts_.stage->runtime, "HouseBanner", HouseAdStage::kAdSortOrder);
        const Vec2 anchor = AnchorOf(position_);
        const Vec2 size = SizeOf(size_);
        // The anchor doubles as the pivot, which keeps the banner inside the screen: at
        // BottomRight, (1, 1) lays its lower right corner on that of the screen.
        SceneObject& banner = MakeBox(layer, "Banner", {anchor, anchor, Vec2(0.0f), size}, kPaper);
        UiRect& rect = *banner.Get<UiRect>();
        // With the anchors at both sides of the screen, the width is an addition to that span, so
        // 0 makes the banner exactly as wide as the screen. The local size keeps its 480, and the
        // texts below are laid out for that.
        if (size_ == BannerSize::SmartBanner) {
            rect.anchorMin.x = 0.0f;
            rect.anchorMax.x = 1.0f;
            rect.size.x = 0.0f;
        }
        const bool strip = size_ != BannerSize::MediumRectangle;
        MakeAdBadge(banner, strip ? 36.0f : 48.0f);
        // The title over the upper part of the banner, the line under it; clear of the badge on a strip.
        const float inset = strip ? 80.0f : 0.0f;
        const float titleHeight = size.y * (strip ? 0.55f : 0.4f);
        // On a strip the text is 480 - 80 - 20 = 380 wide and moved right by 40, so it starts 90
        // from the left edge of a 480 wide banner. The badge ends at 7.2 + 57.6 = 64.8.
        const WidgetPlace title{{0.5f, 0.0f},
                                {0.5f, 0.0f},
                                {inset * 0.5f, strip ? 0.0f : 70.0f},
                                {size.x - inset - 20.0f, titleHeight}};
        MakeLabel(MakeBox(banner, "Title", title, kPaper, false), "Text", text.title, strip ? 30.0f : 48.0f);
        // On a strip the shares 0.55 and 0.45 fill the height between them: 41.25 for the title
        // and 33.75 for this line.
        const WidgetPlace line{{0.5f, 1.0f},
                               {0.5f, 1.0f},
                               {inset * 0.5f, strip ? 0.0f : -40.0f},
                               {size.x - inset - 20.0f, size.y * (strip ? 0.45f : 0.4f)}};
        MakeLabel(MakeBox(banner, "Line", line, kPaper, false), "Text", text.line, strip ? 22.0f : 32.0f);
        layer_ = layer;
        banner_ = rect;
        layer.SetActive(!hidden_);
    }

    void TakeDown() {
        // Forgets whatever this banner has scheduled, so a load that succeeds also drops other
        // loads of the same banner that still wait.
        parts_.stage->scheduler.Forget(this);
        if (SceneObject* layer = layer_.get()) layer->runtime().Destroy(*layer);
        // Emptied so that IsShown answers false and a second call, such as the destructor's after
        // Destroy, finds no layer to destroy.
        layer_ = nullptr;
    }

    HouseAdParts parts_;
    BannerSize size_;
    AdPosition position_;
    bool hidden_ = false;
    bool destroyed_ = false;
    Ref<SceneObject> layer_;
    Ref<UiRect> banner_;
};

// ---- full-screen ads ------------------------------------------------------------------------------------

// What tells the formats apart: how their show runs and what an impression pays.
struct FullScreenFormat {
    const char* name;
    HouseShowStyle style;
    // Millionths of the currency unit: 1200 is 0.0012 USD.
    std::int64_t valueMicros;
};

// The part every full-screen house ad shares: it shows once, and raises the events of its show.
template <class Interface>
class HouseFullScreenAd : public Interface {
public:
    HouseFullScreenAd(HouseAdParts parts, FullScreenFormat format, std::string responseInfo)
        : parts_(std::move(parts)), format_(std::move(format)), responseInfo_(std::move(responseInfo)) {}
    // The show goes with the members and takes its ad off the screen without raising closed.
    ~HouseFullScreenAd() override { parts_.stage->scheduler.Forget(this); }

    // A show that failed to open uses the ad up as well, because Open sets shown_ before it looks
    // at the failure.
    bool CanShowAd() const override { return !destroyed_ && !shown_; }
    std::string ResponseInfo() const override {
        RequireAlive(destroyed_, format_.name, "ResponseInfo");
        return responseInfo_;
    }
    void Destroy() override {
        RequireAlive(destroyed_, format_.name, "Destroy");
        destroyed_ = true;
        // Frees the show without calling its handlers, so an ad destroyed while on the screen
        // raises no closed event and pays no reward.
        show_.reset();
        parts_.stage->scheduler.Forget(this);
    }

protected:
    // Opens the ad; `completed` runs before closed when the show ran to its end.
    void Open(std::function<void()> completed) {
        RequireAlive(destroyed_, format_.name, "Show");
        std::optional<AdError> failure;
        // A repeated show is reported through failedToOpen, unlike a show after Destroy, which
        // throws. It draws no dice.
        if (shown_) {
            failure =
                AdError{HouseAdStage::kNotReady, std::string("the ") + format_.name + " was shown already"};
        } else {
            failure = HouseAdStage::ShowFailure(parts_.behaviour, *parts_.dice);
        }
        AdScheduler& scheduler = parts_.stage->scheduler;
        shown_ = true;
        if (failure) {
            // Raised at the next update, so the game hears of the failure after its call to Show
            // has returned.
            scheduler.NextUpdate(this, [this, error = *failure] { this->failedToOpen.Raise(error); });
            return;
        }
        // The handlers capture this ad; it owns the show, so they do not outlive it.
        HouseAdShow::Handlers handlers{[this] { this->clicked.Raise(); },
                                       [this, completed = std::move(completed)](bool ranToEnd) {
                                           // A skipped show passes false and goes straight to
                                           // closed. Formats without a reward pass an empty
                                           // function.
                                           if (ranToEnd && completed) completed();
                                           this->closed.Raise();
                                       }};
        // The ended show stays here until the ad is destroyed, although its widgets are gone by
        // then.
        show_ = std::make_unique<HouseAdShow>(parts_.stage, format_.style,
                                              parts_.stage->PickText(*parts_.dice), std::move(handlers));
        // The three events follow at the next update, in this order; destroying the ad before then
        // drops them.
        scheduler.NextUpdate(this, [this] {
            this->opened.Raise();
            this->paid.Raise(AdValue{format_.valueMicros, "USD"});
            this->impressionRecorded.Raise();
        });
    }

private:
    HouseAdParts parts_;
    FullScreenFormat format_;
    std::string responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::unique_ptr<HouseAdShow> show_;
};

class HouseInterstitialAd : public HouseFullScreenAd<InterstitialAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    // The run length of 0 means the ad stays until it is closed, and closing it counts as
    // completed.
    static FullScreenFormat Format(const AdBehaviour& behaviour) {
        return {"interstitial",
                {behaviour.interstitialCloseAfter, 0.0f, "Close", "You can close this ad in {s} s", ""},
                1200};
    }
    void Show() override { Open(nullptr); }
};

class HouseRewardedAd : public HouseFullScreenAd<RewardedAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    static FullScreenFormat Format(const AdBehaviour& behaviour) {
        // The close delay of 0 makes Skip available from the start. With a length of 5 seconds,
        // skipping after 3 ends the show as not completed.
        return {"rewarded ad", {0.0f, behaviour.rewardedLength, "Skip", "", "Reward in {s} s"}, 3500};
    }
    void Show(std::function<void(const AdReward&)> earned) override {
        Open([earned = std::move(earned)] {
            // Reached through the completed path of Open, so a skipped ad with a run length earns
            // nothing.
            if (earned) earned(AdReward{"reward", 1.0});
        });
    }
};

class HouseAppOpenAd : public HouseFullScreenAd<AppOpenAd> {
public:
    using HouseFullScreenAd::HouseFullScreenAd;
    static FullScreenFormat Format(const AdBehaviour&) {
        // Neither delay nor run length: the button is there at once and the status line stays
        // empty.
        return {"app-open ad", {0.0f, 0.0f, "Continue to app", "", ""}, 600};
    }
    void Show() override { Open(nullptr); }
};

}  // namespace

HousePrimaryNetwork::HousePrimaryNetwork(std::shared_ptr<HouseAdStage> stage, const AdBehaviour& behaviour)
    : stage_(std::move(stage)), behaviour_(behaviour), dice_(std::make_shared<AdDice>(behaviour.seed)) {}

HousePrimaryNetwork::~HousePrimaryNetwork() {
    // Drops the network's own callbacks, including loads still waiting, whose done is then not
    // called. Ads already handed out schedule under their own tags and carry on.
    stage_->scheduler.Forget(this);
}

void HousePrimaryNetwork::Initialize(std::function<void(const AdInitializationStatus&)> done) {
    // Set before the answer is scheduled, so a load requested right after this call already passes
    // the gate in LoadPrimary.
    stage_->primaryStarted = true;
    stage_->scheduler.NextUpdate(this, [done = std::move(done)] { done(AdInitializationStatus{true}); });
}

void HousePrimaryNetwork::RunOnMainThread(std::function<void()> action) {
    stage_->scheduler.NextUpdate(this, std::move(action));
}

std::unique_ptr<BannerView> HousePrimaryNetwork::CreateBanner(const std::string&, BannerSize size,
                                                              AdPosition position) {
    // The unit id plays no part here. The view starts with nothing drawn and waits for its Load.
    return std::make_unique<HouseBannerView>(HouseAdParts{stage_, dice_, behaviour_}, size, position);
}

// Ad is the interface the game receives and Made the class behind it, which also supplies the
// format. The ad object is created when the load is answered with success; a failure hands over a
// null pointer with the error.
template <class Ad, class Made>
void HousePrimaryNetwork::LoadFullScreen(const std::string& unitId, AdLoaded<Ad> done) {
    // Numbered at the request and not at the answer, so a failed load uses up its number: if load
    // 2 fails, the next request is 3.
    const auto number = ++loads_;
    stage_->LoadPrimary(
        behaviour_, *dice_, this,
        [this, unitId, number, done = std::move(done)](std::optional<AdError> error) {
            if (error) {
                done(nullptr, error);
                return;
            }
            const FullScreenFormat format = Made::Format(behaviour_);
            // Reads, for example, "house ads: interstitial 3 for unit" followed by the unit id,
            // which lets the game tell its loads apart.
            std::string info = std::string("house ads: ") + format.name + " " + std::to_string(number) +
                               " for unit " + unitId;
            done(std::make_unique<Made>(HouseAdParts{stage_, dice_, behaviour_}, format, std::move(info)),
                 std::nullopt);
        });
}

void HousePrimaryNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                           AdLoaded<InterstitialAd> done) {
    LoadFullScreen<InterstitialAd, HouseInterstitialAd>(unitId, std::move(done));
}

void HousePrimaryNetwork::LoadRewarded(const std::string& unitId, const AdRequest&,
                                       AdLoaded<RewardedAd> done) {
    LoadFullScreen<RewardedAd, HouseRewardedAd>(unitId, std::move(done));
}

// The orientation and the request do not influence the ad, which is laid out the same way in
// either case.
void HousePrimaryNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation, const AdRequest&,
                                      AdLoaded<AppOpenAd> done) {
    LoadFullScreen<AppOpenAd, HouseAppOpenAd>(unitId, std::move(done));
}

}  // namespace rt
