#pragma once
// Multicast events. Handlers are called in the order they subscribed; a handler removed while the event
// is being raised is not called any more, and one added meanwhile waits for the next raise. Raising an
// event with no subscriber does nothing; an event with a result answers with the last handler's result
// (a default value when nobody listens).

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace rt {

using SubscriptionId = std::uint64_t;

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    // Adds a handler; keep the id to remove it again.
    SubscriptionId Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(handler), true});
        entries_.push_back(entry);
        return entry->id;
    }

    // Removes a handler; an unknown id does nothing.
    void Unsubscribe(SubscriptionId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->live = false;
                entries_.erase(it);
                return;
            }
        }
    }

    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t SubscriberCount() const { return entries_.size(); }

    R Raise(Args... args) {
        // Raise over a snapshot: handlers may subscribe or unsubscribe while it runs.
        const auto snapshot = entries_;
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
    std::vector<std::shared_ptr<Entry>> entries_;
    SubscriptionId nextId_ = 1;
};

}  // namespace rt
