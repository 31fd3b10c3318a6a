/*
 * Runs the game loop and owns its state: sets up the clock, scenes, random source and routine
 * scheduler, advances them one frame at a time and tears them down in a set order. RunFrame moves
 * the clocks first, then its phases walk the behaviour lists, the routines and the subsystems in
 * tick order. A behaviour waits on the start list until RunStarts reaches it; the update passes
 * then call it while its ready flag holds. Lists may change under a running pass, so removal
 * leaves holes that are compacted once no pass is iterating.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

// A frame never runs more fixed steps than this; the rest of the game time is dropped, so one slow frame
// cannot snowball into ever longer ones.
constexpr int kMaxFixedStepsPerFrame = 100;

template <class T>
T Positive(T value, T fallback, const char* field) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with zero and negatives; the second test catches infinity.
    if (!(value > T(0)) || !std::isfinite(static_cast<double>(value))) {
        Log::Error(std::string("EngineSettings.") + field + " must be above 0; using the default");
        return fallback;
    }
    return value;
}

}  // namespace

Engine::Engine(EngineSettings settings) : _settings(std::move(settings)), _mainThread(std::this_thread::get_id()) {
    const EngineSettings defaults;
    _settings.frameDeltaTime = Positive(_settings.frameDeltaTime, defaults.frameDeltaTime, "frameDeltaTime");
    _settings.fixedDeltaTime = Positive(_settings.fixedDeltaTime, defaults.fixedDeltaTime, "fixedDeltaTime");
    _settings.maximumDeltaTime = Positive(_settings.maximumDeltaTime, defaults.maximumDeltaTime, "maximumDeltaTime");
    _settings.asyncLoadFrames = Positive(_settings.asyncLoadFrames, defaults.asyncLoadFrames, "asyncLoadFrames");
    // The two sizes are replaced together: 0x720 becomes 1920x1080, not 1920x720.
    if (_settings.screenWidth < 1 || _settings.screenHeight < 1) {
        Log::Error("EngineSettings screen size must be at least 1x1; using the default");
        _settings.screenWidth = defaults.screenWidth;
        _settings.screenHeight = defaults.screenHeight;
    }
    _clock.fixedDeltaTime = _settings.fixedDeltaTime;
    _clock.maximumDeltaTime = _settings.maximumDeltaTime;
    _clock.utcBase = _settings.utcStart.value_or(std::chrono::system_clock::now());
    _screenWidth = _settings.screenWidth;
    _screenHeight = _settings.screenHeight;

    _random = std::make_unique<Random>(_settings.seed);
    _routines = std::make_unique<RoutineScheduler>(_clock);
    // Add and Remove use the slot to index a behaviour's _listIndex, so it must be set before the
    // first behaviour is listed.
    for (int i = 0; i < Behaviour::kListCount; ++i) _lists[i].slot = i;

    MakeCurrent();
    _persistent.reset(new Scene("DontDestroyOnLoad", LoadSceneMode::Additive, true));
    _scenes.push_back(std::unique_ptr<Scene>(new Scene("Untitled", LoadSceneMode::Single, false)));
    _scenes.back()->_placeholder = true;
    _activeScene = _scenes.back().get();
}

Engine::~Engine() {
    // Remembered because another Engine may be current when this one dies; it becomes current
    // again at the end. If this one was current, the pointer ends up null instead of dangling.
    Engine* const outer = TryCurrent();
    MakeCurrent();         // hooks that run during teardown reach this Engine
    _shuttingDown = true;  // from here GameObject::Create hands out refused objects (see RegisterObject)
    // Objects go while the scheduler and subsystems still exist, because their hooks may call into
    // both.
    for (const auto& scene : _scenes) DestroyAllObjects(*scene);
    DestroyAllObjects(*_persistent);
    _refused.clear();
    _destroyQueue.clear();
    _delayedDestroys.clear();
    _operations.clear();
    _routines->StopEverything();
    _refused.clear();  // made by the cleanup of routines' locals
    // Reset in place, last added first, so a subsystem being destroyed can still look up those
    // added before it; entries already reset yield nullptr.
    for (auto it = _subsystems.rbegin(); it != _subsystems.rend(); ++it) it->subsystem.reset();
    _ticking.clear();
    _subsystems.clear();
    _scenes.clear();
    _persistent.reset();
    _routines.reset();
    _refused.clear();
    s_current.store(outer == this ? nullptr : outer, std::memory_order_relaxed);
}

// Aborts even when the handler returns, because there is no Engine to return a reference to.
Engine& Engine::Current() {
    Engine* const current = TryCurrent();
    if (current == nullptr) {
        ReportAssertionFailure("Engine::TryCurrent() != nullptr", "no Engine exists", __FILE__, __LINE__);
        std::abort();
    }
    return *current;
}

// ---- subsystems ----

void Engine::ReportDuplicateSubsystem() {
    Log::Error("AddSubsystem: a subsystem of that type already exists; the first one is kept");
}

// The key is an address unique to each type, so a lookup by a base class does not find a derived
// subsystem.
EngineSubsystem* Engine::FindSubsystem(const void* type) const {
    for (const SubsystemEntry& entry : _subsystems)
        if (entry.type == type) return entry.subsystem.get();
    return nullptr;
}

EngineSubsystem& Engine::InsertSubsystem(const void* type, std::unique_ptr<EngineSubsystem> subsystem) {
    // Taken before the pointer is moved; it stays valid because moving the unique_ptr leaves the
    // object where it is.
    EngineSubsystem& result = *subsystem;
    subsystem->_engine = this;
    SubsystemEntry entry;
    entry.type = type;
    entry.order = subsystem->tickOrder();
    entry.subsystem = std::move(subsystem);
    _subsystems.push_back(std::move(entry));
    // The tick order is rebuilt on each insertion, while _subsystems keeps the order of addition
    // for teardown. The stable sort keeps ties in that order: A(10), B(0), C(10) tick as B, A, C.
    std::vector<std::pair<int, EngineSubsystem*>> sorted;
    for (const SubsystemEntry& e : _subsystems) sorted.emplace_back(e.order, e.subsystem.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _ticking.clear();
    for (const auto& [order, pointer] : sorted) _ticking.push_back(pointer);
    return result;
}

// ---- behaviour lists ----

void Engine::BehaviourList::Add(Behaviour& behaviour) {
    // A behaviour appears at most once per list; a second Add keeps its place.
    if (behaviour._listIndex[slot] != Behaviour::kNotListed) return;
    behaviour._listIndex[slot] = static_cast<std::uint32_t>(items.size());
    items.push_back(&behaviour);
}

void Engine::BehaviourList::Remove(Behaviour& behaviour) {
    const std::uint32_t index = behaviour._listIndex[slot];
    if (index == Behaviour::kNotListed) return;
    // The entry is nulled, not erased, so the indices of a running pass and of the other
    // behaviours stay valid.
    items[index] = nullptr;
    behaviour._listIndex[slot] = Behaviour::kNotListed;
    ++holes;
    // Compacts outside a pass only when holes are many and over half the list: 33 holes in 65
    // entries compact, 33 in 66 wait.
    if (iterating == 0 && holes > 32 && holes * 2 > items.size()) Compact();
}

// Closes the holes without changing the awake order and rewrites each stored index: in [A, null,
// B], B moves from 2 to 1. Must not run during a pass, which would then skip entries.
void Engine::BehaviourList::Compact() {
    std::size_t write = 0;
    for (std::size_t read = 0; read < items.size(); ++read) {
        Behaviour* behaviour = items[read];
        if (behaviour == nullptr) continue;
        behaviour->_listIndex[slot] = static_cast<std::uint32_t>(write);
        items[write++] = behaviour;
    }
    items.resize(write);
    holes = 0;
}

std::size_t Engine::updateListCount() const {
    return _lists[Behaviour::kUpdateList].count();
}
std::size_t Engine::lateUpdateListCount() const {
    return _lists[Behaviour::kLateList].count();
}
std::size_t Engine::fixedUpdateListCount() const {
    return _lists[Behaviour::kFixedList].count();
}
std::size_t Engine::pendingStartCount() const {
    return _lists[Behaviour::kStartList].count();
}

template <int List>
void Engine::RunHookList(BehaviourList& list) {
    ++list.iterating;
    const std::size_t count = list.items.size();  // behaviours added during the pass wait for the next one
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, since a hook may add behaviours and reallocate the vector, or
        // remove one and leave null here.
        Behaviour* behaviour = list.items[i];
        if (behaviour == nullptr || !behaviour->_ready) continue;
        const detail::RunningHook running(*behaviour);
        if constexpr (List == Behaviour::kUpdateList) {
            behaviour->Update();
        } else if constexpr (List == Behaviour::kLateList) {
            behaviour->LateUpdate();
        } else {
            behaviour->FixedUpdate();
        }
    }
    // Only the outermost pass compacts, and only when over a quarter is holes: 4 of 15 entries
    // compact, 4 of 16 do not.
    if (--list.iterating == 0 && list.holes > 0 && list.holes * 4 > list.items.size()) list.Compact();
}

void Engine::RunStarts() {
    BehaviourList& list = _lists[Behaviour::kStartList];
    ++list.iterating;
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list.items[i];
        // A postponed behaviour keeps its entry, and so its place in the awake order, for a later
        // frame.
        if (behaviour == nullptr || !behaviour->_enabledActive) continue;  // postponed while not enabled
        // Removed and marked started before the hook runs, so Start cannot be called twice, even
        // if the hook disables and re-enables its own behaviour.
        list.Remove(*behaviour);
        behaviour->_started = true;
        SetReady(*behaviour);
        const detail::RunningHook running(*behaviour);
        behaviour->Start();
    }
    if (--list.iterating == 0 && list.holes > 0) list.Compact();
}

void Engine::DropHook(Behaviour& behaviour, int list) {
    // Indexed by list, so the order must match the first three values of Behaviour::List; the
    // start list has no hook bit and must not be passed. Dropping Update from All turns 7 into 6.
    constexpr FrameHooks kHookOf[] = {FrameHooks::Update, FrameHooks::LateUpdate, FrameHooks::FixedUpdate};
    behaviour._hooks = static_cast<FrameHooks>(static_cast<std::uint8_t>(behaviour._hooks) &
                                               ~static_cast<std::uint8_t>(kHookOf[list]));
    _lists[list].Remove(behaviour);
}

// ---- the frame ----

void Engine::Step() {
    RunFrame(_settings.frameDeltaTime);
}

void Engine::Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::StepWithRealDelta(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) realSeconds = 0.0;
    RunFrame(realSeconds);
}

// Real time takes the full delta, the frame clocks the capped one. With a real delta of 0.5, a cap
// of 0.333 and scale 0.5, realtimeSinceStartup grows by 0.5, unscaledTime by 0.333 and time by
// about 0.167.
void Engine::AdvanceClock(double realDelta) {
    FrameClock& c = _clock;
    ++c.frameCount;
    c.realDeltaTime = realDelta;
    c.realtimeSinceStartup += realDelta;
    c.unscaledDeltaTime = static_cast<float>(std::min(realDelta, static_cast<double>(c.maximumDeltaTime)));
    c.unscaledTime += c.unscaledDeltaTime;
    // A suspension hold stops game time (and so the fixed steps) whatever the scale says.
    c.deltaTime = _timeScaleOwners.suspended() ? 0.0f : c.unscaledDeltaTime * _timeScaleOwners.scale();
    c.time += c.deltaTime;
}

void Engine::RunFixedSteps() {
    FrameClock& c = _clock;
    // The remainder carries over between frames: from an empty accumulator, a delta of 0.05 with
    // steps of 0.02 runs two steps and leaves 0.01. The small tolerance in the loop test keeps
    // rounding from delaying a step that is due.
    c.fixedAccumulator += c.deltaTime;
    int steps = 0;
    // Read each time round: a FixedUpdate may change fixedDeltaTime.
    while (c.fixedAccumulator + 1e-9 >= c.fixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            c.fixedAccumulator = 0.0;
            break;
        }
        // Copied so that the accumulator, fixedTime and the subsystems all use one length for this
        // step, even if a FixedUpdate changes fixedDeltaTime meanwhile.
        const float step = c.fixedDeltaTime;
        c.fixedAccumulator -= step;
        c.fixedTime += step;
        c.inFixedStep = true;
        RunHookList<Behaviour::kFixedList>(_lists[Behaviour::kFixedList]);
        ForEachSubsystem([step](EngineSubsystem& s) { s.OnFixedStep(step); });
        c.inFixedStep = false;
    }
}

void Engine::RunFrame(double realDelta) {
    // The phase doubles as the re-entry guard: a hook that calls Step would otherwise advance the
    // clocks and walk the lists again in mid-frame.
    if (inFrame()) {
        Log::Error("Engine::Step called inside a frame; ignored");
        return;
    }
    // With several Engines alive, the facades must reach the one being stepped.
    MakeCurrent();
    AdvanceClock(realDelta);

    _phase = FramePhase::PlatformEvents;
    ForEachSubsystem([](EngineSubsystem& s) { s.OnPlatformEvents(); });
    _phase = FramePhase::Start;
    RunStarts();
    _phase = FramePhase::FixedStep;
    RunFixedSteps();
    _phase = FramePhase::InputDispatch;
    ForEachSubsystem([](EngineSubsystem& s) { s.OnInputDispatch(); });
    _phase = FramePhase::Update;
    RunHookList<Behaviour::kUpdateList>(_lists[Behaviour::kUpdateList]);
    _phase = FramePhase::Routines;
    _routines->ResumeFrameWaits();
    ForEachSubsystem([](EngineSubsystem& s) { s.OnAfterRoutines(); });
    _phase = FramePhase::Advance;
    ForEachSubsystem([](EngineSubsystem& s) { s.OnAdvance(); });
    _phase = FramePhase::LateUpdate;
    RunHookList<Behaviour::kLateList>(_lists[Behaviour::kLateList]);
    _phase = FramePhase::CameraBrain;
    ForEachSubsystem([](EngineSubsystem& s) { s.OnCameraBrain(); });
    _phase = FramePhase::Draw;
    ForEachSubsystem([](EngineSubsystem& s) { s.OnDraw(); });
    _phase = FramePhase::EndOfFrame;
    EndOfFrame();
    _phase = FramePhase::Idle;
}

void Engine::EndOfFrame() {
    _routines->ResumeEndOfFrame();
    ForEachSubsystem([](EngineSubsystem& s) { s.OnEndOfFrame(); });
    // Flushed before scene work so that queued objects are gone when scenes change, and again
    // afterwards so that anything queued by that work does not last into the next frame.
    FlushDestroyQueue();
    RunSceneWork();
    FlushDestroyQueue();
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    // Held in the engine's own owner list, so no object's deactivation stops it.
    return _routines->Start(std::move(routine), _engineRoutines);
}

void Engine::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size must be at least 1x1, got " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

// Gives 0 when there is no Engine, where Engine::Current() would abort.
int Screen::width() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->screenWidth() : 0;
}
int Screen::height() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->screenHeight() : 0;
}

}  // namespace engine
