/*
 * Checks an animator controller description and turns it into an immutable, index-based
 * controller. Build resolves parameters first, then the layers in order; within a layer, states
 * come before transitions, because later steps refer to earlier ones by index. The first problem
 * stops the work, is reported with its field path, and makes Build return the shared fallback
 * instead. Names are hashed to int ids, and the Find methods turn ids or names back into indices
 * at run time, with -1 for not found.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/AssetProblems.h"
#include "engine/log/Log.h"

namespace engine {

std::string_view AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum; it keeps the function returning a usable name.
    return "bool";
}

std::string_view AnimatorConditionModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return "if";
        case AnimatorConditionMode::IfNot:
            return "ifNot";
        case AnimatorConditionMode::Greater:
            return "greater";
        case AnimatorConditionMode::Less:
            return "less";
        case AnimatorConditionMode::Equals:
            return "equals";
        case AnimatorConditionMode::NotEqual:
            return "notEqual";
    }
    return "if";
}

// 32-bit FNV-1a over the bytes of the name: xor first, then multiply, with unsigned wrap-around.
// It is case-sensitive, and the resulting id may be negative.
int AnimatorNameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended, so ids are the same whether
        // char is signed or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void ReportAnimatorControllerProblem(LogLevel level, std::string_view source, std::string field, std::string message) {
    AssetProblem problem;
    problem.level = level;
    problem.file = std::string(source);
    problem.field = std::move(field);
    // Only errors mention the fallback; at lower levels the message goes out unchanged.
    problem.message = level == LogLevel::Error
                          ? std::move(message) + "; the animator controller falls back to its single state 'Default'"
                          : std::move(message);
    AssetProblems::Report(std::move(problem));
}

namespace {

// Collects the first validation problem; later ones are not reported, so a broken file gives one line.
struct Problem {
    std::string field;
    std::string text;
    // An empty text means no problem, so the messages passed to Set must not be empty.
    bool Failed() const { return !text.empty(); }
    // Always returns false, so a check can record its problem and fail in one statement: return
    // problem.Set(...).
    bool Set(std::string fieldPath, std::string message) {
        if (!Failed()) {
            field = std::move(fieldPath);
            text = std::move(message);
        }
        return false;
    }
};

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// Whole and within the range of int, so the cast is exact.
bool IsWhole(float value) {
    // 3.5 fails because its floor is 3. The bound is 2^31 and is strict on both sides, so
    // -2147483648 is refused as well although an int could hold it.
    return std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 2147483648.0f;
}

// Builds the field path shown in reports: At("", "layers", 1) gives "layers[1]", and
// At("layers[1]", ".states", 0) gives "layers[1].states[0]". The caller supplies the dot.
std::string At(std::string_view base, std::string_view list, std::size_t index) {
    return std::string(base) + std::string(list) + "[" + std::to_string(index) + "]";
}

// Fills the parameters in the order of the description, so a parameter's index is its position
// there, and fills byHash with (id, index) pairs for the lookup by id. On failure both may be
// partly filled, and Build discards them.
bool BuildParameters(const AnimatorControllerDesc& desc, std::vector<AnimatorParameter>& out,
                     std::vector<std::pair<int, int>>& byHash, Problem& problem) {
    for (std::size_t i = 0; i < desc.parameters.size(); ++i) {
        const AnimatorParameterDesc& p = desc.parameters[i];
        const std::string path = At("", "parameters", i);
        if (p.name.empty()) return problem.Set(path + ".name", "empty name");
        if (!std::isfinite(p.defaultValue)) return problem.Set(path + ".default", "not a finite number");
        if (p.type == AnimatorParameterType::Int && !IsWhole(p.defaultValue)) {
            return problem.Set(path + ".default", "an int parameter needs a whole default within the int range");
        }
        AnimatorParameter param;
        param.name = p.name;
        param.nameHash = AnimatorNameHash(p.name);
        param.type = p.type;
        // The description holds one float default for every type. Only the field that matches the
        // type takes it; the others stay at 0 or false. A bool or trigger counts any value other
        // than 0 as true.
        param.defaultFloat = p.type == AnimatorParameterType::Float ? p.defaultValue : 0.0f;
        param.defaultInt = p.type == AnimatorParameterType::Int ? static_cast<int>(p.defaultValue) : 0;
        param.defaultBool = (p.type == AnimatorParameterType::Bool || p.type == AnimatorParameterType::Trigger) &&
                            p.defaultValue != 0.0f;
        for (const AnimatorParameter& other : out) {
            if (other.name == p.name) return problem.Set(path + ".name", "duplicate parameter " + Quote(p.name));
            // Two different names with one id could not be told apart by calls that pass ids, so
            // the collision is refused here and not left to run time.
            if (other.nameHash == param.nameHash) {
                return problem.Set(path + ".name",
                                   "name " + Quote(p.name) + " has the same id as " + Quote(other.name));
            }
        }
        // Must come before the push_back: the current size is the index the new parameter will
        // get.
        byHash.emplace_back(param.nameHash, static_cast<int>(out.size()));
        out.push_back(std::move(param));
    }
    // FindParameter does a binary search and needs this order.
    std::sort(byHash.begin(), byHash.end());
    return true;
}

// Compares names, not ids, and scans in order; this is used while building, where references are
// still text.
int FindParameterIn(const std::vector<AnimatorParameter>& params, std::string_view name) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int FindStateIn(const std::vector<AnimatorState>& states, std::string_view name) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Tells which tests make sense for a type. Floats take only greater and less, with no test for
// equality; ints also take equals and notEqual; a bool takes if and ifNot; a trigger takes only
// if.
bool ConditionFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

bool BuildState(const AnimatorStateDesc& s, const std::string& path, const std::vector<AnimatorParameter>& params,
                AnimatorState& state, Problem& problem) {
    if (s.name.empty()) return problem.Set(path + ".name", "empty name");
    // Transitions use this name as their source to mean any state, so a real state with the name
    // could not be addressed.
    if (s.name == kAnimatorAnyState) return problem.Set(path + ".name", Quote(s.name) + " is reserved");
    // A duration of 0 is refused, while a speed of 0 is accepted below.
    if (!std::isfinite(s.duration) || s.duration <= 0.0f) {
        return problem.Set(path + ".duration", "must be a number above 0");
    }
    if (!std::isfinite(s.speed) || s.speed < 0.0f) return problem.Set(path + ".speed", "must be a number of 0 or more");
    state.name = s.name;
    state.nameHash = AnimatorNameHash(s.name);
    state.duration = s.duration;
    state.loop = s.loop;
    state.speed = s.speed;
    if (!s.speedParameter.empty()) {
        // Resolved to an index now, so the name is not searched for while playing. Only a float
        // parameter is accepted.
        state.speedParameter = FindParameterIn(params, s.speedParameter);
        if (state.speedParameter < 0) {
            return problem.Set(path + ".speedParameter", "unknown parameter " + Quote(s.speedParameter));
        }
        if (params[state.speedParameter].type != AnimatorParameterType::Float) {
            return problem.Set(path + ".speedParameter", Quote(s.speedParameter) + " is not a float parameter");
        }
    }
    return true;
}

// Resolves a transition's state and parameter names to indices, so the parameters and the layer's
// states must be complete before it runs.
bool BuildTransition(const AnimatorTransitionDesc& t, const std::string& path,
                     const std::vector<AnimatorParameter>& params, const std::vector<AnimatorState>& states,
                     AnimatorTransition& transition, Problem& problem) {
    if (t.from == kAnimatorAnyState) {
        // -1 marks an any-state source. BuildLayer relies on the sign to choose the list the
        // transition goes into.
        transition.from = -1;
    } else {
        transition.from = FindStateIn(states, t.from);
        // An unknown source must fail here, since its -1 would otherwise be taken for any state.
        if (transition.from < 0) return problem.Set(path + ".from", "unknown state " + Quote(t.from));
    }
    transition.to = FindStateIn(states, t.to);
    if (transition.to < 0) return problem.Set(path + ".to", "unknown state " + Quote(t.to));
    if (t.exitTime) {
        if (!std::isfinite(*t.exitTime) || *t.exitTime < 0.0f) {
            return problem.Set(path + ".exitTime", "must be a number of 0 or more");
        }
        if (transition.from < 0) return problem.Set(path + ".exitTime", "an any-state transition has no exit time");
        transition.hasExitTime = true;
        transition.exitTime = *t.exitTime;
    }
    // Either one is enough: an exit time with no conditions passes, and so do conditions with no
    // exit time.
    if (!t.exitTime && t.conditions.empty()) {
        return problem.Set(path, "needs conditions or an exit time (it would fire every frame)");
    }
    if (!std::isfinite(t.duration) || t.duration < 0.0f) {
        return problem.Set(path + ".duration", "must be a number of 0 or more");
    }
    if (!std::isfinite(t.offset) || t.offset < 0.0f || t.offset > 1.0f) {
        return problem.Set(path + ".offset", "must lie in 0..1");
    }
    transition.duration = t.duration;
    transition.offset = t.offset;
    transition.canTransitionToSelf = t.canTransitionToSelf;
    for (std::size_t c = 0; c < t.conditions.size(); ++c) {
        const AnimatorConditionDesc& cd = t.conditions[c];
        const std::string cpath = At(path, ".conditions", c);
        AnimatorCondition condition;
        condition.parameter = FindParameterIn(params, cd.parameter);
        if (condition.parameter < 0)
            return problem.Set(cpath + ".parameter", "unknown parameter " + Quote(cd.parameter));
        const AnimatorParameterType type = params[condition.parameter].type;
        // Also keeps a mode from being paired with a type it cannot read, such as greater on a
        // bool.
        if (!ConditionFitsType(cd.mode, type)) {
            return problem.Set(cpath + ".mode",
                               "'" + std::string(AnimatorConditionModeName(cd.mode)) + "' does not apply to the " +
                                   std::string(AnimatorParameterTypeName(type)) + " parameter " + Quote(cd.parameter));
        }
        // Checked for every mode, including if and ifNot, so a bad value is refused even there.
        if (!std::isfinite(cd.threshold)) return problem.Set(cpath + ".value", "not a finite number");
        // The threshold is stored as a float. For an int parameter, 2.5 is refused and 2 is
        // accepted.
        if (type == AnimatorParameterType::Int && !IsWhole(cd.threshold)) {
            return problem.Set(cpath + ".value", "an int parameter needs a whole value within the int range");
        }
        condition.mode = cd.mode;
        condition.threshold = cd.threshold;
        transition.conditions.push_back(condition);
    }
    return true;
}

// Builds one layer: its own fields, then the states, then the default state, then the transitions.
// The layer is filled in place and may be incomplete when this returns false.
bool BuildLayer(const AnimatorLayerDesc& l, const std::string& path, const std::vector<AnimatorParameter>& params,
                const std::vector<AnimatorLayer>& earlier, AnimatorLayer& layer, Problem& problem) {
    if (l.name.empty()) return problem.Set(path + ".name", "empty name");
    for (const AnimatorLayer& other : earlier) {
        if (other.name == l.name) return problem.Set(path + ".name", "duplicate layer " + Quote(l.name));
    }
    if (!std::isfinite(l.weight) || l.weight < 0.0f || l.weight > 1.0f) {
        return problem.Set(path + ".weight", "must lie in 0..1");
    }
    if (l.states.empty()) return problem.Set(path + ".states", "a layer needs at least one state");
    layer.name = l.name;
    layer.nameHash = AnimatorNameHash(l.name);
    layer.weight = l.weight;
    for (std::size_t s = 0; s < l.states.size(); ++s) {
        const std::string spath = At(path, ".states", s);
        AnimatorState state;
        if (!BuildState(l.states[s], spath, params, state, problem)) return false;
        // Compares with the states accepted so far in this layer. The same state name may appear
        // in another layer.
        for (const AnimatorState& other : layer.states) {
            if (other.name == state.name) return problem.Set(spath + ".name", "duplicate state " + Quote(state.name));
            if (other.nameHash == state.nameHash) {
                return problem.Set(spath + ".name",
                                   "name " + Quote(state.name) + " has the same id as " + Quote(other.name));
            }
        }
        layer.states.push_back(std::move(state));
    }
    // With no default named, the first state is used; the check above guarantees that there is
    // one.
    layer.defaultState = 0;
    if (!l.defaultState.empty()) {
        layer.defaultState = FindStateIn(layer.states, l.defaultState);
        if (layer.defaultState < 0)
            return problem.Set(path + ".defaultState", "unknown state " + Quote(l.defaultState));
    }
    // Gives each state its own empty list before transitions are sorted in, so indexing by source
    // state is valid even for states with no way out.
    layer.transitionsFromState.assign(layer.states.size(), {});
    for (std::size_t t = 0; t < l.transitions.size(); ++t) {
        AnimatorTransition transition;
        if (!BuildTransition(l.transitions[t], At(path, ".transitions", t), params, layer.states, transition,
                             problem)) {
            return false;
        }
        // The lists hold indices into layer.transitions, not pointers, so they stay valid as that
        // vector grows. With sources A, any, A, state A gets 0 and 2 and the any-state list gets
        // 1, which keeps the order of the description within each list.
        const int index = static_cast<int>(layer.transitions.size());
        if (transition.from < 0) {
            layer.anyStateTransitions.push_back(index);
        } else {
            layer.transitionsFromState[transition.from].push_back(index);
        }
        layer.transitions.push_back(std::move(transition));
    }
    return true;
}

}  // namespace

// Never returns null: a description that fails gives the fallback, which callers can recognise by
// IsFallback.
std::shared_ptr<const AnimatorController> AnimatorController::Build(const AnimatorControllerDesc& desc,
                                                                    std::string_view sourceName) {
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    // The source name stands in for a missing name, so log lines can still say which controller
    // they mean.
    controller->_name = desc.name.empty() ? std::string(sourceName) : desc.name;
    Problem problem;
    bool ok = BuildParameters(desc, controller->_parameters, controller->_parameterByHash, problem);
    if (ok && desc.layers.empty()) ok = problem.Set("layers", "a controller needs at least one layer");
    for (std::size_t i = 0; ok && i < desc.layers.size(); ++i) {
        AnimatorLayer layer;
        ok = BuildLayer(desc.layers[i], At("", "layers", i), controller->_parameters, controller->_layers, layer,
                        problem);
        // Added only once complete, so the next BuildLayer call checks its name against finished
        // layers.
        if (ok) controller->_layers.push_back(std::move(layer));
    }
    if (!ok) {
        // The partly built controller is dropped on return; nothing of it reaches the caller.
        ReportAnimatorControllerProblem(LogLevel::Error, sourceName, problem.field, problem.text);
        return Fallback();
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Fallback() {
    // Built once, on the first call, and then shared; the language makes this initialisation
    // happen once even with several threads. Sharing is possible because the controller is const.
    static const std::shared_ptr<const AnimatorController> fallback = [] {
        std::shared_ptr<AnimatorController> controller(new AnimatorController());
        controller->_name = "fallback";
        controller->_isFallback = true;
        AnimatorLayer layer;
        layer.name = "Base";
        layer.nameHash = AnimatorNameHash(layer.name);
        AnimatorState state;
        state.name = "Default";
        state.nameHash = AnimatorNameHash(state.name);
        layer.states.push_back(state);
        // One empty list for the single state, the same shape BuildLayer produces, so code that
        // indexes by state needs no special case.
        layer.transitionsFromState.assign(1, {});
        controller->_layers.push_back(std::move(layer));
        return std::shared_ptr<const AnimatorController>(std::move(controller));
    }();
    return fallback;
}

int AnimatorController::FindParameter(int nameHash) const {
    // Index -1 sorts before every real index, so the search lands on the entry for this id if
    // there is one. With entries (5, 1) and (9, 0), looking for 9 finds (9, 0) and returns 0;
    // looking for 7 also lands on (9, 0), but the ids differ and the result is -1.
    auto it = std::lower_bound(_parameterByHash.begin(), _parameterByHash.end(), std::pair<int, int>(nameHash, -1));
    if (it == _parameterByHash.end() || it->first != nameHash) return -1;
    return it->second;
}

// Matches the exact name with a plain scan and does not use the stored hash.
int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A layer index out of range gives -1, the same answer as an unknown state, so the caller cannot
// tell the two apart. Ids are unique within a built layer, so the first match is the only one.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    const std::vector<AnimatorState>& states = _layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
