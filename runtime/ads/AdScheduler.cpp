#include "runtime/ads/AdScheduler.h"

#include <algorithm>

namespace rt {
namespace {

// Real time is a sum of frame lengths: a wait of exactly some frames must not miss by a rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void AdScheduler::Add(double due, const void* owner, std::function<void()> action, bool repeating) {
    entries_.push_back({nextId_++, due, owner, std::move(action), repeating});
}

void AdScheduler::After(double realSeconds, const void* owner, std::function<void()> action) {
    Add(Now() + realSeconds, owner, std::move(action), false);
}

void AdScheduler::EveryUpdate(const void* owner, std::function<void()> action) {
    Add(Now(), owner, std::move(action), true);
}

void AdScheduler::Forget(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& entry) { return entry.owner == owner; });
}

void AdScheduler::Update() {
    const double now = Now() + kTimeSlack;
    std::vector<Entry> due;
    for (const Entry& entry : entries_) {
        if (entry.due <= now) due.push_back(entry);
    }
    std::ranges::stable_sort(due, {}, &Entry::due);
    for (Entry& entry : due) {
        // An earlier action may have forgotten this one.
        const auto found = std::ranges::find(entries_, entry.id, &Entry::id);
        if (found == entries_.end()) continue;
        if (!entry.repeating) entries_.erase(found);
        entry.action();
    }
}

std::uint64_t AdDice::Next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace rt
