/*
 * Checks what a copied object tree shares with its original, and how events call and let go of
 * their handlers. The copy tests build a small tree through the fixture's runtime, copy it, then
 * compare fields, references and activity on both sides. The event tests mostly drive Event
 * objects directly; one ties a handler to a component, so that the component's activity decides
 * how long it stays subscribed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

// Carries one reference of each kind that a copy treats differently: into the copied tree, out of
// it, and to the component itself. The created flag tells whether OnCreated ran.
struct Box : Component {
    COMPONENT_TYPE(Box)
    int units = 0;
    std::vector<Ref<SceneObject>> inside;
    Ref<SceneObject> outside;
    Ref<Box> self;
    bool created = false;
    void OnCreated() override { created = true; }
};

class CopyTest : public RuntimeFixture {};

TEST_F(CopyTest, CopiesTheTreeAndRemapsRefsThatPointInsideIt) {
    SceneObject& shelf = runtime.CreateObject("Shelf");
    SceneObject& original = runtime.CreateObject("Box");
    SceneObject& unit = runtime.CreateObject("Unit", &original);
    original.SetTag("Bag");
    original.SetLayer(3);
    Box& box = original.Add<Box>();
    box.units = 4;
    box.inside = {Ref<SceneObject>(unit)};
    box.outside = Ref<SceneObject>(shelf);
    box.self = Ref<Box>(box);

    SceneObject& copy = runtime.Copy(original, nullptr, {1, 2, 3}, IdentityQuat());
    Box* copied = copy.Get<Box>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &box);
    EXPECT_EQ(copied->units, 4);
    EXPECT_EQ(copy.tag(), "Bag");
    EXPECT_EQ(copy.layer(), 3);
    // The reference has to follow the tree: the copy's Box points at the copy's own child, not at
    // the unit under the original.
    EXPECT_EQ(copied->inside[0].get(), copy.Child(0));
    EXPECT_EQ(copied->outside.get(), &shelf) << "a Ref outside the copied tree keeps its target";
    EXPECT_EQ(copied->self.get(), copied);
    EXPECT_EQ(box.inside[0].get(), &unit) << "the original is untouched";
    EXPECT_TRUE(copied->created);
    EXPECT_NEAR(glm::distance(copy.position(), Vec3(1, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(CopyTest, CopiesOfInactiveTemplatesStayInactiveUntilActivated) {
    SceneObject& original = runtime.CreateObject("Template");
    original.SetActive(false);
    // Added while the object is inactive, so created is still false when the copy is taken. A true
    // value on the copy can then come only from the copy's own OnCreated, not from the copied
    // field.
    Box& box = original.Add<Box>();
    SceneObject& copy = runtime.Copy(original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_FALSE(copy.Get<Box>()->created);
    copy.SetActive(true);
    EXPECT_TRUE(copy.Get<Box>()->created);
    EXPECT_FALSE(box.created);
}

TEST_F(CopyTest, ATemplateUnderAnInactiveRootMakesLiveCopies) {
    SceneObject& templates = runtime.CreateObject("Templates");
    templates.SetActive(false);
    // The template's own switch stays on and only its parent is off, so a copy placed under an
    // active parent is live without a SetActive call.
    SceneObject& original = runtime.CreateObject("Box", &templates);
    original.Add<Box>();
    SceneObject& parent = runtime.CreateObject("Spot");
    SceneObject& copy = runtime.Copy(original, &parent);
    EXPECT_TRUE(copy.activeInTree());
    EXPECT_TRUE(copy.Get<Box>()->IsLive());
    EXPECT_EQ(copy.parent(), &parent);
}

class EventTest : public RuntimeFixture {};

TEST_F(EventTest, RaisingWithoutSubscribersDoesNothingAndAnswersADefault) {
    Event<void(int)> plain;
    plain.Raise(3);
    Event<int()> answered;
    // With nobody to answer, Raise returns a default-made value of the result type: 0 for int, an
    // empty Ref below.
    EXPECT_EQ(answered.Raise(), 0);
    Event<Ref<SceneObject>()> reference;
    EXPECT_FALSE(reference.Raise());
}

TEST_F(EventTest, HandlersRunInOrderAndTheLastOneAnswers) {
    Event<int(int)> event;
    std::vector<int> calls;
    event.Subscribe([&](int x) {
        calls.push_back(x);
        return x + 1;
    });
    const SubscriptionId second = event.Subscribe([&](int x) {
        calls.push_back(x * 10);
        return x + 2;
    });
    // Both handlers receive 1 and return 2 and 3; the later one gives the result. Once it is
    // unsubscribed the first handler's 2 is the answer, and the 10 it pushed appears only once in
    // calls.
    EXPECT_EQ(event.Raise(1), 3);
    event.Unsubscribe(second);
    EXPECT_EQ(event.Raise(1), 2);
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 1}));
}

TEST_F(EventTest, HandlersRemovedDuringARaiseAreNotCalled) {
    Event<void()> event;
    int laterCalls = 0;
    SubscriptionId later = 0;
    // Captures later by reference because the second handler has no id yet; the variable is filled
    // before Raise runs.
    event.Subscribe([&] { event.Unsubscribe(later); });
    later = event.Subscribe([&] { ++laterCalls; });
    event.Raise();
    EXPECT_EQ(laterCalls, 0);
}

TEST_F(EventTest, ListeningEndsWhenTheComponentStopsBeingLive) {
    // Static because member functions of a local struct cannot use the enclosing function's
    // ordinary local variables.
    static Event<void(int)> changed;
    struct Listener : Component {
        COMPONENT_TYPE(Listener)
        int received = 0;
        // Runs at each activation, so the handler is subscribed afresh when the object comes back.
        // The 10 raised in between is missed, which leaves 1 + 100 = 101.
        void OnActivated() override {
            Listen(changed, [this](int v) { received += v; });
        }
    };
    Listener& listener = runtime.CreateObject("L").Add<Listener>();
    changed.Raise(1);
    listener.object().SetActive(false);
    changed.Raise(10);
    EXPECT_EQ(changed.SubscriberCount(), 0u);
    listener.object().SetActive(true);
    changed.Raise(100);
    EXPECT_EQ(listener.received, 101);
    runtime.Destroy(listener.object());
    Frames(1);
    EXPECT_FALSE(changed.HasSubscribers());
}

}  // namespace
}  // namespace rt::testing

namespace rt::testing {
namespace {

TEST(EventCopyTest, ACopyStartsEmptyAndListenersSurviveTheEventsOwner) {
    Event<void()> original;
    int calls = 0;
    original.Subscribe([&] { ++calls; });
    // Handlers stay with the event they were added to, so raising the copy cannot reach the lambda
    // that increments calls.
    Event<void()> copy = original;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(copy.HasSubscribers());

    std::function<void()> unsubscribe;
    {
        Event<void()> shortLived;
        // The callable is stored outside the block and so outlives the event it was made from.
        unsubscribe = shortLived.Unsubscriber(shortLived.Subscribe([] {}));
    }
    unsubscribe();  // the event is gone: nothing to do, nothing touched
}

}  // namespace
}  // namespace rt::testing
