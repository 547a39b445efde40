/*
 * Adds up frame times between calls and, once per morning, takes a count of what is alive in the
 * scene. AfterFrame drives it: it times the frame, looks at the customers and, when IsMorning says
 * so, stores what TakeSample builds, clears the running figures and writes the line. The walks
 * over the whole scene in ObjectCensus run only on those frames. AfterFrame has to follow every
 * frame, since both the timing and the spotting of a new day compare with the call before.
 */
#include "app/SoakReport.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "app/RunFigures.h"
#include "customers/Customer.h"
#include "customers/CustomerManger.h"
#include "customers/CustomerReset.h"
#include "interaction/Collectable.h"
#include "runtime/core/Event.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/TweenService.h"
#include "state/TimeManager.h"
#include "store/Shelf.h"

namespace app {
namespace {

enum class Belongs { Scene, Stock, Customers };

// Counts the stock and customer objects of the whole scene; an object belongs where its nearest box with
// units, shelved unit or customer above it (or itself) does.
class ObjectCensus {
public:
    explicit ObjectCensus(const rt::Runtime& runtime) {
        // Shelved units are gathered before any counting, because Count may reach a unit before
        // the shelf that lists it.
        runtime.VisitAll(rt::Visit::All, [this](const rt::SceneObject& object) {
            if (const auto* shelf = object.Get<Shelf>()) {
                for (const auto& unit : shelf->placedItems) shelved_.insert(unit.get());
            }
            return true;
        });
        for (const auto& root : runtime.roots()) Count(*root, Belongs::Scene);
    }

    std::size_t stock() const { return stock_; }
    std::size_t customers() const { return customers_; }

private:
    Belongs Own(const rt::SceneObject& object) const {
        if (object.Get<Customer>()) return Belongs::Customers;
        // An emptied box is rubbish, not stock: it has to go.
        const auto* box = object.Get<Collectable>();
        if ((box && !box->ISEmpty()) || shelved_.contains(&object)) return Belongs::Stock;
        return Belongs::Scene;
    }

    // Once `above` is Stock or Customers it holds for the whole subtree, so a filled box under a
    // customer counts as Customers. A filled box with three child units adds 4 to stock_.
    void Count(const rt::SceneObject& object, Belongs above) {
        if (object.IsDestroyed()) return;
        const Belongs belongs = above == Belongs::Scene ? Own(object) : above;
        stock_ += belongs == Belongs::Stock;
        customers_ += belongs == Belongs::Customers;
        for (const auto& child : object.children()) Count(*child, belongs);
    }

    std::unordered_set<const rt::SceneObject*> shelved_;
    std::size_t stock_ = 0;
    std::size_t customers_ = 0;
};

}  // namespace

// Leaves out the day, memory, frame times, stock and customers, which may differ between mornings
// without anything piling up.
bool SoakSample::SameLevelAs(const SoakSample& other) const {
    return std::tuple(SceneObjects(), sequences, tweens, subscriptions) ==
           std::tuple(other.SceneObjects(), other.sequences, other.tweens, other.subscriptions);
}

SoakReport::SoakReport(const rt::Runtime& runtime, std::ostream* out) : runtime_(runtime), out_(out) {
    if (out_) *out_ << Header() << std::endl;
}

void SoakReport::AfterFrame() {
    // One clock reading ends this frame and starts the next, so no time is lost between them. The
    // census and the written line come after it and count towards the next frame.
    const Clock::time_point now = Clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - frameStart_).count();
    frameStart_ = now;
    ++frames_;
    frameMillisecondsSum_ += milliseconds;
    frameMillisecondsMax_ = std::max(frameMillisecondsMax_, milliseconds);
    // Comes before the morning check, so a stand seen in this frame still counts for the day being
    // closed.
    WatchCustomers();
    if (!IsMorning()) return;
    samples_.push_back(TakeSample());
    frames_ = 0;
    frameMillisecondsSum_ = 0.0;
    frameMillisecondsMax_ = 0.0;
    longestStandingSeconds_ = 0.0;
    if (out_) *out_ << Line(samples_.back()) << std::endl;
}

void SoakReport::WatchCustomers() {
    // A stand grows frame by frame and ends with a step or a reset: its length is seen the frame before.
    const CustomerManger* manager = CustomerReset::customerManger.get();
    if (!manager) return;
    for (const rt::Ref<Customer>& customer : manager->customers) {
        if (customer) {
            longestStandingSeconds_ =
                std::max(longestStandingSeconds_, static_cast<double>(customer->standingSeconds()));
        }
    }
}

// Must run every frame, as it remembers dayEnd for the next call. With dayEnd true, true, false
// over three frames, only the third is a morning; the first call is one regardless.
bool SoakReport::IsMorning() {
    const bool dayWasOver = std::exchange(dayWasOver_, TimeManager::dayEnd);
    return samples_.empty() || (dayWasOver && !TimeManager::dayEnd);
}

SoakSample SoakReport::TakeSample() const {
    SoakSample sample;
    // The sample is not stored yet, so with two samples kept this is day 3.
    sample.day = static_cast<int>(samples_.size()) + 1;
    sample.residentKilobytes = RunFigures::ResidentKilobytes().value_or(0);
    // frames_ is at least 1 here, because AfterFrame raises it before sampling and clears it only
    // afterwards.
    sample.meanFrameMilliseconds = frameMillisecondsSum_ / static_cast<double>(frames_);
    sample.maxFrameMilliseconds = frameMillisecondsMax_;
    sample.objects = runtime_.ObjectCount();
    const ObjectCensus census(runtime_);
    sample.stockObjects = census.stock();
    sample.customerObjects = census.customers();
    sample.sequences = runtime_.sequences().RunningCount();
    const auto* tweens = runtime_.GetService<rt::TweenService>();
    sample.tweens = tweens ? tweens->PlayingCount() : 0;
    sample.subscriptions = rt::LiveSubscriptionCount();
    sample.longestStandingSeconds = longestStandingSeconds_;
    return sample;
}

std::string SoakReport::Header() {
    return "soak   day  resident MB  frame mean ms  frame max ms  objects (stock, customers, rest)  "
           "sequences  "
           "tweens  subscriptions  longest still s";
}

std::string SoakReport::Line(const SoakSample& sample) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "soak %5d %12.1f %14.3f %13.3f %8zu %7zu %10zu %5zu %10zu %7zu %14zu %16.1f", sample.day,
                  static_cast<double>(sample.residentKilobytes) / 1024.0, sample.meanFrameMilliseconds,
                  sample.maxFrameMilliseconds, sample.objects, sample.stockObjects, sample.customerObjects,
                  sample.SceneObjects(), sample.sequences, sample.tweens, sample.subscriptions,
                  sample.longestStandingSeconds);
    return line;
}

}  // namespace app
