#pragma once
// The playing side of an animation controller: one set of parameter values and, per layer, the playing
// state, its normalized time and any cross-fade in progress. Owned by value by an Animator; it holds the
// controller by shared pointer. Pure logic with no engine dependency, advanced by the caller with a time
// step that already includes every speed factor except the per-state ones.
//
// Each Advance, per layer: time moves on; then, unless a cross-fade runs, the any-state transitions and
// then the playing state's transitions are tried in their authored order, and the first whose exit time
// has been reached and whose conditions all hold is taken. Taking it consumes (clears) the triggers its
// conditions test. At most one transition per layer per step. A cross-fade of `duration` seconds plays
// both states; no transition is tried until it ends. Triggers nothing consumes stay set.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

// A snapshot of one playing state. The name stays valid as long as the controller lives.
struct AnimatorStateInfo {
    std::string_view name;
    int nameHash = 0;
    int stateIndex = -1;          // index in the layer; -1 for "no state" (next state outside a cross-fade)
    float normalizedTime = 0.0f;  // passes so far: 0.5 is half-way through the first, 2.25 a quarter into the third
    float duration = 0.0f;        // seconds of one pass at speed 1
    bool loop = false;

    bool IsValid() const { return stateIndex >= 0; }
    bool IsName(std::string_view stateName) const { return IsValid() && name == stateName; }
    // Where to sample the pose, 0..1: the fraction of the current pass when looping, else clamped.
    float PoseTime() const;
};

enum class AnimatorParameterResult { Ok, Unknown, WrongType };

class AnimatorStateMachine {
public:
    // A null controller is replaced by the fallback controller.
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller = nullptr);

    const AnimatorController& Controller() const { return *_controller; }
    const std::shared_ptr<const AnimatorController>& ControllerPtr() const { return _controller; }

    // Parameters and states back to the controller's defaults, time 0, no cross-fades.
    void Reset();
    // Moves every layer on by deltaTime seconds (>= 0; already scaled by the animator's speed).
    void Advance(float deltaTime);

    // Parameters by name hash. Triggers read and write as bools; SetFloat accepts only floats, SetInt ints.
    AnimatorParameterResult SetFloat(int nameHash, float value);
    AnimatorParameterResult SetInt(int nameHash, int value);
    AnimatorParameterResult SetBool(int nameHash, bool value);   // bools and triggers
    AnimatorParameterResult SetTrigger(int nameHash, bool set);  // triggers only
    AnimatorParameterResult GetFloat(int nameHash, float& value) const;
    AnimatorParameterResult GetInt(int nameHash, int& value) const;
    AnimatorParameterResult GetBool(int nameHash, bool& value) const;  // bools and triggers

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    // Weight 0..1 per layer; out-of-range indices read 0 and are ignored on write (caller reports).
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo CurrentState(int layer) const;
    AnimatorStateInfo NextState(int layer) const;  // invalid unless a cross-fade runs
    bool IsInTransition(int layer) const;
    // Fraction 0..1 of the running cross-fade; 0 without one.
    float TransitionProgress(int layer) const;

    // Jumps to a state at once, cancelling a cross-fade. False when the layer or state is unknown.
    bool Play(int layer, int stateNameHash, float normalizedTime);

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        float weight = 1.0f;
        int state = 0;
        float time = 0.0f;  // normalized
        int next = -1;
        float nextTime = 0.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };

    AnimatorStateInfo Info(int layer, int state, float time) const;
    float StateRate(const AnimatorState& state) const;  // normalized units per second at animator speed 1
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool TryTransition(LayerRun& run, const AnimatorTransition& transition);
    int Find(int nameHash, AnimatorParameterType a, AnimatorParameterType b, AnimatorParameterResult& result) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Value> _values;
    std::vector<LayerRun> _layers;
};

}  // namespace engine
