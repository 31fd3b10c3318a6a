#pragma once
// A run's script: steps run in order. Each step waits for its moment (a time of the run's real clock, a
// frame, or a trace event since the previous step) and then does at most one action. A script file is a
// JSON array of steps, or an object {"about": text, "bot": true|false, "botWatchesAds": true|false, "scene": name,
// "simConfig": {...}, "steps": [...]} for a run that carries its own description, player, start scene and
// stand-in outcomes (the acceptance runs); a recorded level adds "replay" (ReplayFormat.h). Parsing checks
// everything up front, so a malformed script is refused before the run starts, with the file and the step
// named.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/ReplayFormat.h"

namespace runner {

enum class ScriptAction { None, Prefs, Pointer, Click, Key, Expect, ExpectPrefs, Background, Screenshot };

struct ScriptStep {
    std::size_t index = 0;               // position in the array, for messages
    std::optional<double> t;             // seconds of the run's real clock, from the start
    std::optional<std::int64_t> frame;   // frame count to wait for
    std::optional<nlohmann::json> wait;  // fields a trace event must match
    double timeout = 60;                 // seconds of the run's clock a wait may take before failing
    ScriptAction action = ScriptAction::None;
    nlohmann::json prefs;                      // Prefs: key -> number or string
    std::string pointer;                       // Pointer: "down", "move" or "up"
    float x = 0, y = 0;                        // Pointer: screen pixels, origin bottom left
    std::string path;                          // Click: UI object path
    std::string key;                           // Key: "back"
    nlohmann::json expect;                     // Expect: fields a trace event so far must match
    std::optional<std::int64_t> count;         // Expect: exactly this many events so far match (0: none)
    std::optional<std::int64_t> withinFrames;  // Expect: a match no more than this many frames ago
    nlohmann::json expectPrefs;                // ExpectPrefs: key -> value the store holds now (null: absent)
    double backgroundSeconds = 0;              // Background: real seconds the app spends sent away
    std::string screenshot;                    // Screenshot: PNG file of the next frame drawn (desktop only)
};

// The longest time a "background" step may send the app away for (a week).
inline constexpr double kMaxBackgroundSeconds = 7 * 24 * 3600;

struct Script {
    std::string about;                   // what the run shows, for people
    bool bot = false;                    // the autoplay bot plays, as with --bot
    bool botWatchesAds = false;          // the bot asks for the double reward's rewarded ad once per won level
    std::string scene;                   // the start scene, as with --scene (which wins); empty: the normal start
    nlohmann::json simConfig;            // the sim configuration, as with --sim-config (which wins); null: none
    std::optional<ReplayHeader> replay;  // a recorded level: where it began
    std::vector<ScriptStep> steps;
};

// Deepest nesting of arrays and objects a script may have, counted from its outermost bracket.
inline constexpr int kMaxScriptDepth = 64;

struct ScriptParseResult {
    Script script;
    std::string error;  // empty on success; otherwise names the file and the step
};

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName);
ScriptParseResult LoadScript(const std::string& fileName);

}  // namespace runner
