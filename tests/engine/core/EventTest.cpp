// Event<Args...>: order, the dispatch snapshot, removal by token, owners, and self-destruction.
#include <memory>
#include <string>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Handlers record their calls in locals, and the tests compare those with the order or counts
// expected after one or two dispatches. Three tests change the event from inside a running
// handler: by unsubscribing, by dispatching again or by destroying it. The owner test alone needs
// an Engine, since its handler is bound to a component.
TEST(Event, SubscriptionOrderSnapshotAndRemovalDuringDispatch) {
    Event<int> event;
    std::string calls;
    SubscriptionToken c;
    bool first = true;
    event.Subscribe([&](int v) {
        calls += "A" + std::to_string(v) + " ";
        // Limits the changes to the first dispatch. Otherwise the second one would subscribe
        // another D and the final count would be 4 instead of 3 (A, B, D).
        if (!first) return;
        first = false;
        event.Unsubscribe(c);                                                     // still called by this dispatch
        event.Subscribe([&](int w) { calls += "D" + std::to_string(w) + " "; });  // not by this one
    });
    event.Subscribe([&](int v) { calls += "B" + std::to_string(v) + " "; });
    c = event.Subscribe([&](int v) { calls += "C" + std::to_string(v) + " "; });

    event.Invoke(1);
    EXPECT_EQ(calls, "A1 B1 C1 ");
    calls.clear();
    event(2);
    EXPECT_EQ(calls, "A2 B2 D2 ");
    EXPECT_FALSE(event.Unsubscribe(c)) << "a token removes once";
    EXPECT_EQ(event.subscriberCount(), 3u);
}

TEST(Event, RemovalDuringADispatchAppliesToANestedOneStartedAfterIt) {
    Event<> event;
    std::string calls;
    SubscriptionToken second;
    int depth = 0;
    event.Subscribe([&] {
        calls += "a";
        // The outer call sees 0 and the nested one sees 1, so the recursion stops after one level.
        if (depth++ == 0) {
            event.Unsubscribe(second);
            event.Invoke();  // the nested dispatch starts after the removal
        }
    });
    second = event.Subscribe([&] { calls += "b"; });
    event.Invoke();
    EXPECT_EQ(calls, "aab") << "nested dispatch skips b, the outer one still calls it";
}

class Listener : public Behaviour {
public:
    Listener() : Behaviour(FrameHooks::None) {}
};

TEST(Event, OwnerBoundHandlersAreSkippedOnceTheOwnerIsGoneAndScopedOnesLeave) {
    Log::SetStderrEnabled(false);
    Engine engine;
    Event<const std::string&> event;
    int owned = 0, scopedCalls = 0;
    Listener& listener = GameObject::Create("listener").AddComponent<Listener>();
    event.Subscribe(Ref<Listener>(listener), [&](const std::string&) { ++owned; });
    {
        ScopedSubscription scoped = event.SubscribeScoped([&](const std::string&) { ++scopedCalls; });
        event.Invoke("x");
    }
    // Immediate, because no frame is stepped here that could carry out a deferred Destroy before
    // the second Invoke.
    DestroyImmediate(&listener.gameObject());
    event.Invoke("y");
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(scopedCalls, 1);
    EXPECT_EQ(event.subscriberCount(), 0u);
    Log::SetStderrEnabled(true);
}

TEST(Event, AHandlerMayDestroyTheEventItRunsIn) {
    auto event = std::make_unique<Event<>>();
    int later = 0;
    // The event owns the handler that is running here, so Invoke must not go back to the event
    // once this returns.
    event->Subscribe([&] { event.reset(); });
    event->Subscribe([&] { ++later; });
    ScopedSubscription scoped = event->SubscribeScoped([&] { ++later; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 0) << "the dispatch stops with its event";
    scoped.Reset();  // the event is gone: nothing to do, nothing to crash
}

}  // namespace
}  // namespace engine::test
