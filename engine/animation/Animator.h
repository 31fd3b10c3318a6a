#pragma once
// Animator: the animation controller component of a character or a prop. It plays one shared
// AnimatorController: game code sets its named parameters (bools, floats, ints, triggers), its layer
// weights and its playback speed; the animation subsystem advances it in frame step 7 on game time (or
// real time, see updateMode); the desktop renderer poses the model from the playing state of each layer
// (name and normalized time) and the parameters; tests read the same.
//
// Parameters exist only as the controller declares them. Using a name the controller lacks, or with the
// wrong type, does nothing and logs a warning once per name for this animator. Triggers stay set until a
// transition consumes them or ResetTrigger clears them. Without a controller the animator plays the
// fallback controller (one state "Default") and every parameter name is unknown.
//
// Disabling the animator freezes it; when it is enabled again it restarts from the controller's default
// states and parameter values unless keepStateOnDisable is set.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // game time: slows with the time scale, stops at 0
    UnscaledTime,  // real time: keeps its pace in slow motion and while paused
};

class Animator : public Behaviour {
public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // The id of a parameter, state or layer name; resolve once, pass the id in hot paths.
    static int StringToHash(std::string_view name);

    // ---- controller ----
    const std::shared_ptr<const AnimatorController>& controller() const { return _machine.ControllerPtr(); }
    // Plays another controller from its defaults; null plays the fallback controller.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // False while the fallback controller plays (none set, or the set one failed to load).
    bool hasController() const { return !_machine.Controller().IsFallback(); }

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable = false;

    // Playback speed multiplier, >= 0 (0 freezes time; transitions on conditions still fire). Negative or
    // not finite values are refused with a logged error.
    float speed() const { return _speed; }
    void SetSpeed(float speed);

    // ---- parameters (by name or by StringToHash id) ----
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;  // also reads triggers
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);  // not finite values are refused with an error
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    // True when the controller declares the name (any type); never logs.
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return _machine.Controller().Parameters(); }

    // ---- layers ----
    int layerCount() const { return _machine.LayerCount(); }
    // -1 when absent (no log: a lookup).
    int GetLayerIndex(std::string_view name) const { return _machine.Controller().FindLayer(name); }
    std::string_view GetLayerName(int layer) const;
    // 0..1; an unknown layer reads 0 and logs a warning once.
    float GetLayerWeight(int layer) const;
    // Clamped into 0..1; an unknown layer or a value that is not finite logs a warning and is ignored.
    void SetLayerWeight(int layer, float weight);

    // ---- playing state, per layer ----
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // invalid outside a cross-fade
    bool IsInTransition(int layer) const { return _machine.IsInTransition(layer); }
    float GetTransitionProgress(int layer) const { return _machine.TransitionProgress(layer); }
    // Jumps to a state of a layer at once (normalizedTime >= 0). An unknown state or layer logs a warning.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    // Back to the controller's default states and parameter values.
    void Rebind() { _machine.Reset(); }

    // Moves the animator on by one frame of its clock: deltaTime seconds × speed. Called by the
    // animation subsystem for enabled animators; tools and tests may call it directly.
    void Advance(float deltaTime);
    const AnimatorStateMachine& stateMachine() const { return _machine; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Report(AnimatorParameterResult result, int id, std::string_view name, std::string_view asked) const;
    bool CheckLayer(int layer) const;

    AnimatorStateMachine _machine;
    float _speed = 1.0f;
    bool _enabledBefore = false;
    mutable std::vector<int> _warned;        // parameter ids already warned about
    mutable std::vector<int> _warnedLayers;  // layer indices already warned about
};

}  // namespace engine
