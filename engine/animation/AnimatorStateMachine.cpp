/*
 * Plays a controller: it holds the current parameter values and, for each layer, the playing state
 * and at most one cross-fade target. Setters write the values and Advance reads them; it moves
 * state times first, then either carries on a running fade or tries the transitions. The layers
 * share one set of values and run in order, so a trigger used up by one layer is no longer set for
 * those after it. Reset sizes values and layers to match the controller, whose indices then fit
 * both.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A looping time of 2.25 gives 0.25 and exactly 1 gives 0, the start of the next pass; a
// non-looping 1.4 gives 1, so the last pose is held.
float AnimatorStateInfo::PoseTime() const {
    if (!IsValid()) return 0.0f;
    if (!loop) return std::clamp(normalizedTime, 0.0f, 1.0f);
    const float fraction = normalizedTime - std::floor(normalizedTime);
    return std::clamp(fraction, 0.0f, 1.0f);
}

namespace {

// Normalized time after a step: never below 0, and back to 0 should a huge speed parameter overflow it.
float Moved(float time, float delta) {
    const float moved = time + delta;
    return std::isfinite(moved) && moved > 0.0f ? moved : 0.0f;
}

}  // namespace

// A null controller is replaced by the fallback, so the other methods use _controller without a
// test. Reset has to come after that, as it reads the defaults from it.
AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller)
    : _controller(controller ? std::move(controller) : AnimatorController::Fallback()) {
    Reset();
}

void AnimatorStateMachine::Reset() {
    const std::vector<AnimatorParameter>& params = _controller->Parameters();
    _values.assign(params.size(), Value{});
    for (std::size_t i = 0; i < params.size(); ++i) {
        _values[i].f = params[i].defaultFloat;
        _values[i].i = params[i].defaultInt;
        _values[i].b = params[i].defaultBool;
    }
    const std::vector<AnimatorLayer>& layers = _controller->Layers();
    _layers.assign(layers.size(), LayerRun{});
    for (std::size_t i = 0; i < layers.size(); ++i) {
        _layers[i].weight = layers[i].weight;
        _layers[i].state = layers[i].defaultState;
    }
}

// Normalized time per second: speed 2 over a duration of 4 s gives 0.5, and a speed parameter of 3
// makes it 1.5. The division relies on durations above 0.
float AnimatorStateMachine::StateRate(const AnimatorState& state) const {
    float speed = state.speed;
    if (state.speedParameter >= 0) speed *= _values[state.speedParameter].f;
    return speed / state.duration;
}

bool AnimatorStateMachine::ConditionsHold(const AnimatorTransition& transition) const {
    const std::vector<AnimatorParameter>& params = _controller->Parameters();
    for (const AnimatorCondition& c : transition.conditions) {
        const Value& v = _values[c.parameter];
        const bool isInt = params[c.parameter].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Changes nothing unless it returns true; by then the triggers are used up and the layer has
// switched or begun a fade.
bool AnimatorStateMachine::TryTransition(LayerRun& run, const AnimatorTransition& transition) {
    // Without this, an any-state transition whose bool stays true would keep restarting its own
    // state.
    if (transition.from < 0 && transition.to == run.state && !transition.canTransitionToSelf) return false;
    // The time counts whole passes and is not wrapped, so a looping state at 2.1 is already past
    // an exit time of 0.9.
    if (transition.hasExitTime && run.time < transition.exitTime) return false;
    if (!ConditionsHold(transition)) return false;
    const std::vector<AnimatorParameter>& params = _controller->Parameters();
    // Triggers are cleared only once the exit time and all conditions agree; one that comes too
    // early stays set and can still fire later.
    for (const AnimatorCondition& c : transition.conditions) {
        if (params[c.parameter].type == AnimatorParameterType::Trigger) _values[c.parameter].b = false;
    }
    if (transition.duration <= 0.0f) {
        run.state = transition.to;
        run.time = transition.offset;
        run.next = -1;
    } else {
        // The old state stays current during the fade; a next of 0 or more is what marks a fade as
        // running.
        run.next = transition.to;
        run.nextTime = transition.offset;
        run.fadeElapsed = 0.0f;
        run.fadeDuration = transition.duration;
    }
    return true;
}

void AnimatorStateMachine::Advance(float deltaTime) {
    // The negated test also catches NaN. The step then counts as 0 s, but transitions are still
    // tried.
    if (!(deltaTime >= 0.0f) || !std::isfinite(deltaTime)) deltaTime = 0.0f;
    const std::vector<AnimatorLayer>& layers = _controller->Layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        LayerRun& run = _layers[l];
        run.time = Moved(run.time, deltaTime * StateRate(layer.states[run.state]));
        if (run.next >= 0) {
            run.nextTime = Moved(run.nextTime, deltaTime * StateRate(layer.states[run.next]));
            run.fadeElapsed += deltaTime;
            // With a fade of 0.1 s and steps of 0.04 s, the third step reaches 0.12 and ends it.
            // The new state keeps the time it gathered while fading, so its pose does not jump.
            if (run.fadeElapsed >= run.fadeDuration) {
                run.state = run.next;
                run.time = run.nextTime;
                run.next = -1;
            }
            // No transition is tried while a fade runs, nor in the step that ends it; triggers set
            // meanwhile wait.
            continue;
        }
        bool taken = false;
        for (int index : layer.anyStateTransitions) {
            if ((taken = TryTransition(run, layer.transitions[index]))) break;
        }
        if (taken) continue;
        for (int index : layer.transitionsFromState[run.state]) {
            if (TryTransition(run, layer.transitions[index])) break;
        }
    }
}

// Takes two accepted types so that a bool lookup can also allow triggers; callers wanting one type
// pass it twice. An index of 0 or more comes only with Ok.
int AnimatorStateMachine::Find(int nameHash, AnimatorParameterType a, AnimatorParameterType b,
                               AnimatorParameterResult& result) const {
    const int index = _controller->FindParameter(nameHash);
    if (index < 0) {
        result = AnimatorParameterResult::Unknown;
        return -1;
    }
    const AnimatorParameterType type = _controller->Parameters()[index].type;
    if (type != a && type != b) {
        result = AnimatorParameterResult::WrongType;
        return -1;
    }
    result = AnimatorParameterResult::Ok;
    return index;
}

AnimatorParameterResult AnimatorStateMachine::SetFloat(int nameHash, float value) {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Float, AnimatorParameterType::Float, result);
    if (index >= 0) _values[index].f = value;
    return result;
}

AnimatorParameterResult AnimatorStateMachine::SetInt(int nameHash, int value) {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Int, AnimatorParameterType::Int, result);
    if (index >= 0) _values[index].i = value;
    return result;
}

AnimatorParameterResult AnimatorStateMachine::SetBool(int nameHash, bool value) {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, result);
    if (index >= 0) _values[index].b = value;
    return result;
}

// Passing false withdraws a trigger that no transition has used yet.
AnimatorParameterResult AnimatorStateMachine::SetTrigger(int nameHash, bool set) {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, result);
    if (index >= 0) _values[index].b = set;
    return result;
}

AnimatorParameterResult AnimatorStateMachine::GetFloat(int nameHash, float& value) const {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Float, AnimatorParameterType::Float, result);
    value = index >= 0 ? _values[index].f : 0.0f;
    return result;
}

AnimatorParameterResult AnimatorStateMachine::GetInt(int nameHash, int& value) const {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Int, AnimatorParameterType::Int, result);
    value = index >= 0 ? _values[index].i : 0;
    return result;
}

AnimatorParameterResult AnimatorStateMachine::GetBool(int nameHash, bool& value) const {
    AnimatorParameterResult result;
    const int index = Find(nameHash, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, result);
    value = index >= 0 && _values[index].b;
    return result;
}

float AnimatorStateMachine::LayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0.0f;
    return _layers[layer].weight;
}

void AnimatorStateMachine::SetLayerWeight(int layer, float weight) {
    // Non-finite weights are refused before the clamp, because std::clamp would let NaN through.
    if (layer < 0 || layer >= LayerCount() || !std::isfinite(weight)) return;
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// The layer must already be checked by the caller. A negative state, such as next without a fade,
// gives a default info.
AnimatorStateInfo AnimatorStateMachine::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (state < 0) return info;
    const AnimatorState& s = _controller->Layers()[layer].states[state];
    info.name = s.name;
    info.nameHash = s.nameHash;
    info.stateIndex = state;
    info.normalizedTime = time;
    info.duration = s.duration;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo AnimatorStateMachine::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, _layers[layer].state, _layers[layer].time);
}

AnimatorStateInfo AnimatorStateMachine::NextState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, _layers[layer].next, _layers[layer].nextTime);
}

bool AnimatorStateMachine::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[layer].next >= 0;
}

float AnimatorStateMachine::TransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0.0f;
    const LayerRun& run = _layers[layer];
    // The divisor is above 0, because next is pointed at a state only in the fade branch of
    // TryTransition. 0.05 s of a 0.2 s fade gives 0.25.
    return std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
}

// Cuts off a running fade but leaves parameters and pending triggers as they are. A bad layer
// index ends at the first test, since FindState returns -1 for it.
bool AnimatorStateMachine::Play(int layer, int stateNameHash, float normalizedTime) {
    const int state = _controller->FindState(layer, stateNameHash);
    if (state < 0) return false;
    LayerRun& run = _layers[layer];
    run.state = state;
    // Times above 1 are kept, so 2.5 starts a looping state halfway through its third pass.
    run.time = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    run.next = -1;
    return true;
}

}  // namespace engine
