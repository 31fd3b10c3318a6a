/*
 * Turns script text into a checked list of steps. LoadScript reads the file and hands its text to
 * ParseScript, which parses the JSON and passes the array elements one at a time to ReadStep.
 * Problems travel back as plain strings: ReadStep words the problem, StepError adds the file and
 * step, and the result carries it in its error field beside an empty script.
 */
#include "app/runner/Script.h"

#include <fstream>
#include <sstream>

namespace runner {

namespace {

using nlohmann::json;

// The index counts from zero, so a problem in the third element of a.json reads "a.json: step 2:
// ...".
std::string StepError(const std::string& file, std::size_t index, const std::string& message) {
    return file + ": step " + std::to_string(index) + ": " + message;
}

// Reads one step; returns an empty string or the problem.
std::string ReadStep(const json& node, ScriptStep& step) {
    if (!node.is_object()) return "a step must be an object";
    // Counts action keys, since step.action can hold one kind and a second action would overwrite
    // the first. It stays 0 for a step that just waits, which is accepted.
    int actions = 0;
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        if (key == "t") {
            if (!value.is_number() || value.get<double>() < 0) return "\"t\" must be a number of seconds >= 0";
            step.t = value.get<double>();
        } else if (key == "frame") {
            // A number written with a decimal point, such as 5.0, is not an integer to the JSON
            // library and is refused.
            if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
                return "\"frame\" must be a whole number >= 0";
            step.frame = value.get<std::int64_t>();
        } else if (key == "wait") {
            if (!value.is_object() || value.empty()) return "\"wait\" must be an object of fields to match";
            step.wait = value;
        } else if (key == "timeout") {
            if (!value.is_number() || value.get<double>() <= 0) return "\"timeout\" must be a number of seconds > 0";
            step.timeout = value.get<double>();
        } else if (key == "x" || key == "y") {
            if (!value.is_number()) return "\"" + key + "\" must be a number of pixels";
            (key == "x" ? step.x : step.y) = value.get<float>();
        } else if (key == "prefs") {
            if (!value.is_object()) return "\"prefs\" must be an object";
            // Null, booleans, arrays and nested objects are refused as values, while an empty
            // "prefs" object passes.
            for (auto p = value.begin(); p != value.end(); ++p) {
                if (!p.value().is_number() && !p.value().is_string())
                    return "\"prefs\": value of \"" + p.key() + "\" must be a number or a string";
            }
            step.action = ScriptAction::Prefs;
            step.prefs = value;
            ++actions;
        } else if (key == "pointer") {
            if (!value.is_string() || (value != "down" && value != "move" && value != "up"))
                return "\"pointer\" must be \"down\", \"move\" or \"up\"";
            step.action = ScriptAction::Pointer;
            step.pointer = value.get<std::string>();
            ++actions;
        } else if (key == "click") {
            if (!value.is_string() || value.get<std::string>().empty()) return "\"click\" must be an object path";
            step.action = ScriptAction::Click;
            step.path = value.get<std::string>();
            ++actions;
        } else if (key == "key") {
            // A value that is not a string also compares unequal to "back", so the read below sees
            // a string.
            if (value != "back") return "\"key\" must be \"back\"";
            step.action = ScriptAction::Key;
            step.key = value.get<std::string>();
            ++actions;
        } else if (key == "expect") {
            if (!value.is_object() || value.empty()) return "\"expect\" must be an object of fields to match";
            step.action = ScriptAction::Expect;
            step.expect = value;
            ++actions;
        } else {
            return "unknown action \"" + key + "\"";
        }
    }
    if (actions > 1) return "a step may do only one action";
    // A step may give both "t" and "frame"; what is refused is either of them beside "wait".
    if (step.wait && (step.t || step.frame)) return "a step waits for a moment or for an event, not both";
    // x and y default to 0, a valid position, so the node itself is asked whether they were given.
    if (step.action == ScriptAction::Pointer && (!node.contains("x") || !node.contains("y")))
        return "\"pointer\" needs \"x\" and \"y\"";
    return {};
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    // The last argument turns exceptions off: bad text, including empty text, yields a discarded
    // value to test.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = fileName + ": not valid JSON";
        return result;
    }
    if (!root.is_array()) {
        result.error = fileName + ": a script must be a JSON array of steps";
        return result;
    }
    for (std::size_t i = 0; i < root.size(); ++i) {
        ScriptStep step;
        step.index = i;
        std::string problem = ReadStep(root[i], step);
        if (!problem.empty()) {
            result.error = StepError(fileName, i, problem);
            // Drops the steps already read, so a failure in step 3 does not hand back steps 0 to
            // 2.
            result.script.steps.clear();
            return result;
        }
        result.script.steps.push_back(std::move(step));
    }
    return result;
}

ScriptParseResult LoadScript(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        ScriptParseResult result;
        result.error = fileName + ": cannot read the script";
        return result;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScript(text.str(), fileName);
}

}  // namespace runner
