#pragma once
// Multicast events. Handlers are called in the order they subscribed; a handler removed while the event
// is being raised is not called any more, and one added meanwhile waits for the next raise. Raising an
// event with no subscriber does nothing; an event with a result answers with the last handler's result
// (a default value when nobody listens).
//
// LiveSubscriptionCount() tells how many handlers are subscribed over all events of the process, so a long
// run can show that subscriptions do not pile up.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

using SubscriptionId = std::uint64_t;

namespace detail {
// Handlers held by every event core; a core gives back its own when it is freed.
inline std::atomic<std::size_t> liveSubscriptions{0};
}  // namespace detail

// Handlers currently subscribed, over every event of the process.
inline std::size_t LiveSubscriptionCount() {
    return detail::liveSubscriptions.load(std::memory_order_relaxed);
}

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    Event() = default;
    // A copy starts with no handlers: handlers belong to whoever subscribed them to this very event (a
    // component copied from a template binds its own).
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Adds a handler; keep the id to remove it again.
    SubscriptionId Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{core_->nextId++, std::move(handler), true});
        core_->entries.push_back(entry);
        detail::liveSubscriptions.fetch_add(1, std::memory_order_relaxed);
        return entry->id;
    }

    // Removes a handler; an unknown id does nothing.
    void Unsubscribe(SubscriptionId id) { Remove(*core_, id); }

    // A call that removes the handler later, and does nothing if this event is gone by then.
    std::function<void()> Unsubscriber(SubscriptionId id) const {
        return [weak = std::weak_ptr<Core>(core_), id] {
            if (auto core = weak.lock()) Remove(*core, id);
        };
    }

    bool HasSubscribers() const { return !core_->entries.empty(); }
    std::size_t SubscriberCount() const { return core_->entries.size(); }

    R Raise(Args... args) {
        // Raise over a snapshot: handlers may subscribe or unsubscribe while it runs.
        const auto snapshot = core_->entries;
        if constexpr (std::is_void_v<R>) {
            for (const auto& entry : snapshot) {
                if (entry->live) entry->handler(args...);
            }
        } else {
            R answer{};
            for (const auto& entry : snapshot) {
                if (entry->live) answer = entry->handler(args...);
            }
            return answer;
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        Handler handler;
        bool live;
    };
    struct Core {
        Core() = default;
        Core(const Core&) = delete;
        Core& operator=(const Core&) = delete;
        ~Core() { detail::liveSubscriptions.fetch_sub(entries.size(), std::memory_order_relaxed); }

        std::vector<std::shared_ptr<Entry>> entries;
        SubscriptionId nextId = 1;
    };

    static void Remove(Core& core, SubscriptionId id) {
        for (auto it = core.entries.begin(); it != core.entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                core.entries.erase(it);
                detail::liveSubscriptions.fetch_sub(1, std::memory_order_relaxed);
                return;
            }
        }
    }

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace rt
