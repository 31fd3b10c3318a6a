#pragma once
// An animation controller asset: the parameters an animator offers and, per layer, a small graph of
// states and the transitions between them. Built once (from JSON or from a description in code),
// validated as a whole and then immutable; every Animator playing it shares it by shared pointer and
// keeps its own parameter values and playing states.
//
// A controller that fails validation is never half-built: the loader reports one error naming the source
// and the offending field and hands out the fallback controller instead (one layer "Base" with one
// looping state "Default", no parameters), so an animator always has a state to report. Problems go
// through AssetProblems like those of every data asset: logged as "file: field: message" unless a
// collector (the data check) gathers them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "float", "int", "bool", "trigger": the words used in the JSON format and in log lines.
std::string_view AnimatorParameterTypeName(AnimatorParameterType type);

// How a condition compares its parameter. If / IfNot test a bool or a trigger (IfNot: bools only);
// Greater / Less compare a float or an int with the threshold; Equals / NotEqual compare an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// "if", "ifNot", "greater", "less", "equals", "notEqual".
std::string_view AnimatorConditionModeName(AnimatorConditionMode mode);

// Stable 32-bit id of a parameter, state or layer name (FNV-1a). Resolve names once, then use ids.
int AnimatorNameHash(std::string_view name);

// The name that stands for "from any state" in a transition's `from` field.
inline constexpr std::string_view kAnimatorAnyState = "Any State";

// Reports a controller problem the way data assets report theirs (AssetProblems). Used by the loaders.
void ReportAnimatorControllerProblem(LogLevel level, std::string_view source, std::string field, std::string message);

// ---- Descriptions: plain data with names, filled by the JSON reader or by code -------------------

struct AnimatorParameterDesc {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.0f;  // bool/trigger: non-zero is set; int: must be whole
};

struct AnimatorConditionDesc {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;  // unused by If / IfNot; must be whole for int parameters
};

struct AnimatorTransitionDesc {
    std::string from;  // a state of the layer, or kAnimatorAnyState
    std::string to;
    std::vector<AnimatorConditionDesc> conditions;  // all must hold
    std::optional<float> exitTime;                  // normalized time of `from` (>= 0) that opens the transition
    float duration = 0.0f;                          // cross-fade in seconds of animator time; 0 switches at once
    float offset = 0.0f;                            // normalized time the destination starts at, 0..1
    bool canTransitionToSelf = false;               // any-state transitions only: may restart the playing state
};

struct AnimatorStateDesc {
    std::string name;
    float duration = 1.0f;       // seconds of one pass at speed 1, > 0
    bool loop = true;            // a non-looping state holds its last pose once its pass is over
    float speed = 1.0f;          // multiplier of the animator's speed, >= 0
    std::string speedParameter;  // optional float parameter multiplying the speed
};

struct AnimatorLayerDesc {
    std::string name;
    float weight = 1.0f;       // starting weight 0..1
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;  // evaluated in this order (any-state ones first)
};

struct AnimatorControllerDesc {
    std::string name;
    std::vector<AnimatorParameterDesc> parameters;
    std::vector<AnimatorLayerDesc> layers;
};

// ---- The validated controller ---------------------------------------------------------------------

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into Parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // state index, -1 for any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    float offset = 0.0f;
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    float duration = 1.0f;
    bool loop = true;
    float speed = 1.0f;
    int speedParameter = -1;  // index into Parameters(), -1 for none
};

struct AnimatorLayer {
    std::string name;
    int nameHash = 0;
    float weight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;                // indices into transitions, in order
    std::vector<std::vector<int>> transitionsFromState;  // per state: indices into transitions, in order
};

class AnimatorController {
public:
    // Validates a description. On the first problem reports one error "<source>: <field path>: <problem>;
    // the animator controller falls back ..." and returns the fallback controller.
    static std::shared_ptr<const AnimatorController> Build(const AnimatorControllerDesc& desc,
                                                           std::string_view sourceName);
    // Reads the JSON format (described in AnimatorControllerJson.cpp) from text; errors as Build, unknown
    // keys are warnings.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view jsonText, std::string_view sourceName);
    // Reads a file at a path as given (relative to the working folder); a missing file is an error.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    // Reads a file under the asset root (Assets::Root()) once and shares the result: later calls with the
    // same path return the same controller (the fallback too, so a broken file reports once).
    static std::shared_ptr<const AnimatorController> LoadAsset(const std::string& relativePath);
    // Forgets the controllers LoadAsset has read (holders keep theirs). The cache belongs to the current
    // Engine, so a new Engine starts without it anyway.
    static void ClearAssetCache();
    // One layer "Base" with one looping state "Default" of 1 s; no parameters. Shared, never null.
    static std::shared_ptr<const AnimatorController> Fallback();

    const std::string& Name() const { return _name; }
    bool IsFallback() const { return _isFallback; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }

    // Index of a parameter by name hash; -1 when the controller has none.
    int FindParameter(int nameHash) const;
    // Index of a layer by name; -1 when absent.
    int FindLayer(std::string_view name) const;
    // Index of a state in a layer by name hash; -1 when absent or the layer index is out of range.
    int FindState(int layer, int nameHash) const;

private:
    AnimatorController() = default;

    std::string _name;
    bool _isFallback = false;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayer> _layers;
    std::vector<std::pair<int, int>> _parameterByHash;  // (hash, index), sorted by hash
};

}  // namespace engine
