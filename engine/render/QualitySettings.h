#pragma once
// Graphics quality levels: how much the renderer spends per frame (resolution scale, shadows,
// anti-aliasing). One table and one current level per Engine, owned by its render subsystem; the static
// functions reach the current Engine's. Game logic sets the level (settings screen, device-memory
// profile) but never reads these values to decide anything: only the renderer does.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    float resolutionScale = 1.0f;  // fraction of the screen's pixels drawn, 0.25..1
    bool shadows = true;
    int antiAliasing = 0;  // multisample count: 0 (off), 2, 4 or 8
};

struct QualityTable {
    // Low, Medium, High, Ultra.
    static std::vector<QualityLevel> Defaults();

    std::vector<QualityLevel> levels = Defaults();
    int current = 2;
    bool lastChangeExpensive = true;  // whether the last change asked for expensive changes too
};

class QualitySettings {
public:
    // Index of the current level, 0..count - 1.
    static int GetQualityLevel();
    // Clamps index into the table (logging a warning when it was outside). applyExpensiveChanges says
    // whether the renderer may rebuild costly resources (anti-aliasing buffers) at once.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const QualityLevel& Current();
    static std::vector<std::string> Names();
    // Replaces the table (at least one level; an empty list is refused with an error). The current index
    // is clamped into the new table.
    static void SetLevels(std::vector<QualityLevel> levels);
    static const QualityTable& Table();
};

}  // namespace engine
