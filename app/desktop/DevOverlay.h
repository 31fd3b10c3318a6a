#pragma once
// DevOverlay: the developer's window onto a running game, drawn with Dear ImGui over the game's picture:
// frame times (the last few seconds as a graph), the clocks (time scale, game and real time, pause), the
// level in play (mission, level, global and looped numbers, defend mode), the scene tree with each object's
// components, and the preference store's values; on request it draws the navigation agents' paths and the
// encounter's spawn points over the world (the editor's gizmos). F1 shows and hides it. Debug builds always have it
// (hidden until F1, or shown from the start with --dev-overlay); release builds only with --dev-overlay.
//
// While shown it takes the mouse and keys it uses (a click on its windows never reaches the game). It reads
// the current Engine each frame and keeps no reference into it between frames. Created after the window's GL
// context, destroyed before it.

#include <array>
#include <memory>

namespace engine {
class Engine;
}

namespace desktop {

class DesktopWindow;

class DevOverlay {
public:
    // Null when the build has no overlay (Dear ImGui missing) or this build type does not offer it.
    // `glslVersion` is the version line of the context's shading language (GlslVersionLine).
    static std::unique_ptr<DevOverlay> Create(DesktopWindow& window, bool shownAtStart, const char* glslVersion);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // Every SDL event of the window; true when the overlay keeps it from the game.
    bool HandleEvent(const void* sdlEvent);
    // Draws over the frame the game has just rendered (before it is presented).
    void Draw(engine::Engine& engine, double frameSeconds);

    bool shown() const { return _shown; }
    void SetShown(bool shown) { _shown = shown; }

private:
    explicit DevOverlay(DesktopWindow& window) : _window(window) {}
    void DrawFrames();
    void DrawClocks(engine::Engine& engine);
    void DrawLevel();
    void DrawScenes();
    void DrawPreferences();
    void DrawGizmos();
    void DrawColliders();
    void DrawTimeOwners();

    DesktopWindow& _window;
    bool _shown = false;
    bool _gizmos = false;               // paths and spawn points drawn over the world
    bool _colliders = false;            // the physics world's collider boxes drawn over the world
    std::array<float, 240> _frameMs{};  // ring of the last frames' times
    std::size_t _next = 0;
    std::size_t _count = 0;
};

}  // namespace desktop
