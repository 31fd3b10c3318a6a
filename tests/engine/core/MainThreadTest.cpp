// The main-thread check: a callback on another thread that touches the handle table, an event or object
// creation fails loudly in debug builds (release builds compile the check out).
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/MainThread.h"

namespace engine::test {
namespace {

class MainThreadTest : public EngineFixture {};

// Runs `touch` on a worker thread under an assertion capture in Throw mode, so the first failed check stops
// the call before it changes anything; returns the failure text, empty when the call went through.
[[maybe_unused]] std::string OnWorker(const std::function<void()>& touch) {
    ScopedAssertCapture capture(ScopedAssertCapture::Mode::Throw);
    std::string failure;
    std::thread worker([&] {
        try {
            touch();
        } catch (const AssertionFailure& e) {
            failure = e.what();
        }
    });
    worker.join();
    return failure;
}

TEST_F(MainThreadTest, WorkerThreadsThatTouchTheCoreFailLoudly) {
    EXPECT_TRUE(IsMainThread());
    bool workerIsMain = true;
    std::thread([&workerIsMain] { workerIsMain = IsMainThread(); }).join();
    EXPECT_FALSE(workerIsMain);
#ifdef NDEBUG
    GTEST_SKIP() << "the checks are compiled out of release builds";
#else
    GameObject& object = MakeObject("object");
    const Ref<GameObject> handle(object);
    Event<int> event;
    int calls = 0;
    event.Subscribe([&calls](int) { ++calls; });
    const std::vector<std::pair<const char*, std::function<void()> > > touches = {
        {"a handle read", [&handle] { static_cast<void>(handle.Get()); }},
        {"an event dispatch", [&event] { event.Invoke(1); }},
        {"a subscription", [&event] { event.Subscribe([](int) {}); }},
        {"an object creation", [] { GameObject::Create("from a worker"); }},
    };
    for (const auto& [what, touch] : touches) {
        const std::string failure = OnWorker(touch);
        EXPECT_NE(failure.find("off the main thread"), std::string::npos) << what << ": " << failure;
    }
    EXPECT_EQ(calls, 0) << "the dispatch stopped at the check";
    EXPECT_EQ(GameObject::Find("from a worker"), nullptr);
    EXPECT_TRUE(handle) << "the same calls on the main thread go through";
    event.Invoke(2);
    EXPECT_EQ(calls, 1);
#endif
}

}  // namespace
}  // namespace engine::test
