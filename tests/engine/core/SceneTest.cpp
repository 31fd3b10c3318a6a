// Scenes: background loads held at 0.9, single loads that keep persistent objects, additive loads and
// unloads, scene-owned routines.
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Loads and unloads scenes by name through SceneManager and checks the outcome in two logs. The
// recorder on each registered scene's root writes its hooks to the hook log, and the two scene
// signals fill the events vector. The constructor sets both up before a test body runs. A request
// made outside a frame takes effect within the call, while one made from a hook or a scene builder
// waits, so where a request is made decides what a test may check next.
class SceneTest : public EngineFixture {
protected:
    SceneTest() {
        for (const char* name : {"Menu", "Gameplay Scene", "Overlay"}) {
            // The builder runs at each load, long after this loop, so name is captured by value;
            // it points to a string literal and stays valid.
            SceneManager::RegisterScene(name, [this, name](Scene&) {
                GameObject& root = GameObject::Create(std::string(name) + " Root");
                // FrameHooks::None keeps per-frame entries out of the log, while Awake, OnEnable,
                // Start, OnDisable and OnDestroy are still recorded.
                root.AddComponent<RecordingBehaviour>(hookLog, name, FrameHooks::None);
            });
        }
        SceneManager::sceneLoaded().Subscribe([this](Scene& scene, LoadSceneMode mode) {
            events.push_back("loaded " + scene.name() + " " + std::string(LoadSceneModeName(mode)));
        });
        // The mode reported here is the one the scene was loaded with: an additive Overlay removed
        // by a single load still gives "unloaded Overlay additive".
        SceneManager::sceneUnloaded().Subscribe([this](Scene& scene, LoadSceneMode mode) {
            events.push_back("unloaded " + scene.name() + " " + std::string(LoadSceneModeName(mode)));
        });
    }
    std::vector<std::string> events;
};

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    const std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Gameplay Scene");
    op->allowSceneActivation = false;
    int completed = 0;
    // Adds 1 for a call with the operation done and 100 for one too early, so a total of 1 proves
    // a single call at the right time.
    op->completed.Subscribe([&](AsyncOperation& done) { completed += done.isDone() ? 1 : 100; });
    StepFrames(1);
    EXPECT_GT(op->progress(), 0.0f);
    EXPECT_LT(op->progress(), 0.9f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Gameplay Scene"));
    EXPECT_EQ(hookLog.Joined(), "") << "nothing of the scene exists yet";

    op->allowSceneActivation = true;
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Gameplay Scene"));
    EXPECT_EQ(hookLog.Joined(), "Gameplay Scene.Awake Gameplay Scene.OnEnable");
    // LoadSceneAsync without a mode loads additively, whereas LoadScene without one makes a single
    // load.
    EXPECT_EQ(events, std::vector<std::string>{"loaded Gameplay Scene additive"});
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled") << "additive loads leave the active scene";
}

TEST_F(SceneTest, SingleLoadAtEndOfFrameReplacesAllButPersistentObjects) {
    SceneManager::LoadScene("Menu");  // outside a frame: at once
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    GameObject& keeper = MakeObject("Keeper");
    keeper.AddComponent<RecordingBehaviour>(hookLog, "keeper", FrameHooks::None);
    DontDestroyOnLoad(&keeper);
    const Ref<GameObject> menuRoot = GameObject::Find("Menu Root");
    ASSERT_TRUE(menuRoot);
    // Drops the Awake and OnEnable entries of the set-up. Start has not run yet, as no frame was
    // stepped, so the three Start entries open the expected log.
    hookLog.Clear();
    events.clear();

    struct Loader : Behaviour {
        Loader() : Behaviour(FrameHooks::Update) {}
        void Update() override {
            // The keeper outlives the load and its Loader with it, so the frame test limits the
            // request to one.
            if (Time::frameCount() == 1) SceneManager::LoadScene("Gameplay Scene");
        }
    };
    keeper.AddComponent<Loader>();
    StepFrames(1);
    EXPECT_FALSE(menuRoot);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Gameplay Scene"));
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Menu"));
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Overlay"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Gameplay Scene");
    // The persistent scene that now holds Keeper is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1u);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(keeper.scene().name(), SceneManager::persistentScene().name());
    // The old scenes are torn down one after the other before the new one is built, and keeper has
    // no OnDisable because it is never taken down.
    EXPECT_EQ(hookLog.Joined(),
              "Menu.Start Overlay.Start keeper.Start Menu.OnDisable Menu.OnDestroy Overlay.OnDisable Overlay.OnDestroy "
              "Gameplay Scene.Awake "
              "Gameplay Scene.OnEnable");
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded Menu single", "unloaded Overlay additive",
                                                "loaded Gameplay Scene single"}));
}

TEST_F(SceneTest, UnloadAtEndOfFrameStopsSceneRoutinesThatSurviveObjectDeactivation) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    int ticks = 0;
    // The counter is passed as a parameter because a coroutine copies its parameters into its own
    // frame; a capture would live in the lambda object instead.
    auto ticker = [](int* count) -> Routine {
        while (true) {
            co_await NextFrame{};
            ++*count;
        }
    };
    Scene* overlay = SceneManager::GetSceneByName("Overlay");
    ASSERT_NE(overlay, nullptr);
    const RoutineHandle handle = overlay->StartRoutine(ticker(&ticks));
    GameObject::Find("Overlay Root")->SetActive(false);
    StepFrames(2);
    EXPECT_EQ(ticks, 2) << "a scene routine does not depend on any object";

    struct Unloader : Behaviour {
        void Update() override {
            // Asks once only: a later request would name a scene that is no longer loaded and log
            // an error.
            if (!asked) SceneManager::UnloadSceneAsync("Overlay");
            asked = true;
        }
        bool asked = false;
    };
    GameObject::Find("Menu Root")->AddComponent<Unloader>();
    StepFrames(1);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Menu")) << "added this frame: Start first, Update next frame";
    StepFrames(1);
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Overlay"));
    EXPECT_FALSE(handle.IsRunning());
    // Sampled after the unload, so the check is only that the count stops growing, whatever the
    // routine did in the unloading frame.
    const int frozen = ticks;
    StepFrames(2);
    EXPECT_EQ(ticks, frozen);
    EXPECT_EQ(events.back(), "unloaded Overlay additive");
}

TEST_F(SceneTest, ASingleLoadAskedForByABuilderWaitsUntilTheBuilderIsDone) {
    SceneManager::RegisterScene("Boot", [](Scene&) {
        GameObject::Create("Boot Root");
        SceneManager::LoadScene("Menu");
        EXPECT_TRUE(SceneManager::UnloadSceneAsync("Boot")->failed());
    });
    // All three events happen inside this call: Boot finishes building and is reported loaded,
    // then the waiting load of Menu unloads it.
    SceneManager::LoadScene("Boot");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Boot single", "unloaded Boot single", "loaded Menu single"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "while it is being built"));
}

TEST_F(SceneTest, ASingleLoadAskedForByAHookBetweenFramesNeverDestroysItsCaller) {
    SceneManager::LoadScene("Overlay");
    struct Boot : Behaviour {
        Boot() : Behaviour(FrameHooks::None) {}
        void Awake() override {
            SceneManager::LoadScene("Menu");
            ranToEnd = gameObject().name == "boot";  // still alive: the load waits
        }
        bool ranToEnd = false;
    };
    // Awake runs inside AddComponent, so ranToEnd is already set here. The object is created in
    // Overlay and goes with that scene when the load is carried out in the next frame.
    const Ref<Boot> boot = GameObject::Create("boot").AddComponent<Boot>();
    EXPECT_TRUE(boot->ranToEnd);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Overlay"));
    StepFrames(1);
    EXPECT_FALSE(boot);
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Menu"));
}

TEST_F(SceneTest, UnknownScenesAreLoggedErrorsAndChangeNothing) {
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    const auto op = SceneManager::LoadSceneAsync("Nowhere");
    // A failed operation also counts as done, so code that polls isDone does not wait forever.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // Menu is registered but not loaded, which is enough for an unload to fail.
    EXPECT_TRUE(SceneManager::UnloadSceneAsync("Menu")->failed());
    EXPECT_EQ(logCapture.Count(LogLevel::Error), 3u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
    EXPECT_TRUE(events.empty());
}

// A second unload of a scene that is already being unloaded (asked for by whatever runs during the first one,
// here a subsystem's unload hook between frames) fails with a logged error instead of reporting success.
TEST_F(SceneTest, UnloadingASceneAlreadyBeingUnloadedFails) {
    struct Echo : EngineSubsystem {
        std::shared_ptr<AsyncOperation> second;
        void OnSceneUnloading(Scene& scene) override {
            if (!second && scene.name() == "Overlay") second = SceneManager::UnloadSceneAsync(scene.name());
        }
    };
    Echo& echo = engine().AddSubsystem<Echo>();
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    // No frame is running, so the unload and the subsystem hook inside it are over when this
    // returns, and echo.second can be read.
    const auto first = SceneManager::UnloadSceneAsync("Overlay");
    EXPECT_FALSE(first->failed());
    ASSERT_TRUE(echo.second);
    EXPECT_TRUE(echo.second->isDone());
    EXPECT_TRUE(echo.second->failed());
    EXPECT_TRUE(logCapture.Contains(LogLevel::Error, "'Overlay' cannot be unloaded: it is already being unloaded"));
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Overlay"));
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded Menu single", "loaded Overlay additive", "unloaded Overlay additive"}));
}

}  // namespace
}  // namespace engine::test
