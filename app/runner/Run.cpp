#include "app/runner/Run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

#include "app/bot/AutoplayBot.h"
#include "app/host/AssetFolder.h"
#include "app/host/GameHost.h"
#include "app/host/MonetizationHookup.h"
#include "app/runner/DataCheck.h"
#include "app/runner/FocusSuspension.h"
#include "app/runner/ReplayFormat.h"
#include "app/runner/ReplayRecorder.h"
#include "app/runner/Script.h"
#include "app/runner/Trace.h"
#include "content/ContentRegistry.h"
#include "content/menu/MenuScene.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/DeviceServices.h"
#include "engine/input/Input.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/ServicePlatform.h"
#include "engine/ui/UiSystem.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/state/ReplayRequest.h"

namespace runner {

namespace {

using nlohmann::json;

// Log lines may come from service threads: they wait here until the main thread stamps them into the trace.
class LogToTrace {
public:
    // The sink keeps a pointer to this object, so the object must not move: copying is deleted,
    // and the destructor removes the sink before the queue goes away.
    LogToTrace() {
        _sink = engine::Log::AddSink([this](const engine::LogRecord& record) {
            std::lock_guard lock(_mutex);
            _pending.push_back(record);
        });
    }
    ~LogToTrace() { engine::Log::RemoveSink(_sink); }
    LogToTrace(const LogToTrace&) = delete;
    LogToTrace& operator=(const LogToTrace&) = delete;

    // Swaps the queue out under the lock and writes to the trace after releasing it, so a thread
    // that logs meanwhile does not wait for the trace. Lines get the clock of the drain, not of
    // the moment they were logged, which is why the session drains after each frame and before
    // adding events.
    void DrainInto(Trace& trace, const TraceClock& clock) {
        std::vector<engine::LogRecord> records;
        {
            std::lock_guard lock(_mutex);
            records.swap(_pending);
        }
        for (const auto& record : records) {
            trace.Add("log", {{"level", engine::LogLevelName(record.level)}, {"text", record.text}}, clock);
        }
    }

private:
    std::mutex _mutex;
    std::vector<engine::LogRecord> _pending;
    engine::LogSinkId _sink = 0;
};

// A float is widened to double, so 0.1f appears in the trace as 0.10000000149011612. The last line
// relies on the value being a string once the two number types are ruled out; std::get throws
// otherwise.
json ToJson(const engine::PreferenceValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    return std::get<std::string>(value);
}

void ApplyPrefs(const json& prefs) {
    engine::PlayerPrefs::Batch batch;
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        const json& value = it.value();
        if (value.is_string()) {
            engine::PlayerPrefs::SetString(it.key(), value.get<std::string>());
        } else {
            // Whole numbers within 32 bits become integers; fractions and larger numbers are stored as floats
            // rather than wrapped. The script's reader has refused numbers beyond a float's range.
            const double number = value.get<double>();
            if (std::trunc(number) == number && number >= INT32_MIN && number <= INT32_MAX) {
                engine::PlayerPrefs::SetInt(it.key(), static_cast<std::int32_t>(number));
            } else {
                engine::PlayerPrefs::SetFloat(it.key(), static_cast<float>(number));
            }
        }
    }
}

class Session {
public:
    Session(const RunnerOptions& options, const RunHooks& hooks) : _options(options), _hooks(hooks) {}

    const std::filesystem::path& replayToWatch() const { return _replayToWatch; }

    int Run() {
        if (!_options.scriptFile.empty()) {
            ScriptParseResult parsed = LoadScript(_options.scriptFile);
            if (!parsed.error.empty()) return Usage(parsed.error);
            _script = std::move(parsed.script);
        }
        if (!_trace.Open(_options.traceFile)) return Usage("--trace: cannot write '" + _options.traceFile + "'");
        for (const ScriptStep& step : _script.steps) {
            if (step.action == ScriptAction::Expect) _expectSteps.push_back(step.index);
        }
        _seen.resize(_script.steps.size());
        _trace.SetListener([this](const json& event) { See(event); });

        const std::string content = ContentHash(host::AssetFolder());
        if (_script.replay && _script.replay->content != content) {
            std::fprintf(stderr,
                         "%s: %s was recorded with other game content (%s; this build has %s): it would not play as "
                         "it did, so it is not played\n",
                         ProgramName(_options.kind), _options.scriptFile.c_str(), _script.replay->content.c_str(),
                         content.c_str());
            return ExitUsage;
        }

        engine::EngineSettings settings;
        settings.seed = _options.seed;
        settings.screenWidth = _options.screenWidth;
        settings.screenHeight = _options.screenHeight;
        const std::filesystem::path dataDir =
            _options.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(_options.dataDir);
        // A replay plays over a store of its own in memory: the player's progress is never touched by it.
        host::GameHost game({.settings = settings,
                             .dataDir = dataDir,
                             .cacheDir = _options.cacheDir.empty() ? engine::DefaultCacheFolder()
                                                                   : std::filesystem::path(_options.cacheDir),
                             .memoryStore = _script.replay.has_value(),
                             .audio = _hooks.makeAudioBackend ? _hooks.makeAudioBackend() : nullptr,
                             .device = _hooks.makeDevicePlatform ? _hooks.makeDevicePlatform() : nullptr});
        engine::Engine& engine = game.engine();
        _engine = &engine;
        // The outside-service stand-ins (their files are in the data folder): their scripted outcomes, and (at
        // the fixed frame time) a wait for their workers each frame, so their answers land in the same frame
        // on every run.
        auto& services = engine.GetOrAddSubsystem<engine::ServicePlatform>();
        services.SetDeterministic(!_hooks.stepFrame || _script.replay.has_value());
        if (!_options.simConfigFile.empty()) {
            if (!services.LoadConfig(_options.simConfigFile))
                return Usage("--sim-config: cannot use '" + _options.simConfigFile + "'");
        } else if (_script.simConfig.is_object()) {
            services.SetConfig(_script.simConfig);
        }
        // A run at the fixed frame time or played from a script must not depend on the machine it runs on:
        // online unless the sim configuration says otherwise.
        if ((services.deterministic() || !_options.scriptFile.empty()) && !services.config().contains("connectivity")) {
            if (auto* device = engine.GetSubsystem<engine::DeviceServices>()) {
                device->SetReachabilityOverride(engine::NetworkReachability::ViaLocalAreaNetwork);
            }
        }
        ApplyScreenOptions(engine);
        engine::ScopedSubscription panels;
        if (auto* ui = engine.GetSubsystem<engine::UiSystem>()) {
            panels = ui->panelChanged.SubscribeScoped([this](const engine::UiPanelEvent& event) {
                _logs.DrainInto(_trace, Clock());
                _trace.Add("ui", {{"event", event.shown ? "shown" : "hidden"}, {"path", event.path}}, Clock());
            });
        }

        // Every sound that starts, by clip (the shot, a click, the music).
        engine::ScopedSubscription sounds;
        if (auto* audio = engine.GetSubsystem<engine::AudioSystem>()) {
            sounds = audio->voiceStarted.SubscribeScoped([this](const engine::VoiceStart& voice) {
                _logs.DrainInto(_trace, Clock());
                _trace.Add("sound", {{"clip", voice.clip.Name()}, {"spatial", voice.spatialBlend > 0.0f}}, Clock());
            });
        }

        // --scene first, then the script's own start scene, else the normal start.
        std::string startScene = !_options.scene.empty()  ? _options.scene
                                 : !_script.scene.empty() ? _script.scene
                                                          : content::NormalStartScene();
        if (!engine::SceneManager::IsSceneRegistered(startScene)) {
            return Usage("--scene: unknown scene '" + startScene + "'");
        }
        if (_hooks.onEngineReady) _hooks.onEngineReady(engine);
        // Between levels the bot goes back to the menu, and from there plays on through the menu's buttons.
        if (_options.bot || _script.bot)
            game::AutoplayBot::Install(engine, game::AutoplayBotDef{.watchesRewardedAds = _script.botWatchesAds});

        // What the outside-service stand-ins report ("analytics" events of each network).
        engine::ScopedSubscription serviceReports =
            services.traced.SubscribeScoped([this](std::string_view kind, const json& fields) {
                _logs.DrainInto(_trace, Clock());
                _trace.Add(std::string(kind), fields, Clock());
            });
        engine::ScopedSubscription outcomes =
            game::GameplayLevelHandler::OutcomeDecided().SubscribeScoped([this](const game::LevelOutcome& outcome) {
                _logs.DrainInto(_trace, Clock());
                CountForBot(outcome);
                _trace.Add("outcome",
                           {{"result", outcome.completed ? "complete" : "fail"},
                            {"reason", outcome.reason},
                            {"level", outcome.globalLevel},
                            {"enemyShots", outcome.enemyShotsFired}},
                           Clock());
            });
        auto loaded = engine::SceneManager::sceneLoaded().Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneEvent(scene, mode, "loaded"); });
        auto unloaded = engine::SceneManager::sceneUnloaded().Subscribe(
            [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneEvent(scene, mode, "unloaded"); });

        // Preferences a script sets at its very start are in place before the first scene loads.
        while (_next < _script.steps.size() && IsStartPrefs(_script.steps[_next])) {
            ApplyPrefs(_script.steps[_next].prefs);
            ++_next;
        }
        // Every level played is kept as a replay; a replay's own run keeps none (it would only copy itself).
        std::optional<ReplayRecorder> recorder;
        if (!_script.replay) {
            recorder.emplace(engine, ReplayFolder(dataDir), content, _options.seed);
            _recorder = &*recorder;
        }
        host::ActivateMonetization(engine);
        if (_script.replay) StartWhereTheRecordBegan(engine, *_script.replay);
        engine::SceneManager::LoadScene(startScene, engine::LoadSceneMode::Single);
        host::StartMonetization();
        _logs.DrainInto(_trace, Clock());

        std::string reason = Loop();
        _logs.DrainInto(_trace, Clock());
        engine::SceneManager::sceneLoaded().Unsubscribe(loaded);
        engine::SceneManager::sceneUnloaded().Unsubscribe(unloaded);
        Finish(reason);
        _recorder = nullptr;
        if (_options.bot) PrintBotSummary();
        if (_options.dumpWorld) std::fputs((host::DebugDump() + "\n").c_str(), stdout);
        _engine = nullptr;
        return _exit;
    }

private:
    // The store, the random source and the clocks as they were when the recorded level began to build, so
    // the level's first frame here is the recorded one.
    static void StartWhereTheRecordBegan(engine::Engine& engine, const ReplayHeader& replay) {
        engine::PlayerPrefs::DeleteAll();
        {
            engine::PlayerPrefs::Batch batch;
            for (const auto& [key, value] : replay.store) {
                if (const auto* i = std::get_if<std::int32_t>(&value))
                    engine::PlayerPrefs::SetInt(key, *i);
                else if (const auto* f = std::get_if<float>(&value))
                    engine::PlayerPrefs::SetFloat(key, *f);
                else
                    engine::PlayerPrefs::SetString(key, std::get<std::string>(value));
            }
        }
        engine.random().SetState(replay.random);
        engine::FrameClock& clock = engine.clock();
        clock.frameCount = replay.frame;
        clock.time = replay.time;
        clock.unscaledTime = replay.unscaledTime;
        clock.realtimeSinceStartup = replay.realtime;
        clock.fixedTime = replay.fixedTime;
        clock.fixedAccumulator = replay.fixedAccumulator;
        engine::Log::Info(engine::Format("replay: level {0} from frame {1}", replay.level, replay.frame));
    }

    // The real time the recorded frame was given, while the record has one.
    std::optional<double> ReplayFrameTime() {
        if (!_script.replay) return std::nullopt;
        auto& times = _script.replay->frameTimes;
        while (_replayRun < times.size() && _replayUsed >= times[_replayRun].second) {
            ++_replayRun;
            _replayUsed = 0;
        }
        if (_replayRun >= times.size()) return std::nullopt;
        ++_replayUsed;
        return times[_replayRun].first;
    }

    // The result screen's "watch replay": the level's record is kept now (its tail cut short), and the run
    // ends so the program can play it.
    bool WatchReplayAsked() {
        auto* request = _engine->GetSubsystem<game::ReplayRequest>();
        if (request == nullptr || !request->Take() || _recorder == nullptr) return false;
        _recorder->KeepNow();
        if (_recorder->lastWritten().empty()) {
            engine::Log::Warning("replay: nothing recorded to watch yet");
            return false;
        }
        _replayToWatch = _recorder->lastWritten();
        return true;
    }

    // A missing time or frame counts as 0, so a prefs step with neither qualifies and one with t
    // 0.5 does not. Run stops at the first step that fails this test, so a prefs step behind a
    // click is left to RunDueSteps.
    static bool IsStartPrefs(const ScriptStep& step) {
        return step.action == ScriptAction::Prefs && !step.wait && step.t.value_or(0) == 0 &&
               step.frame.value_or(0) == 0;
    }

    TraceClock Clock() const {
        if (!_engine) return {};
        const engine::FrameClock& clock = _engine->clock();
        return {clock.frameCount, clock.time, clock.realtimeSinceStartup};
    }

    void SceneEvent(engine::Scene& scene, engine::LoadSceneMode mode, const char* event) {
        // The engine's initial empty scene is no scene of the game.
        if (!engine::SceneManager::IsSceneRegistered(scene.name())) return;
        _logs.DrainInto(_trace, Clock());
        _trace.Add("scene", {{"name", scene.name()}, {"mode", engine::LoadSceneModeName(mode)}, {"event", event}},
                   Clock());
    }

    // The notch the UI keeps clear and the density it scales to (the desktop's own display density is set
    // as its window is made, unless --dpi says otherwise).
    void ApplyScreenOptions(engine::Engine& engine) {
        engine::UiSystem& ui = engine.GetOrAddSubsystem<engine::UiSystem>();
        if (const std::optional<SafeAreaInsets>& insets = _options.safeArea) {
            ui.SetSafeAreaInsets({static_cast<float>(insets->left), static_cast<float>(insets->top),
                                  static_cast<float>(insets->right), static_cast<float>(insets->bottom)});
        }
        if (_options.dpi) ui.SetDisplayDpi(*_options.dpi);
    }

    int Usage(const std::string& message) {
        std::fprintf(stderr, "%s\n", UsageError(_options.kind, message).c_str());
        return ExitUsage;
    }

    // The bot's run ends once the last level of the last mission is won (unless it loops for a soak run);
    // replaying that level for ever would only grow the trace.
    void CountForBot(const game::LevelOutcome& outcome) {
        if (!_options.bot) return;
        (outcome.completed ? _botWon : _botLost) += 1;
        constexpr int lastLevel = game::GameplayLevelHandler::kMissions * game::GameplayLevelHandler::kLevelsPerMission;
        if (outcome.completed && !outcome.defend && outcome.globalLevel >= lastLevel && !_options.botLoop) {
            _botFinished = true;
        }
    }

    void PrintBotSummary() const {
        const double gameTime = _engine ? _engine->clock().time : 0.0;
        std::fprintf(stderr, "%s: bot: %d levels won, %d lost, %.1f s of game time%s\n", ProgramName(_options.kind),
                     _botWon, _botLost, gameTime, _botFinished ? ", the last level won" : "");
    }

    // Only records the failure; the caller must return false to stop the run. The message goes
    // through the log, so the drain after Loop also puts it in the trace.
    void Fail(const std::string& message) {
        engine::Log::Error(message);
        _exit = ExitExpectation;
    }

    // Runs the steps whose moment has come. False when the run must stop (a failed expectation or wait).
    bool RunDueSteps() {
        while (_next < _script.steps.size()) {
            const ScriptStep& step = _script.steps[_next];
            TraceClock clock = Clock();
            if (step.t && clock.rt + 1e-9 < *step.t) return true;
            if (step.frame && clock.frame < *step.frame) return true;
            if (step.wait) {
                if (!_waitStart) _waitStart = clock.rt;
                if (!_waitMatched) {
                    if (clock.rt - *_waitStart > step.timeout) {
                        Fail(engine::Format("script step {0}: no event matched the wait within {1} s", step.index,
                                            step.timeout));
                        return false;
                    }
                    return true;
                }
            }
            if (!RunAction(step)) return false;
            ++_next;
            _waitStart.reset();
            _waitMatched = false;
        }
        return true;
    }

    bool RunAction(const ScriptStep& step) {
        switch (step.action) {
            case ScriptAction::None:
                return true;
            case ScriptAction::Prefs:
                ApplyPrefs(step.prefs);
                return true;
            case ScriptAction::Expect:
                return CheckExpect(step);
            case ScriptAction::ExpectPrefs:
                return CheckPrefs(step);
            case ScriptAction::Pointer: {
                engine::PointerAction action = step.pointer == "down" ? engine::PointerAction::Down
                                               : step.pointer == "up" ? engine::PointerAction::Up
                                                                      : engine::PointerAction::Move;
                engine::Input::InjectPointer(action, {step.x, step.y});
                return true;
            }
            case ScriptAction::Click:
                if (!engine::Input::InjectClickOn(step.path)) {
                    Fail(engine::Format("script step {0}: nothing to click at \"{1}\"", step.index, step.path));
                    return false;
                }
                return true;
            case ScriptAction::Key:
                engine::Input::InjectBack();
                return true;
            case ScriptAction::Background:
                SendToBackground(step.backgroundSeconds);
                return true;
            case ScriptAction::Screenshot:
                if (_hooks.screenshot) {
                    _hooks.screenshot(step.screenshot);
                    _screenshotPending = true;
                } else {
                    engine::Log::Info(engine::Format("script step {0}: no window to take \"{1}\" of; skipped",
                                                     step.index, step.screenshot));
                }
                return true;
        }
        return true;
    }

    // The app sent away, as a phone's home button does: focus and pause reach the game now, and no frame runs
    // until it comes back (ComeBack, before the next frame).
    void SendToBackground(double seconds) {
        _suspension.Update(*_engine, false, true);
        _awaySeconds = seconds;
        _logs.DrainInto(_trace, Clock());
        _trace.Add("app", {{"state", "background"}, {"seconds", seconds}, {"listenerPaused", ListenerPaused()}},
                   Clock());
    }

    // Back in front: the pause ends and the focus returns, then the first frame back measures the whole time
    // away as its real time (the frame clocks cap it; real time and the wall clock count all of it).
    void ComeBack() {
        engine::Engine& engine = *_engine;
        const double away = *_awaySeconds;
        _awaySeconds.reset();
        _suspension.Update(engine, true, false);
        _logs.DrainInto(_trace, Clock());
        _trace.Add("app", {{"state", "foreground"}, {"seconds", away}, {"listenerPaused", ListenerPaused()}}, Clock());
        engine.StepWithRealDelta(engine.settings().frameDeltaTime + away);
    }

    bool ListenerPaused() const {
        const auto* audio = _engine->GetSubsystem<engine::AudioSystem>();
        return audio != nullptr && audio->listenerPaused();
    }

    // Every event passes here: the current step's wait looks at events since the previous step, and every
    // expectation still to come counts the events so far that match it. Nothing else is kept.
    void See(const json& event) {
        if (_next < _script.steps.size() && _script.steps[_next].wait && !_waitMatched)
            _waitMatched = Trace::Matches(event, *_script.steps[_next].wait);
        for (auto it = std::lower_bound(_expectSteps.begin(), _expectSteps.end(), _next); it != _expectSteps.end();
             ++it) {
            if (!Trace::Matches(event, _script.steps[*it].expect)) continue;
            ++_seen[*it].count;
            _seen[*it].lastFrame = event["frame"].get<std::int64_t>();
        }
    }

    bool CheckExpect(const ScriptStep& step) {
        _logs.DrainInto(_trace, Clock());
        const Seen& seen = _seen[step.index];
        std::string problem;
        if (step.count) {
            if (seen.count != *step.count)
                problem = engine::Format("expected {0} matching events, found {1}", *step.count, seen.count);
        } else if (seen.count == 0) {
            problem = "expected event not found";
        } else if (step.withinFrames && Clock().frame - seen.lastFrame > *step.withinFrames) {
            problem = engine::Format("expected event within {0} frames, last seen at frame {1}", *step.withinFrames,
                                     seen.lastFrame);
        }
        if (problem.empty()) return true;
        Fail(engine::Format("script step {0}: {1}: {2}", step.index, problem, step.expect.dump()));
        return false;
    }

    bool CheckPrefs(const ScriptStep& step) {
        const std::map<std::string, engine::PreferenceValue> values = engine::PlayerPrefs::Snapshot();
        for (auto it = step.expectPrefs.begin(); it != step.expectPrefs.end(); ++it) {
            auto found = values.find(it.key());
            std::string problem;
            if (it.value().is_null()) {
                if (found != values.end()) problem = "is " + ToJson(found->second).dump() + ", expected it unset";
            } else if (found == values.end()) {
                problem = "is not set, expected " + it.value().dump();
            } else if (!Trace::Matches(ToJson(found->second), it.value())) {
                problem = "is " + ToJson(found->second).dump() + ", expected " + it.value().dump();
            }
            if (problem.empty()) continue;
            Fail(engine::Format("script step {0}: preference \"{1}\" {2}", step.index, it.key(), problem));
            return false;
        }
        return true;
    }

    std::string Loop() {
        engine::Engine& engine = *_engine;
        for (;;) {
            if (!RunDueSteps()) return "error";
            if (_botFinished) return "bot";
            if (_options.frames && engine.clock().frameCount >= *_options.frames) return "frames";
            if (_options.seconds && engine.clock().realtimeSinceStartup >= *_options.seconds) return "seconds";
            if (!_options.scriptFile.empty() && _next >= _script.steps.size() && !_options.frames &&
                !_options.seconds && !_awaySeconds && !_screenshotPending) {
                return "script";
            }
            bool goOn = true;
            const std::optional<double> replayed = _awaySeconds ? std::nullopt : ReplayFrameTime();
            if (_awaySeconds) {
                ComeBack();
            } else if (_hooks.stepFrame) {
                goOn = _hooks.stepFrame(engine, replayed);
                _screenshotPending = false;  // the frame drawn is the one saved
            } else if (replayed) {
                engine.StepWithRealDelta(*replayed);
            } else {
                engine.Step();
            }
            if (_recorder) _recorder->AfterFrame();
            _logs.DrainInto(_trace, Clock());
            if (WatchReplayAsked()) return "replay";
            if (_hooks.afterFrame) _hooks.afterFrame(engine);
            if (!goOn || engine.quitRequested()) return "quit";
        }
    }

    // Runs after a failed script step as well, so such a trace also ends with the reason and the
    // final preferences. An exception skips it.
    void Finish(const std::string& reason) {
        _trace.Add("stop", {{"reason", reason}}, Clock());
        json values = json::object();
        for (const auto& [key, value] : engine::PlayerPrefs::Snapshot()) values[key] = ToJson(value);
        _trace.Add("prefs", {{"values", values}}, Clock());
        engine::PlayerPrefs::Save();
    }

    const RunnerOptions& _options;
    const RunHooks& _hooks;
    Script _script;
    Trace _trace;
    LogToTrace _logs;
    engine::Engine* _engine = nullptr;
    ReplayRecorder* _recorder = nullptr;
    std::filesystem::path _replayToWatch;
    std::size_t _replayRun = 0;    // the frame-time run being played
    std::int64_t _replayUsed = 0;  // frames of it played
    // What the script's expectations have seen so far, by step.
    struct Seen {
        std::int64_t count = 0;
        std::int64_t lastFrame = 0;
    };
    std::vector<std::size_t> _expectSteps;  // indices of the expect steps, ascending
    std::vector<Seen> _seen;
    std::size_t _next = 0;
    bool _waitMatched = false;           // the current step's wait has matched since the previous step
    FocusSuspension _suspension;         // the "background" steps' focus and pause
    std::optional<double> _awaySeconds;  // sent to the background for this long; the next frame comes back
    bool _screenshotPending = false;     // a script screenshot waits for the next frame to be drawn
    std::optional<double> _waitStart;
    int _exit = ExitOk;
    int _botWon = 0;
    int _botLost = 0;
    bool _botFinished = false;
};

}  // namespace

int RunReplayTransfer(const RunnerOptions& options) {
    const std::filesystem::path folder =
        ReplayFolder(options.dataDir.empty() ? engine::DefaultDataFolder() : std::filesystem::path(options.dataDir));
    const std::string problem = !options.exportReplay.empty() ? ExportNewestReplay(folder, options.exportReplay)
                                                              : ImportReplay(options.importReplay, folder);
    if (problem.empty()) return ExitOk;
    std::fprintf(stderr, "%s: %s\n", ProgramName(options.kind), problem.c_str());
    return ExitUsage;
}

int RunGame(const RunnerOptions& options, const RunHooks& hooks) {
    try {
        RunnerOptions current = options;
        for (;;) {
            std::filesystem::path replay;
            int status = ExitOk;
            {
                Session session(current, hooks);
                status = session.Run();
                replay = session.replayToWatch();
            }
            if (replay.empty()) return status;
            // The replay in a run of its own (a fresh engine starts the level exactly as it began), then the
            // game again from its normal start.
            RunnerOptions watch = options;
            watch.scriptFile = replay.string();
            watch.scene.clear();
            watch.bot = watch.botLoop = false;
            watch.traceFile.clear();
            watch.frames.reset();
            watch.seconds.reset();
            {
                Session session(watch, hooks);
                if (session.Run() != ExitOk)
                    engine::Log::Warning("replay: " + replay.filename().string() + " played otherwise");
            }
            current = options;
            current.scriptFile.clear();
            current.scene.clear();
            current.traceFile.clear();
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("internal error: ") + error.what());
    } catch (...) {
        engine::Log::Error("internal error");
    }
    return ExitInternal;
}

int RunMain(int argc, char** argv, RunnerKind kind, const RunHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseRunnerOptions(args, kind);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", UsageError(kind, parsed.error).c_str());
        return ExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(RunnerUsage(kind).c_str(), stdout);
        return ExitOk;
    }
    if (parsed.options.version) {
        std::puts(VersionLine(kind).c_str());
        return ExitOk;
    }
    engine::Log::SetStderrLevel(parsed.options.logLevel);
    if (parsed.options.checkData) return RunDataCheck(parsed.options);
    if (!parsed.options.exportReplay.empty() || !parsed.options.importReplay.empty())
        return RunReplayTransfer(parsed.options);
    return RunGame(parsed.options, hooks);
}

}  // namespace runner
