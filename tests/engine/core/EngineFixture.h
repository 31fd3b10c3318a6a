#pragma once
// Test fixture pieces for anything built on the engine core (reusable by every module's tests):
//  - EngineFixture: a fresh Engine per test with the headless clock (1/60 s frames), stderr quiet, a
//    LogCapture, and helpers to step frames and make objects.
//  - HookLog + RecordingBehaviour: a behaviour that writes "label.Hook" for every lifecycle hook it gets,
//    with an optional callback to act inside a hook.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"

namespace engine::test {

// The hooks seen so far, in order, as "label.Hook".
class HookLog {
public:
    void Add(std::string entry) { _entries.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return _entries; }
    // All entries joined with single spaces (readable in failure messages).
    std::string Joined() const {
        std::string out;
        for (const std::string& e : _entries) out += (out.empty() ? "" : " ") + e;
        return out;
    }
    // Returns Joined() and forgets everything.
    std::string Take() {
        std::string out = Joined();
        _entries.clear();
        return out;
    }
    void Clear() { _entries.clear(); }
    std::size_t Count(std::string_view entry) const {
        std::size_t n = 0;
        for (const std::string& e : _entries) n += (e == entry) ? 1 : 0;
        return n;
    }

private:
    std::vector<std::string> _entries;
};

class RecordingBehaviour : public Behaviour {
public:
    // Called inside each hook after it is logged, with the hook's name ("Awake", "Update", ...).
    std::function<void(RecordingBehaviour& self, std::string_view hook)> onHook;

    RecordingBehaviour(HookLog& log, std::string label, FrameHooks hooks = FrameHooks::All)
        : Behaviour(hooks), _log(&log), _label(std::move(label)) {}

    const std::string& label() const { return _label; }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(std::string_view hook) {
        _log->Add(_label + "." + std::string(hook));
        if (onHook) onHook(*this, hook);
    }
    HookLog* _log;  // the fixture outlives every Engine it creates
    std::string _label;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Log::SetStderrEnabled(false);
        _engine = std::make_unique<Engine>(EngineSettings{});
    }
    ~EngineFixture() override {
        _engine.reset();
        Log::SetStderrEnabled(true);
    }

    Engine& engine() { return *_engine; }
    // Replaces the Engine by a fresh one with other settings.
    void ResetEngine(const EngineSettings& settings) {
        _engine.reset();
        _engine = std::make_unique<Engine>(settings);
    }
    void StepFrames(int frames) { _engine->Step(frames); }

    GameObject& MakeObject(std::string name, bool active = true, Transform* parent = nullptr) {
        GameObjectDef def;
        def.name = std::move(name);
        def.active = active;
        def.parent = parent;
        return GameObject::Create(def);
    }
    // An object with one RecordingBehaviour labelled like the object.
    RecordingBehaviour& MakeRecorder(std::string name, bool active = true, Transform* parent = nullptr,
                                     FrameHooks hooks = FrameHooks::All) {
        GameObject& object = MakeObject(name, active, parent);
        return object.AddComponent<RecordingBehaviour>(hookLog, name, hooks);
    }

    HookLog hookLog;
    LogCapture logCapture;

private:
    std::unique_ptr<Engine> _engine;
};

}  // namespace engine::test
