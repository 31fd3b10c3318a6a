// The JSON form of an animation controller. One object:
//
//   {
//     "name": "Enemy",                                   optional, defaults to the source name
//     "parameters": [                                    optional
//       {"name": "IsAiming", "type": "bool", "default": false},
//       {"name": "MoveSpeed", "type": "float", "default": 1},
//       {"name": "Shoot", "type": "trigger"}            types: float, int, bool, trigger
//     ],
//     "layers": [                                        at least one
//       {"name": "Base", "weight": 1, "defaultState": "Idle",
//        "states": [{"name": "Idle", "duration": 2, "loop": true, "speed": 1, "speedParameter": "MoveSpeed"}],
//        "transitions": [
//          {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "if"}], "duration": 0.1},
//          {"from": "Shoot", "to": "Idle", "exitTime": 1},
//          {"from": "Any State", "to": "Death", "conditions": [{"parameter": "Die", "mode": "if"}]}
//        ]}
//     ]
//   }
//
// Condition modes: "if", "ifNot", "greater", "less", "equals", "notEqual"; the compared number is "value".
// Every field has the defaults of the description structs. A wrong type is an error naming the field;
// unknown keys only warn. The first error ends the reading: the file gives one error and the fallback.

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Typed access to JSON objects with a sticky failure. The getters return true when the key was
// read or is optional and absent, and in the absent case leave `out` untouched, so the defaults of
// the description structs survive. False means that Fail has recorded a problem, which lets
// callers chain reads with || or && and stop at the first bad one.
class Reader {
public:
    explicit Reader(std::string_view source) : _source(source) {}

    bool Failed() const { return !_error.empty(); }
    const std::string& ErrorField() const { return _field; }
    const std::string& Error() const { return _error; }

    // Returns false so that a caller can record and leave in one statement. A later failure does
    // not replace the first, so the reported field is the one where reading went wrong.
    bool Fail(const std::string& field, const std::string& text) {
        if (_error.empty()) {
            _field = field;
            _error = text;
        }
        return false;
    }

    // Reports straight away and leaves _error alone, so reading goes on after a warning. The
    // element passed must be an object, because it.key() throws on array iterators.
    void WarnUnknownKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (std::string_view key : known) found = found || key == it.key();
            if (!found)
                ReportAnimatorControllerProblem(LogLevel::Warning, _source, Join(path, it.key()),
                                                "unknown key, ignored");
        }
    }

    // Builds the field path shown in messages. At the top level the path is empty and "name" stays
    // "name"; below it, "layers[0]" and "states" give "layers[0].states".
    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }

    bool String(const Json& object, const std::string& path, std::string_view key, std::string& out, bool required) {
        auto it = object.find(key);
        if (it == object.end()) return required ? Fail(Join(path, key), "missing") : true;
        if (!it->is_string()) return Fail(Join(path, key), "must be a string");
        out = it->get<std::string>();
        return true;
    }

    bool Number(const Json& object, const std::string& path, std::string_view key, float& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_number()) return Fail(Join(path, key), "must be a number");
        const double value = it->get<double>();
        // Checked as a double before narrowing, since casting a value beyond float's range is
        // undefined: 1e39 fits a double but exceeds the float maximum of about 3.4e38. Writing the
        // test as a negated <= also rejects NaN, which compares false with everything.
        if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return Fail(Join(path, key), "out of range");
        out = static_cast<float>(value);
        return true;
    }

    bool Bool(const Json& object, const std::string& path, std::string_view key, bool& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_boolean()) return Fail(Join(path, key), "must be true or false");
        out = it->get<bool>();
        return true;
    }

    // An array of objects under `key` (absent: empty). Calls each(element, path) for every element.
    template <typename Each>
    bool Objects(const Json& object, const std::string& path, std::string_view key, bool required, Each each) {
        auto it = object.find(key);
        if (it == object.end()) return required ? Fail(Join(path, key), "missing") : true;
        if (!it->is_array()) return Fail(Join(path, key), "must be an array");
        for (std::size_t i = 0; i < it->size(); ++i) {
            // The index goes into the path handed to `each`, so nested reads report places such as
            // "layers[0].states[2].speed".
            const std::string element = Join(path, key) + "[" + std::to_string(i) + "]";
            if (!(*it)[i].is_object()) return Fail(element, "must be an object");
            // A callback that returns false must have called Fail first: Parse decides by
            // Failed(), not by the returned value, and would otherwise build from a partly filled
            // description.
            if (!each((*it)[i], element)) return false;
        }
        return true;
    }

private:
    // A view, not a copy: the text behind it must outlive the reader.
    std::string_view _source;
    std::string _field;
    // Empty means no failure so far, so the text given to Fail must not be empty.
    std::string _error;
};

bool ParseType(Reader& r, const Json& p, const std::string& path, AnimatorParameterType& type) {
    std::string text = "bool";
    if (!r.String(p, path, "type", text, true)) return false;
    if (text == "float") {
        type = AnimatorParameterType::Float;
    } else if (text == "int") {
        type = AnimatorParameterType::Int;
    } else if (text == "bool") {
        type = AnimatorParameterType::Bool;
    } else if (text == "trigger") {
        type = AnimatorParameterType::Trigger;
    } else {
        return r.Fail(path + ".type", "unknown type '" + text + "' (float, int, bool, trigger)");
    }
    return true;
}

bool ParseMode(Reader& r, const Json& c, const std::string& path, AnimatorConditionMode& mode) {
    std::string text = "if";
    // An absent mode keeps "if", which then goes through the same lookup as a written one.
    if (!r.String(c, path, "mode", text, false)) return false;
    static constexpr AnimatorConditionMode kModes[] = {AnimatorConditionMode::If,      AnimatorConditionMode::IfNot,
                                                       AnimatorConditionMode::Greater, AnimatorConditionMode::Less,
                                                       AnimatorConditionMode::Equals,  AnimatorConditionMode::NotEqual};
    for (AnimatorConditionMode m : kModes) {
        // Compares with the names used for log lines instead of keeping a second list of
        // spellings. A new mode has to be added to kModes as well, or the reader rejects its name.
        if (AnimatorConditionModeName(m) == text) {
            mode = m;
            return true;
        }
    }
    return r.Fail(path + ".mode", "unknown mode '" + text + "' (if, ifNot, greater, less, equals, notEqual)");
}

// The type is read before the default because it decides which JSON kind the default may have:
// true or false for bool and trigger, a number for float and int.
bool ParseParameter(Reader& r, const Json& p, const std::string& path, AnimatorParameterDesc& out) {
    r.WarnUnknownKeys(p, path, {"name", "type", "default"});
    if (!r.String(p, path, "name", out.name, true) || !ParseType(r, p, path, out.type)) return false;
    auto it = p.find("default");
    if (it == p.end()) return true;
    if (it->is_boolean()) {
        if (out.type != AnimatorParameterType::Bool && out.type != AnimatorParameterType::Trigger) {
            return r.Fail(path + ".default", "must be a number");
        }
        // The description holds every default as a float, so true becomes 1 and false 0.
        out.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (out.type == AnimatorParameterType::Bool || out.type == AnimatorParameterType::Trigger) {
        return r.Fail(path + ".default", "must be true or false");
    }
    // Strings, null and other non-numbers end up here for float and int parameters and fail inside
    // Number. A default of 1.5 on an int passes this step, as the reader checks only the JSON kind
    // and the float range.
    return r.Number(p, path, "default", out.defaultValue);
}

bool ParseTransition(Reader& r, const Json& t, const std::string& path, AnimatorTransitionDesc& out) {
    r.WarnUnknownKeys(t, path, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    if (!r.String(t, path, "from", out.from, true) || !r.String(t, path, "to", out.to, true)) return false;
    // Tested separately because Number also succeeds on an absent key. Without this check a
    // transition with no exit time would get 0 instead of an empty optional, and the two mean
    // different things: 0 is a set exit time, empty is none.
    if (t.contains("exitTime")) {
        float exitTime = 0.0f;
        if (!r.Number(t, path, "exitTime", exitTime)) return false;
        out.exitTime = exitTime;
    }
    if (!r.Number(t, path, "duration", out.duration) || !r.Number(t, path, "offset", out.offset) ||
        !r.Bool(t, path, "canTransitionToSelf", out.canTransitionToSelf)) {
        return false;
    }
    return r.Objects(t, path, "conditions", false, [&](const Json& c, const std::string& cpath) {
        r.WarnUnknownKeys(c, cpath, {"parameter", "mode", "value"});
        AnimatorConditionDesc condition;
        if (!r.String(c, cpath, "parameter", condition.parameter, true) || !ParseMode(r, c, cpath, condition.mode) ||
            !r.Number(c, cpath, "value", condition.threshold)) {
            return false;
        }
        // Appended only once all its fields have been read, so the list holds no half-read
        // condition.
        out.conditions.push_back(std::move(condition));
        return true;
    });
}

// Names are stored as written: whether defaultState, or a transition's ends, match a state of the
// layer is not looked up here. File order is kept for states and transitions, which matters
// because an empty defaultState means the first state and transitions are tried in order.
bool ParseLayer(Reader& r, const Json& l, const std::string& path, AnimatorLayerDesc& out) {
    r.WarnUnknownKeys(l, path, {"name", "weight", "defaultState", "states", "transitions"});
    if (!r.String(l, path, "name", out.name, true) || !r.Number(l, path, "weight", out.weight) ||
        !r.String(l, path, "defaultState", out.defaultState, false)) {
        return false;
    }
    bool ok = r.Objects(l, path, "states", true, [&](const Json& s, const std::string& spath) {
        r.WarnUnknownKeys(s, spath, {"name", "duration", "loop", "speed", "speedParameter"});
        AnimatorStateDesc state;
        if (!r.String(s, spath, "name", state.name, true) || !r.Number(s, spath, "duration", state.duration) ||
            !r.Bool(s, spath, "loop", state.loop) || !r.Number(s, spath, "speed", state.speed) ||
            !r.String(s, spath, "speedParameter", state.speedParameter, false)) {
            return false;
        }
        out.states.push_back(std::move(state));
        return true;
    });
    // Skipped when the states failed, so no further warnings come from a layer that is already
    // rejected.
    return ok && r.Objects(l, path, "transitions", false, [&](const Json& t, const std::string& tpath) {
        AnimatorTransitionDesc transition;
        if (!ParseTransition(r, t, tpath, transition)) return false;
        out.transitions.push_back(std::move(transition));
        return true;
    });
}

}  // namespace

// Works in two stages: the text becomes a plain description, and Build then validates that as a
// whole. A reading error ends in the fallback without calling Build, so one bad file does not
// report a second error about its half-filled description.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view jsonText,
                                                                    std::string_view sourceName) {
    Reader r(sourceName);
    AnimatorControllerDesc desc;
    // The last argument turns exceptions off, so malformed text gives a discarded value to test
    // for instead of a throw.
    const Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (root.is_discarded()) {
        r.Fail("", "not valid JSON");
    } else if (!root.is_object()) {
        r.Fail("", "the top level must be an object");
    } else {
        r.WarnUnknownKeys(root, "", {"name", "parameters", "layers"});
        // The && chain is used for its short circuit: each read runs only if the one before it
        // succeeded. Its result is dropped because the reader remembers the failure, which is
        // checked below.
        r.String(root, "", "name", desc.name, false) &&
            r.Objects(root, "", "parameters", false,
                      [&](const Json& p, const std::string& path) {
                          AnimatorParameterDesc param;
                          if (!ParseParameter(r, p, path, param)) return false;
                          desc.parameters.push_back(std::move(param));
                          return true;
                      }) &&
            r.Objects(root, "", "layers", true, [&](const Json& l, const std::string& path) {
                AnimatorLayerDesc layer;
                if (!ParseLayer(r, l, path, layer)) return false;
                desc.layers.push_back(std::move(layer));
                return true;
            });
    }
    if (r.Failed()) {
        ReportAnimatorControllerProblem(LogLevel::Error, sourceName, r.ErrorField(), r.Error());
        return Fallback();
    }
    return Build(desc, sourceName);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    // Binary mode hands the bytes to the parser without line-ending translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ReportAnimatorControllerProblem(LogLevel::Error, path, "", "cannot read the file");
        return Fallback();
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then reports as invalid JSON and answers
    // with the fallback.
    text << file.rdbuf();
    return Parse(text.str(), path);
}

namespace {

// Controllers read from asset files, by display path; they belong to the current Engine, like the assets.
struct ControllerCache final : EngineSubsystem {
    // The map shares ownership, so a controller stays loaded without any animator using it until
    // the cache is cleared or destroyed. std::less<> permits lookups by string_view without
    // building a string.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byPath;
};

// The cache is created on first use. The reference points into a subsystem of the current Engine,
// so fetch it anew for each operation instead of storing it.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& AssetCache() {
    return Engine::Current().GetOrAddSubsystem<ControllerCache>().byPath;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::LoadAsset(const std::string& relativePath) {
    // This one string serves as the cache key, the path to open and the source name in messages.
    const std::string path = Assets::DisplayPath(relativePath);
    auto& cache = AssetCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto controller = Load(path);
    // The result is stored whether or not loading succeeded, so a corrected file is not picked up
    // until ClearAssetCache has run.
    cache.emplace(path, controller);
    return controller;
}

// Drops only the cache's share of each controller. The next LoadAsset of a path reads the file
// again and returns a new object, so earlier holders and later callers no longer share one.
void AnimatorController::ClearAssetCache() {
    AssetCache().clear();
}

}  // namespace engine
