// The counts a long run watches: event subscriptions over the whole process and the objects of a runtime.
// Subscriptions are compared with the count at the start of each test, since static events of other code
// may hold some.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

using Signal = Event<void()>;

class SubscriptionCountTest : public RuntimeFixture {
protected:
    // Both counts become signed before the subtraction, so a count that falls below the baseline
    // shows as a negative number instead of wrapping round.
    long Added() const { return static_cast<long>(LiveSubscriptionCount()) - static_cast<long>(baseline_); }

private:
    // Read after the RuntimeFixture base is built and before the test body, so whatever the
    // fixture itself subscribed is part of the baseline.
    std::size_t baseline_ = LiveSubscriptionCount();
};

TEST_F(SubscriptionCountTest, FollowsSubscribeAndUnsubscribeAndIgnoresUnknownIds) {
    Signal signal;
    const SubscriptionId first = signal.Subscribe([] {});
    signal.Subscribe([] {});
    EXPECT_EQ(Added(), 2);
    signal.Unsubscribe(first);
    // The first call takes the count from 2 to 1; the repeated id and the id never handed out must
    // leave it there.
    signal.Unsubscribe(first);
    signal.Unsubscribe(12345);
    EXPECT_EQ(Added(), 1);
}

TEST_F(SubscriptionCountTest, AnEventGivesBackItsHandlersWhenItIsDestroyed) {
    auto signal = std::make_unique<Signal>();
    const SubscriptionId id = signal->Subscribe([] {});
    const auto unsubscribe = signal->Unsubscriber(id);
    signal->Subscribe([] {});
    signal.reset();
    EXPECT_EQ(Added(), 0);
    // The unsubscriber of a destroyed event must not count down a second time.
    unsubscribe();
    EXPECT_EQ(Added(), 0);
}

TEST_F(SubscriptionCountTest, CopiesAndMovesOfAnEventCountEachHandlerOnce) {
    {
        Signal original;
        original.Subscribe([] {});
        Signal copied(original);
        Signal assigned;
        assigned.Subscribe([] {});
        // The copy, this assignment and the move below leave the total at 2: one handler
        // subscribed on the original and one on the assigned event.
        assigned = original;
        Signal moved(std::move(original));
        EXPECT_EQ(Added(), 2) << "the original's handler and the assigned event's own";
        copied.Subscribe([] {});
        moved.Subscribe([] {});
        EXPECT_EQ(Added(), 4);
    }
    EXPECT_EQ(Added(), 0);
}

TEST_F(SubscriptionCountTest, AHandlerThatRemovesItselfDuringARaiseCountsDownOnce) {
    Signal signal;
    SubscriptionId self = 0;
    // The lambda reads self by reference, since the id is known only after Subscribe has returned.
    self = signal.Subscribe([&] { signal.Unsubscribe(self); });
    // Asks for the same id to be removed on both raises, so one subscription is removed several
    // times over and the count still drops only from 2 to 1.
    signal.Subscribe([&] { signal.Unsubscribe(self); });
    signal.Raise();
    signal.Raise();
    EXPECT_EQ(Added(), 1);
}

struct Listener : Component {
    COMPONENT_TYPE(Listener)
    Signal* signal = nullptr;
    void OnActivated() override {
        Listen(*signal, [] {});
    }
};

TEST_F(SubscriptionCountTest, ListeningHandlersAreGivenBackWhenTheComponentStopsBeingLive) {
    Signal signal;
    SceneObject& object = runtime.CreateObject("Listener");
    {
        // Holds activation back until the scope ends. OnActivated dereferences signal, which is
        // still null when Add returns.
        Runtime::Construction build(runtime);
        object.Add<Listener>().signal = &signal;
    }
    EXPECT_EQ(Added(), 1);
    object.SetActive(false);
    EXPECT_EQ(Added(), 0);
    // Activating again subscribes anew, so the final zero shows that destruction gives the handler
    // back, not that none was left.
    object.SetActive(true);
    runtime.Destroy(object);
    Frames(1);
    EXPECT_EQ(Added(), 0);
}

class ObjectCountTest : public RuntimeFixture {};

TEST_F(ObjectCountTest, CountsInactiveAndKeptObjectsButNotDestroyedOnes) {
    SceneObject& store = runtime.CreateObject("Store");
    SceneObject& shelf = runtime.CreateObject("Shelf", &store);
    runtime.CreateObject("Box", &shelf).SetActive(false);
    runtime.KeepAcrossLoads(runtime.CreateObject("Radio"));
    EXPECT_EQ(runtime.ObjectCount(), 4u);
    // Takes the box under the shelf with it: of store, shelf, box and radio, two remain.
    runtime.Destroy(shelf);
    EXPECT_EQ(runtime.ObjectCount(), 2u) << "at once, before the end of the frame";
    Frames(1);
    EXPECT_EQ(runtime.ObjectCount(), 2u);
}

}  // namespace
}  // namespace rt::testing
