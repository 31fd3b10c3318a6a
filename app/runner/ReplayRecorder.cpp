/*
 * Builds one record at a time from engine events and writes it out as a replay once the level is
 * decided. Begin() opens it when a map scene starts to build, the input handler adds steps,
 * Outcome() ends the input, and AfterFrame() logs frame times and counts down the tail. The
 * record's outcomeFrame is the shared switch: Write() needs it set, and a record still without it
 * at the next single-mode load is dropped. Write() adds the checks and hands the text to
 * StoreReplay().
 */
#include "app/runner/ReplayRecorder.h"

#include <algorithm>

#include "content/level/LevelContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/context/LevelContext.h"
#include "game/level/GameplayLevelHandler.h"

namespace runner {

namespace {

using nlohmann::json;

// One flat object, unlike the header's store with its three groups. A float widens to double
// without loss, so 0.1f is written as 0.10000000149011612.
json StoreJson(const std::map<std::string, engine::PreferenceValue>& store) {
    json values = json::object();
    for (const auto& [key, value] : store) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            values[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            values[key] = static_cast<double>(*f);
        else
            values[key] = std::get<std::string>(value);
    }
    return values;
}

}  // namespace

std::string ReplayText(const std::string& about, const std::string& scene, const ReplayHeader& header,
                       const json& steps) {
    // Both texts go through dump() so that quotes inside them are escaped; the one Write() passes
    // has the map's name in quotes.
    std::string text = "{\"about\": " + json(about).dump() + ",\n \"scene\": " + json(scene).dump() +
                       ",\n \"replay\": " + WriteReplayHeader(header).dump() + ",\n \"steps\": [";
    for (std::size_t i = 0; i < steps.size(); ++i) text += (i ? ",\n  " : "\n  ") + steps[i].dump();
    text += "\n]}\n";
    return text;
}

ReplayRecorder::ReplayRecorder(engine::Engine& engine, std::filesystem::path folder, std::string contentHash,
                               std::uint64_t seed)
    : _engine(engine), _folder(std::move(folder)), _content(std::move(contentHash)), _seed(seed) {
    _building = engine::SceneManager::sceneBuilding().SubscribeScoped(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { Begin(scene, mode); });
    _input = engine::EventSystem::Ensure().takenIn.SubscribeScoped([this](const engine::EventSystem::TakenInput& in) {
        // Input counts only between the start of a record and its outcome. What frame 101 takes in
        // is stored under frame 100.
        if (!_record || _record->outcomeFrame) return;
        // Taken in at step 1 of this frame: injected before it, once the previous frame has run.
        json step = {{"frame", _engine.clock().frameCount - 1}};
        if (in.back) {
            step["key"] = "back";
        } else {
            step["pointer"] = in.action == engine::PointerAction::Down ? "down"
                              : in.action == engine::PointerAction::Up ? "up"
                                                                       : "move";
            step["x"] = in.position.x;
            step["y"] = in.position.y;
        }
        _record->steps.push_back(std::move(step));
    });
    _outcome = game::GameplayLevelHandler::OutcomeDecided().SubscribeScoped(
        [this](const game::LevelOutcome& outcome) { Outcome(outcome); });
}

ReplayRecorder::~ReplayRecorder() {
    // A level already decided but still in its tail is kept, with the tail cut short.
    if (_record && _record->outcomeFrame) Write();
}

void ReplayRecorder::Begin(engine::Scene& scene, engine::LoadSceneMode mode) {
    // Other load modes leave the record alone, so a map can bring in further scenes while it is
    // being recorded.
    if (mode != engine::LoadSceneMode::Single) return;
    // A level left before its end leaves nothing; one whose tail is cut short by the next scene is kept.
    if (_record && _record->outcomeFrame) Write();
    _record.reset();
    const auto& maps = content::kMapSceneNames;
    if (std::find(maps.begin(), maps.end(), scene.name()) == maps.end()) return;
    Record record;
    const engine::FrameClock& clock = _engine.clock();
    record.mapScene = scene.name();
    record.header.content = _content;
    record.header.seed = _seed;
    record.header.frame = clock.frameCount;
    record.header.time = clock.time;
    record.header.unscaledTime = clock.unscaledTime;
    record.header.realtime = clock.realtimeSinceStartup;
    record.header.fixedTime = clock.fixedTime;
    record.header.fixedAccumulator = clock.fixedAccumulator;
    record.header.random = _engine.random().State();
    record.header.store = engine::PlayerPrefs::Snapshot();
    _record = std::move(record);
}

void ReplayRecorder::Outcome(const game::LevelOutcome& outcome) {
    // The first outcome stands; a later one for the same record is ignored.
    if (!_record || _record->outcomeFrame) return;
    _record->outcomeFrame = _engine.clock().frameCount;
    _record->header.level = outcome.globalLevel;
    _record->header.result = outcome.completed ? "complete" : "fail";
    _record->outcome = {{"type", "outcome"},
                        {"result", _record->header.result},
                        {"reason", outcome.reason},
                        {"level", outcome.globalLevel},
                        {"enemyShots", outcome.enemyShotsFired}};
}

void ReplayRecorder::AddFrameTime(double seconds) {
    auto& times = _record->header.frameTimes;
    // Compared exactly, so no frame's time is rounded into its neighbour's: 0.5, 0.5, 0.25 becomes
    // (0.5, 2), (0.25, 1).
    if (!times.empty() && times.back().first == seconds)
        ++times.back().second;
    else
        times.emplace_back(seconds, 1);
}

void ReplayRecorder::AfterFrame() {
    if (!_record) return;
    const engine::FrameClock& clock = _engine.clock();
    // The frame the record began in gets no entry: begun in frame 500, the first time stored is
    // that of 501.
    if (clock.frameCount <= _record->header.frame) return;
    AddFrameTime(clock.realDeltaTime);
    if (!_record->outcomeFrame) return;
    // Taken here rather than in Outcome(), so preferences written later in the same frame are
    // included.
    if (clock.frameCount == *_record->outcomeFrame)
        _record->storeAtOutcome = StoreJson(engine::PlayerPrefs::Snapshot());
    _record->tailLeft -= clock.realDeltaTime;
    if (_record->tailLeft <= 0.0) {
        Write();
        _record.reset();
    }
}

void ReplayRecorder::KeepNow() {
    if (!_record || !_record->outcomeFrame) return;
    Write();
    // Without the reset, AfterFrame() or the destructor would store the same level a second time.
    _record.reset();
}

void ReplayRecorder::Write() {
    Record& record = *_record;
    json steps = record.steps;
    // What the level came to, checked as the replay plays: a replay that plays otherwise fails, it never
    // shows a different level as this one.
    steps.push_back({{"frame", *record.outcomeFrame}, {"expect", record.outcome}, {"count", 1}});
    // Empty when the record is written before its outcome frame has passed through AfterFrame(),
    // for example by KeepNow(); the replay then has no store check.
    if (!record.storeAtOutcome.empty())
        steps.push_back({{"frame", *record.outcomeFrame}, {"expectPrefs", record.storeAtOutcome}});
    // The closing step holds nothing but the last recorded frame: begun at 500 with runs of 200
    // and 100 frames, it is 800.
    std::int64_t frames = 0;
    for (const auto& run : record.header.frameTimes) frames += run.second;
    steps.push_back({{"frame", record.header.frame + frames}});
    const std::string about = engine::Format("Replay of level {0} ({1}), recorded on map \"{2}\"", record.header.level,
                                             record.header.result, record.mapScene);
    std::string problem;
    std::filesystem::path written =
        StoreReplay(_folder, ReplayText(about, record.mapScene, record.header, steps), problem);
    // A failed write only warns, and lastWritten() keeps its earlier value.
    if (written.empty()) {
        engine::Log::Warning("replay: not kept: " + problem);
        return;
    }
    _lastWritten = written;
    engine::Log::Info("replay: level " + std::to_string(record.header.level) + " kept as " +
                      written.filename().string());
}

}  // namespace runner
