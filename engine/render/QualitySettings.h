#pragma once
// Graphics quality levels: how much the renderer spends per frame (resolution scale, shadows and their
// filtering, anti-aliasing, bloom, surface detail, draw distance). One table and one current level per Engine, owned by
// its render subsystem; the static functions reach the current Engine's. Game logic sets the level (settings screen,
// device-memory profile) but never reads these values to decide anything: only the renderer does.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    float resolutionScale = 1.0f;  // fraction of the screen's pixels drawn, 0.25..1
    bool shadows = true;
    int antiAliasing = 0;          // multisample count: 0 (off), 2, 4 or 8
    int shadowMapSize = 1024;      // texels per side of the sun's shadow map, 256..4096
    int shadowFilter = 1;          // shadow lookups per pixel: 1 (a hard-ish edge), 5 or 9 (wider and softer)
    bool bloom = false;            // bright parts of the picture glow
    bool normalMaps = true;        // surfaces take their normal maps (off: their colour maps only)
    float drawDistance = 1000.0f;  // m from the camera beyond which nothing is drawn (fog hides the cut)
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
