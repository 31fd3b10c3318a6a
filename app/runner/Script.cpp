/*
 * Turns the text of a JSON script into a list of checked steps, or into one message that says
 * where the text is wrong. LoadScript reads the file and hands it to ParseScript, which scans the
 * nesting depth, parses the JSON, takes the header fields if the root is an object, and then reads
 * the steps in order. Each stage relies on the one before it, and the first problem ends the work.
 * Helpers report a problem as text, with an empty string or a non-null pointer for success, and
 * ParseScript puts the file name in front.
 */
#include "app/runner/Script.h"

#include <cfloat>
#include <cmath>
#include <fstream>
#include <sstream>

namespace runner {

namespace {

using nlohmann::json;

// Steps are counted from 0, as in ScriptStep's index: the second step of run.json reads "run.json:
// step 1: ...".
std::string StepError(const std::string& file, std::size_t index, const std::string& message) {
    return file + ": step " + std::to_string(index) + ": " + message;
}

// A number a float can hold: the pointer's pixels and the preferences are floats in the end.
bool FitsFloat(const json& value) {
    // The value must be a number already, since get throws on other types; callers test is_number
    // first. A double such as 1e39 is finite but above FLT_MAX, about 3.4e38, so it is refused
    // here instead of overflowing in a later conversion.
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= FLT_MAX;
}

// Where the text nests deeper than kMaxScriptDepth: the index of the step it is in, or nothing. A plain
// scan before the text is parsed, so no depth of text can exhaust the stack of whatever reads the value
// afterwards. The steps are the outermost array's elements, or in the object form those of "steps" (the
// only field that nests).
std::optional<std::size_t> TooDeepAt(const std::string& text) {
    // Only the first character that isn't JSON white space decides which form the text has. Text
    // that is empty or blank counts as the array form, finds no bracket and is left for the parser
    // to refuse.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const int stepDepth = first != std::string::npos && text[first] == '{' ? 2 : 1;
    int depth = 0;
    std::size_t element = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets and commas inside a string are plain text and must not count. The escaped flag
        // covers exactly one character, so \" doesn't end the string, while in \\" the second
        // backslash is used up and the quote does end it.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // Depth 64 still passes and the 65th open bracket is reported. Both kinds of
                // bracket share one counter and needn't match here, because wrong pairs are the
                // parser's to find.
                if (++depth > kMaxScriptDepth) return element;
                break;
            case ']':
            case '}':
                --depth;
                break;
            case ',':
                // In the array form the commas between steps stand at depth 1: after "[{}, {}, "
                // the index is 2, the third step. Commas inside a step are deeper and don't count.
                if (depth == stepDepth) ++element;
                break;
            default:
                break;
        }
    }
    return std::nullopt;
}

// "line L, column C" of a byte offset (1-based, as editors count).
std::string PositionOf(const std::string& text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string ReadWholeNumber(const json& value, const char* name, std::optional<std::int64_t>& into) {
    // A number written as 5.0 is a floating-point value to the library and is refused. One above
    // the signed 64-bit range, such as 9223372036854775808, is held as unsigned and turns negative
    // in the conversion, so the same test refuses it.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0)
        return std::string("\"") + name + "\" must be a whole number >= 0";
    into = value.get<std::int64_t>();
    return {};
}

// Reads one step; returns an empty string or the problem.
std::string ReadStep(const json& node, ScriptStep& step) {
    if (!node.is_object()) return "a step must be an object";
    // Each action branch overwrites step.action, so a second action would silently replace the
    // first. Counting them lets the check after the loop refuse {"click": "A", "key": "back"},
    // which counts 2. A step that counts 0 keeps the action None and only waits.
    int actions = 0;
    // The library keeps an object's keys sorted, so fields arrive in alphabetical order, not as
    // written. Rules that join two fields therefore have to wait until the loop is done.
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const json& value = it.value();
        if (key == "t") {
            // The type test comes first because get throws on a value that isn't a number. The
            // other numeric fields follow the same order.
            if (!value.is_number() || value.get<double>() < 0) return "\"t\" must be a number of seconds >= 0";
            step.t = value.get<double>();
        } else if (key == "frame") {
            if (std::string problem = ReadWholeNumber(value, "frame", step.frame); !problem.empty()) return problem;
        } else if (key == "count") {
            if (std::string problem = ReadWholeNumber(value, "count", step.count); !problem.empty()) return problem;
        } else if (key == "withinFrames") {
            if (std::string problem = ReadWholeNumber(value, "withinFrames", step.withinFrames); !problem.empty())
                return problem;
        } else if (key == "wait") {
            if (!value.is_object() || value.empty()) return "\"wait\" must be an object of fields to match";
            step.wait = value;
        } else if (key == "timeout") {
            if (!value.is_number() || value.get<double>() <= 0) return "\"timeout\" must be a number of seconds > 0";
            step.timeout = value.get<double>();
        } else if (key == "x" || key == "y") {
            if (!value.is_number() || !FitsFloat(value)) return "\"" + key + "\" must be a number of pixels";
            (key == "x" ? step.x : step.y) = value.get<float>();
        } else if (key == "prefs") {
            if (!value.is_object()) return "\"prefs\" must be an object";
            for (auto p = value.begin(); p != value.end(); ++p) {
                // Only numbers and strings pass; true, null, arrays and objects are refused. An
                // empty "prefs" object is accepted, unlike an empty "expect".
                if (!p.value().is_number() && !p.value().is_string())
                    return "\"prefs\": value of \"" + p.key() + "\" must be a number or a string";
                if (p.value().is_number() && !FitsFloat(p.value()))
                    return "\"prefs\": value of \"" + p.key() + "\" is beyond what a preference holds (a 32-bit float)";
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
            // Comparing JSON with a text is simply unequal for any other type, so this one test
            // also covers numbers and objects, and the get below can't throw.
            if (value != "back") return "\"key\" must be \"back\"";
            step.action = ScriptAction::Key;
            step.key = value.get<std::string>();
            ++actions;
        } else if (key == "background") {
            // The upper bound itself is allowed: 604800 seconds pass, 604801 don't. The message
            // spells the limit out in words, so it has to change along with kMaxBackgroundSeconds.
            if (!value.is_number() || value.get<double>() <= 0 || value.get<double>() > kMaxBackgroundSeconds)
                return "\"background\" must be a number of seconds > 0, at most a week";
            step.action = ScriptAction::Background;
            step.backgroundSeconds = value.get<double>();
            ++actions;
        } else if (key == "screenshot") {
            if (!value.is_string() || value.get<std::string>().empty())
                return "\"screenshot\" must be the name of a PNG file";
            step.action = ScriptAction::Screenshot;
            step.screenshot = value.get<std::string>();
            ++actions;
        } else if (key == "expect") {
            // An empty object names no field to check, so it is refused rather than kept as an
            // expectation that says nothing.
            if (!value.is_object() || value.empty()) return "\"expect\" must be an object of fields to match";
            step.action = ScriptAction::Expect;
            step.expect = value;
            ++actions;
        } else if (key == "expectPrefs") {
            if (!value.is_object() || value.empty()) return "\"expectPrefs\" must be an object of keys and values";
            for (auto p = value.begin(); p != value.end(); ++p) {
                // Null is allowed here, though not in "prefs", because it states that the key is
                // absent from the store.
                if (!p.value().is_number() && !p.value().is_string() && !p.value().is_null())
                    return "\"expectPrefs\": value of \"" + p.key() + "\" must be a number, a string or null";
            }
            step.action = ScriptAction::ExpectPrefs;
            step.expectPrefs = value;
            ++actions;
        } else {
            return "unknown action \"" + key + "\"";
        }
    }
    if (actions > 1) return "a step may do only one action";
    // "t" and "frame" may stand together in one step; only their mix with "wait" is refused.
    if (step.wait && (step.t || step.frame)) return "a step waits for a moment or for an event, not both";
    // Looks in the JSON itself because x and y start at 0 in the step, which can't be told from a
    // given 0.
    if (step.action == ScriptAction::Pointer && (!node.contains("x") || !node.contains("y")))
        return "\"pointer\" needs \"x\" and \"y\"";
    // Both fields are optionals, so a "count" of 0 still counts as given and is refused on any
    // other action.
    if ((step.count || step.withinFrames) && step.action != ScriptAction::Expect)
        return "\"count\" and \"withinFrames\" belong to an \"expect\"";
    if (step.count && step.withinFrames) return "an \"expect\" counts events or looks at recent frames, not both";
    return {};
}

// The object form's own fields; returns the steps' array or null with the problem.
const json* ReadHeader(const json& root, Script& script, std::string& problem) {
    // The problem is tested after each field, so the first bad one in key order is the one
    // reported. The caller passes it in empty; a text left over from before would fail the first
    // field.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() == "about") {
            if (!it.value().is_string())
                problem = "\"about\" must be a text";
            else
                script.about = it.value().get<std::string>();
        } else if (it.key() == "bot") {
            if (!it.value().is_boolean())
                problem = "\"bot\" must be true or false";
            else
                script.bot = it.value().get<bool>();
        } else if (it.key() == "scene") {
            if (!it.value().is_string() || it.value().get<std::string>().empty())
                problem = "\"scene\" must be a scene name";
            else
                script.scene = it.value().get<std::string>();
        } else if (it.key() == "botWatchesAds") {
            if (!it.value().is_boolean())
                problem = "\"botWatchesAds\" must be true or false";
            else
                script.botWatchesAds = it.value().get<bool>();
        } else if (it.key() == "simConfig") {
            if (!it.value().is_object())
                problem = "\"simConfig\" must be an object (the sim configuration)";
            else
                script.simConfig = it.value();
        } else if (it.key() == "replay") {
            // Read into a local first, so the script gets a replay header only if ReadReplayHeader
            // reported no problem.
            ReplayHeader header;
            problem = ReadReplayHeader(it.value(), header);
            if (problem.empty()) script.replay = std::move(header);
        } else if (it.key() != "steps") {
            problem = "unknown field \"" + it.key() +
                      "\" (a script object has \"about\", \"bot\", \"botWatchesAds\", \"scene\", \"simConfig\", "
                      "\"replay\" and \"steps\")";
        }
        if (!problem.empty()) return nullptr;
    }
    // The loop merely lets "steps" through, so its presence and type are checked here. An empty
    // array is accepted and gives a script without steps.
    auto steps = root.find("steps");
    if (steps == root.end() || !steps->is_array()) {
        problem = "a script object needs \"steps\", an array of steps";
        return nullptr;
    }
    // Points into root and holds no copy, so it is valid only as long as the caller keeps root
    // alive and unchanged.
    return &*steps;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName) {
    ScriptParseResult result;
    // Has to come before json::parse, and its index goes into the message because no step has been
    // read yet.
    if (std::optional<std::size_t> step = TooDeepAt(text)) {
        result.error =
            StepError(fileName, *step, "nested deeper than " + std::to_string(kMaxScriptDepth) + " arrays or objects");
        return result;
    }
    // Declared outside the try block because steps points into it until the last step is read.
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        // The library's byte counts from 1 and PositionOf wants the number of bytes before the
        // spot, hence the minus one. A byte of 0 is kept as it is, since subtracting would wrap
        // the unsigned value to a huge offset.
        result.error = fileName + ": not valid JSON at " + PositionOf(text, error.byte == 0 ? 0 : error.byte - 1);
        return result;
    } catch (const json::out_of_range& error) {
        // A number no double holds (1e400). The library names the number but not where it is: find it.
        const std::string what = error.what();
        // The library's message puts the number between single quotes. Without a pair of them open
        // < close is false, the number stays empty, and the error leaves out both the number and
        // the position.
        const std::size_t open = what.find('\'');
        const std::size_t close = what.rfind('\'');
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : std::string();
        const std::size_t at = number.empty() ? std::string::npos : text.find(number);
        result.error = fileName + ": number out of range" + (number.empty() ? "" : " (" + number + ")") +
                       (at == std::string::npos ? "" : " at " + PositionOf(text, at));
        return result;
    }
    // In the array form the root is itself the list of steps; the object form replaces the pointer
    // with its "steps" array.
    const json* steps = &root;
    if (root.is_object()) {
        std::string problem;
        steps = ReadHeader(root, result.script, problem);
        if (!steps) {
            result.error = fileName + ": " + problem;
            return result;
        }
    } else if (!root.is_array()) {
        result.error = fileName + ": a script must be a JSON array of steps or an object with \"steps\"";
        return result;
    }
    for (std::size_t i = 0; i < steps->size(); ++i) {
        ScriptStep step;
        step.index = i;
        std::string problem = ReadStep((*steps)[i], step);
        if (!problem.empty()) {
            result.error = StepError(fileName, i, problem);
            // Drops the header fields and the steps read so far, so a bad step never comes back
            // with half a script beside the error.
            result.script = {};
            return result;
        }
        result.script.steps.push_back(std::move(step));
    }
    return result;
}

ScriptParseResult LoadScript(const std::string& fileName) {
    // Binary mode keeps the bytes as they are in the file. Text mode on Windows would translate
    // line ends, and the offsets would no longer match the file.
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
