/*
 * Puts a component's face on an animator state machine: it turns names into ids, forwards calls to
 * the machine and turns refused calls into log lines that name the object. Parameter calls by name
 * and by id end in the same machine call, and their result goes through Report, which warns once
 * per id. Layer calls pass CheckLayer before they index into the controller. Enabling registers
 * the animator with the animation subsystem, which then drives Advance; disabling takes it out
 * again.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "engine/animation/AnimationSubsystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Names seen by StringToHash, so warnings about id-based calls can still name the parameter.
std::unordered_map<int, std::string>& HashNames() {
    // One table for the whole process, made on first use and shared by all animators. It only
    // grows, by one entry per distinct id.
    static std::unordered_map<int, std::string> names;
    return names;
}

// Gives the quoted name if StringToHash has seen it, otherwise the number, as in '#42'. Names used
// only through the string overloads are not in the table.
std::string NameOf(int id) {
    auto it = HashNames().find(id);
    return it != HashNames().end() ? "'" + it->second + "'" : "#" + std::to_string(id);
}

}  // namespace

Animator::Animator() : Behaviour(FrameHooks::None) {}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : Behaviour(FrameHooks::None), _machine(std::move(controller)) {}

int Animator::StringToHash(std::string_view name) {
    const int id = AnimatorNameHash(name);
    // Keeps the first name stored for an id; a later name with the same hash does not replace it.
    HashNames().try_emplace(id, name);
    return id;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _machine = AnimatorStateMachine(std::move(controller));
    // The remembered warnings concern the old controller, so they are forgotten and the new one
    // can be reported afresh.
    _warned.clear();
    _warnedLayers.clear();
}

void Animator::SetSpeed(float speed) {
    // The finite test is needed besides the range test: a NaN compares false with 0 and would pass
    // as a speed.
    if (!std::isfinite(speed) || speed < 0.0f) {
        Log::Error("Animator on '" + gameObject().name + "': speed " + std::to_string(speed) +
                   " refused (must be a number of 0 or more)");
        return;
    }
    _speed = speed;
}

// Logs a failed parameter call. An empty name means the caller used an id, and the label then
// comes from NameOf. It is const so that the getters can use it, which is why the lists of past
// warnings are mutable.
void Animator::Report(AnimatorParameterResult result, int id, std::string_view name, std::string_view asked) const {
    if (result == AnimatorParameterResult::Ok) return;
    if (std::find(_warned.begin(), _warned.end(), id) != _warned.end()) return;
    // Recorded by id alone, so after one warning a different kind of misuse of the same parameter
    // stays silent too, until SetController clears the list.
    _warned.push_back(id);
    const std::string label = name.empty() ? NameOf(id) : "'" + std::string(name) + "'";
    const AnimatorController& controller = _machine.Controller();
    if (result == AnimatorParameterResult::Unknown) {
        Log::Warning("Animator on '" + gameObject().name + "': controller '" + controller.Name() +
                     "' has no parameter " + label);
        return;
    }
    // The call failed on its type, so the declared type is looked up to tell the caller what the
    // parameter really is.
    const int index = controller.FindParameter(id);
    const std::string_view actual =
        index >= 0 ? AnimatorParameterTypeName(controller.Parameters()[index].type) : std::string_view("?");
    Log::Warning("Animator on '" + gameObject().name + "': parameter " + label + " is a " + std::string(actual) +
                 ", not a " + std::string(asked));
}

void Animator::SetBool(std::string_view name, bool value) {
    const int id = AnimatorNameHash(name);
    Report(_machine.SetBool(id, value), id, name, "bool");
}
void Animator::SetBool(int id, bool value) {
    Report(_machine.SetBool(id, value), id, {}, "bool");
}

bool Animator::GetBool(std::string_view name) const {
    const int id = AnimatorNameHash(name);
    // Starts at a defined value, so a refused read has something to return; the float and int
    // getters do the same with 0.
    bool value = false;
    Report(_machine.GetBool(id, value), id, name, "bool");
    return value;
}
bool Animator::GetBool(int id) const {
    bool value = false;
    Report(_machine.GetBool(id, value), id, {}, "bool");
    return value;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Checked before the machine is touched, so the old value stays. Unlike the warnings in
    // Report, this error is logged on every refused call.
    if (!std::isfinite(value)) {
        Log::Error("Animator on '" + gameObject().name + "': float parameter '" + std::string(name) +
                   "' refused a value that is not finite");
        return;
    }
    const int id = AnimatorNameHash(name);
    Report(_machine.SetFloat(id, value), id, name, "float");
}
void Animator::SetFloat(int id, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Animator on '" + gameObject().name + "': float parameter " + NameOf(id) +
                   " refused a value that is not finite");
        return;
    }
    Report(_machine.SetFloat(id, value), id, {}, "float");
}

float Animator::GetFloat(std::string_view name) const {
    const int id = AnimatorNameHash(name);
    float value = 0.0f;
    Report(_machine.GetFloat(id, value), id, name, "float");
    return value;
}
float Animator::GetFloat(int id) const {
    float value = 0.0f;
    Report(_machine.GetFloat(id, value), id, {}, "float");
    return value;
}

void Animator::SetInteger(std::string_view name, int value) {
    const int id = AnimatorNameHash(name);
    Report(_machine.SetInt(id, value), id, name, "int");
}
void Animator::SetInteger(int id, int value) {
    Report(_machine.SetInt(id, value), id, {}, "int");
}

int Animator::GetInteger(std::string_view name) const {
    const int id = AnimatorNameHash(name);
    int value = 0;
    Report(_machine.GetInt(id, value), id, name, "int");
    return value;
}
int Animator::GetInteger(int id) const {
    int value = 0;
    Report(_machine.GetInt(id, value), id, {}, "int");
    return value;
}

void Animator::SetTrigger(std::string_view name) {
    // Setting and resetting share one machine call that differs only in the flag, so both report
    // misuse the same way.
    const int id = AnimatorNameHash(name);
    Report(_machine.SetTrigger(id, true), id, name, "trigger");
}
void Animator::SetTrigger(int id) {
    Report(_machine.SetTrigger(id, true), id, {}, "trigger");
}

void Animator::ResetTrigger(std::string_view name) {
    const int id = AnimatorNameHash(name);
    Report(_machine.SetTrigger(id, false), id, name, "trigger");
}
void Animator::ResetTrigger(int id) {
    Report(_machine.SetTrigger(id, false), id, {}, "trigger");
}

bool Animator::HasParameter(std::string_view name) const {
    return _machine.Controller().FindParameter(AnimatorNameHash(name)) >= 0;
}

// Guards the layer index for its callers: valid indices run from 0 to LayerCount() - 1, and a bad
// one is warned about once per index. Callers return an empty or zero result, or do nothing, when
// it gives false.
bool Animator::CheckLayer(int layer) const {
    if (layer >= 0 && layer < _machine.LayerCount()) return true;
    if (std::find(_warnedLayers.begin(), _warnedLayers.end(), layer) == _warnedLayers.end()) {
        _warnedLayers.push_back(layer);
        Log::Warning("Animator on '" + gameObject().name + "': controller '" + _machine.Controller().Name() +
                     "' has no layer " + std::to_string(layer) + " (it has " + std::to_string(_machine.LayerCount()) +
                     ")");
    }
    return false;
}

std::string_view Animator::GetLayerName(int layer) const {
    if (!CheckLayer(layer)) return {};
    // The view points into the controller's own string, so it must not be kept after that
    // controller is released.
    return _machine.Controller().Layers()[layer].name;
}

float Animator::GetLayerWeight(int layer) const {
    if (!CheckLayer(layer)) return 0.0f;
    return _machine.LayerWeight(layer);
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!CheckLayer(layer)) return;
    // The layer is checked first, so a bad layer gives the layer warning and not this one. This
    // one repeats on every refused call.
    if (!std::isfinite(weight)) {
        Log::Warning("Animator on '" + gameObject().name + "': layer " + std::to_string(layer) +
                     " weight refused (not a finite number)");
        return;
    }
    _machine.SetLayerWeight(layer, weight);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    return _machine.CurrentState(layer);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!CheckLayer(layer)) return {};
    return _machine.NextState(layer);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!CheckLayer(layer)) return;
    // The state is looked up by the hash of its name within this layer only. The warning may index
    // Layers() because CheckLayer has already accepted the index.
    if (!_machine.Play(layer, AnimatorNameHash(stateName), normalizedTime)) {
        Log::Warning("Animator on '" + gameObject().name + "': layer '" + _machine.Controller().Layers()[layer].name +
                     "' has no state '" + std::string(stateName) + "'");
    }
}

void Animator::Advance(float deltaTime) {
    // Speed scales the time and not the state: a 0.02 s frame at speed 0.5 moves the machine on by
    // 0.01 s, and speed 0 still calls it with a delta of 0.
    _machine.Advance(deltaTime * _speed);
}

void Animator::OnEnable() {
    // The first enable does not reset, so parameters and states set before it are kept. Later
    // enables do reset, unless keepStateOnDisable is set.
    if (_enabledBefore && !keepStateOnDisable) _machine.Reset();
    _enabledBefore = true;
    AnimationSubsystem::Of(Engine::Current()).Register(*this);
}

void Animator::OnDisable() {
    // Uses the lookups that may return null: disabling can happen with no current engine, and it
    // must not add a subsystem just to leave it.
    if (Engine* engine = Engine::TryCurrent()) {
        if (AnimationSubsystem* subsystem = engine->GetSubsystem<AnimationSubsystem>()) subsystem->Unregister(*this);
    }
}

}  // namespace engine
