/*
 * Plays out the secondary network's calls with house ads: loads and shows run on the shared stage,
 * and answers reach the listeners through its scheduler or through the handlers of a running show.
 * Initialize has to finish before a Load can succeed, and a successful Load stocks its placement
 * name for one Show. Scheduled calls are filed under the listener's whole-object address, while a
 * show on screen keeps its listener in showing_, so Forget has to deal with both.
 */
#include "runtime/ads/HouseSecondaryNetwork.h"

#include <algorithm>
#include <cctype>

#include "runtime/ads/HouseAdShow.h"
#include "runtime/ads/HouseAdStage.h"

namespace rt {
namespace {

// Keeps the two networks' draws apart under one seed.
constexpr std::uint64_t kSeedSalt = 0x5EC0'0DA2'D1CEull;

// The key a listener's calls are kept under: the whole listener object, whichever of its listener
// interfaces the call came through, as Forget names it.
template <class Listener>
const void* OwnerOf(Listener* listener) {
    // An object with several listener bases can have a different address for each; this cast
    // yields the start of the complete object, so they all give one key. It compiles only for
    // polymorphic types.
    return dynamic_cast<const void*>(listener);
}

bool IsRewardedPlacement(std::string placement) {
    // Going through unsigned char matters: tolower is undefined for the negative values a plain
    // char can hold. "MyRewardedAd" becomes "myrewardedad" and matches; "reward" alone does not.
    std::ranges::transform(placement, placement.begin(), [](unsigned char c) { return std::tolower(c); });
    return placement.find("rewarded") != std::string::npos;
}

HouseShowStyle StyleOf(const std::string& placement, const AdBehaviour& behaviour) {
    if (IsRewardedPlacement(placement))
        return {0.0f, behaviour.rewardedLength, "Skip", "", "Reward in {s} s"};
    return {behaviour.interstitialCloseAfter, 0.0f, "Close", "You can close this ad in {s} s", ""};
}

}  // namespace

HouseSecondaryNetwork::HouseSecondaryNetwork(std::shared_ptr<HouseAdStage> stage,
                                             const AdBehaviour& behaviour)
    : stage_(std::move(stage)), behaviour_(behaviour), dice_(behaviour.seed ^ kSeedSalt) {}

HouseSecondaryNetwork::~HouseSecondaryNetwork() {
    // The stage is shared and may outlive this network, so the pending call that sets initialized_
    // must not stay behind.
    stage_->scheduler.Forget(this);
}

void HouseSecondaryNetwork::Initialize(const std::string&, bool, SecondaryInitializationListener* listener) {
    // The network is ready then even when the listener has been forgotten meanwhile.
    stage_->scheduler.After(kInitializeSeconds, this, [this] { initialized_ = true; });
    stage_->scheduler.After(kInitializeSeconds, OwnerOf(listener),
                            [listener] { listener->OnInitializationComplete(); });
}

void HouseSecondaryNetwork::Load(const std::string& placement, SecondaryLoadListener* listener) {
    if (!initialized_) {
        stage_->scheduler.NextUpdate(OwnerOf(listener), [placement, listener] {
            listener->OnPlacementFailedToLoad(placement, HouseAdStage::kNotReady,
                                              "the network is not initialised");
        });
        return;
    }
    stage_->Load(behaviour_, dice_, OwnerOf(listener),
                 [this, placement, listener](std::optional<AdError> error) {
                     if (error) {
                         listener->OnPlacementFailedToLoad(placement, error->code, error->message);
                         return;
                     }
                     // Stocked before the listener hears of it, so that it can call Show from
                     // inside OnPlacementLoaded. Loading a stocked placement again adds nothing:
                     // the set holds each name once.
                     loaded_.insert(placement);
                     listener->OnPlacementLoaded(placement);
                 });
}

void HouseSecondaryNetwork::FailShow(const std::string& placement, SecondaryShowListener* listener, int error,
                                     const std::string& message) {
    stage_->scheduler.NextUpdate(OwnerOf(listener), [placement, listener, error, message] {
        listener->OnShowFailure(placement, error, message);
    });
}

void HouseSecondaryNetwork::Show(const std::string& placement, SecondaryShowListener* listener) {
    // Uses up the load even if the show then fails below. After one load, a first Show erases 1
    // entry and goes on; a second erases 0 and fails with kNotReady.
    if (loaded_.erase(placement) == 0) {
        FailShow(placement, listener, HouseAdStage::kNotReady, "placement " + placement + " is not loaded");
        return;
    }
    if (const auto failure = HouseAdStage::ShowFailure(behaviour_, dice_)) {
        FailShow(placement, listener, failure->code, failure->message);
        return;
    }
    const int id = ++shows_;
    // The handlers carry the show's id and look the listener up when they run, because Forget may
    // have cleared it since the show began.
    HouseAdShow::Handlers handlers{
        [this, id, placement] {
            if (auto* listener = ListenerOf(id)) listener->OnShowClick(placement);
        },
        [this, id, placement](bool completed) {
            // Read before the erase, which removes the record that holds it.
            SecondaryShowListener* listener = ListenerOf(id);
            // Frees the show, which calls nothing of it after this handler.
            std::erase_if(showing_, [id](const Showing& s) { return s.id == id; });
            if (listener) {
                listener->OnShowComplete(
                    placement, completed ? ShowCompletionState::Completed : ShowCompletionState::Skipped);
            }
        }};
    showing_.push_back({id,
                        std::make_unique<HouseAdShow>(stage_, StyleOf(placement, behaviour_),
                                                      stage_->PickText(dice_), std::move(handlers)),
                        listener});
    stage_->scheduler.NextUpdate(OwnerOf(listener),
                                 [placement, listener] { listener->OnShowStart(placement); });
}

SecondaryShowListener* HouseSecondaryNetwork::ListenerOf(int show) const {
    const auto found = std::ranges::find(showing_, show, &Showing::id);
    return found == showing_.end() ? nullptr : found->listener;
}

void HouseSecondaryNetwork::Forget(const void* listener) {
    stage_->scheduler.Forget(listener);
    // A show already on screen runs on without its listener; its record still goes when it ends.
    for (Showing& showing : showing_) {
        if (showing.listener && OwnerOf(showing.listener) == listener) showing.listener = nullptr;
    }
}

}  // namespace rt
