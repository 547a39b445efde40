#pragma once
// The soak report of a long autoplay run: at every morning, one line with the day, the resident memory,
// the mean and longest frame since the morning before, and the live counts of scene objects, timed
// sequences, tweens and event subscriptions.
//
// The scene objects are also split by what they belong to: the stock (boxes that hold units, with what
// they hold, and the units on the shelves) and the customers of the day's pool follow the play, so they rise
// while the bot fills the store and change with the pool's random looks. The rest of the scene, the
// sequences, tweens and subscriptions must come back to the same level every morning from the second on (the
// first is before the store was bought); one that climbs is something piling up.
//
// The last figure is the longest any customer stood still that day outside the checkout queue, neither
// picking nor paying (Customer::standingSeconds), in game seconds: customers kept from where they go by
// others show up there.
//
// A morning is the end of the first frame (morning 1) and the end of every frame in which the day clock
// started running again after the next-day transition. A frame's cost is the wall-clock time between two
// AfterFrame calls.

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace rt {
class Runtime;
}

namespace app {

struct SoakSample {
    int day = 0;
    long residentKilobytes = 0;
    double meanFrameMilliseconds = 0.0;
    double maxFrameMilliseconds = 0.0;
    std::size_t objects = 0;
    std::size_t stockObjects = 0;
    std::size_t customerObjects = 0;
    std::size_t sequences = 0;
    std::size_t tweens = 0;
    std::size_t subscriptions = 0;
    double longestStandingSeconds = 0.0;

    // Objects that are neither stock nor customers.
    std::size_t SceneObjects() const { return objects - stockObjects - customerObjects; }
    // The counts that must come back every morning: scene objects, sequences, tweens, subscriptions.
    bool SameLevelAs(const SoakSample& other) const;
};

class SoakReport {
public:
    // Writes the header now and a line per morning to `out` (null: keeps the samples only).
    SoakReport(const rt::Runtime& runtime, std::ostream* out);

    // Called after every frame.
    void AfterFrame();
    const std::vector<SoakSample>& samples() const { return samples_; }

    static std::string Header();
    static std::string Line(const SoakSample& sample);

private:
    using Clock = std::chrono::steady_clock;

    bool IsMorning();
    SoakSample TakeSample() const;
    void WatchCustomers();

    const rt::Runtime& runtime_;
    std::ostream* out_;
    std::vector<SoakSample> samples_;
    Clock::time_point frameStart_ = Clock::now();
    bool dayWasOver_ = false;
    long frames_ = 0;
    double frameMillisecondsSum_ = 0.0;
    double frameMillisecondsMax_ = 0.0;
    double longestStandingSeconds_ = 0.0;
};

}  // namespace app
