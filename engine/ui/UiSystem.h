#pragma once
// UiSystem: the engine subsystem that owns the UI of one Engine: the list of root canvases, the layout
// of every UI tree, hit testing, the draw list, the sprite table, the device safe area and the panel
// shown/hidden notifications. UI components reach it through UiSystem::Current(); tests and runners
// add it to their Engine (Ensure() adds it on first use when they did not).
//
// Layout runs only when something changed. Each canvas keeps a flat list of its laid-out elements; a
// property change marks it dirty, and a cheap check per update (one pass comparing transform change
// stamps, child lists and active flags) catches hierarchy edits made through the Transform. A dirty
// canvas is laid out completely: rectangles from anchors, then layout inputs and layout groups for
// the horizontal axis, then for the vertical axis (text heights depend on widths), then screen
// matrices, clip rectangles and canvas-group values.
//
// The layout is brought up to date in frame step 4 before input is dispatched, before drawing, and
// whenever a derived value (a rect, a corner, a hit test) is read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class UiLayout;
struct UiCanvasTree;

// Distances from the screen's edges, px.
struct UiInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const UiInsets&) const = default;
};

// The density UI sizes are designed at: one canvas px per device px at the reference resolution.
inline constexpr float kReferenceDpi = 160.0f;

// What the renderer needs to know of a named sprite (pixels of its texture region).
struct SpriteInfo {
    float width = 0.0f, height = 0.0f;  // px, > 0
    std::string texture;                // texture file or atlas name
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};    // region of the texture
};

struct UiRaycastHit {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of the root canvas
    int order = 0;         // draw position in its canvas (higher is on top)
};

// A panel or dialog was shown or hidden; `path` names it from its scene root ("Canvas/Menu/Shop").
struct UiPanelEvent {
    bool shown = false;
    std::string path;
};

class UiSystem final : public EngineSubsystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current Engine's UI system, or nullptr (no Engine, or none added).
    static UiSystem* Current();
    // The current Engine's UI system, added when missing. Requires a current Engine.
    static UiSystem& Ensure();

    int tickOrder() const override { return -100; }  // lays out before the event system dispatches
    void OnInputDispatch() override;
    void OnCameraBrain() override;

    // ---- screen ----
    Vector2 screenSize() const;
    // The area not covered by notches and rounded corners, screen px. Defaults to the whole screen.
    Rect safeArea() const;
    // Sets the device safe area (desktop and tests); clipped to the screen. An empty or inverted
    // rectangle is refused with a logged error.
    void SetSafeArea(Rect area);
    // Back to the whole screen.
    void ResetSafeArea();
    // The safe area as insets from the screen's edges (px; a notched phone's), kept across screen-size
    // changes. Negative or non-finite insets are refused with a logged error; insets that leave no room
    // give the whole screen. SetSafeArea and ResetSafeArea replace them.
    void SetSafeAreaInsets(UiInsets insets);

    // The screen's density in dots per inch (the desktop reads its display's; tests and --dpi set it).
    // Canvases whose scaler follows the density never shrink below a size readable at it.
    float displayDpi() const { return _displayDpi; }
    // Values outside 20..2000 (or not finite) are refused with a logged error.
    void SetDisplayDpi(float dpi);

    // The player's own scale of the whole interface (larger text), on top of every canvas's scaler (> 0;
    // other values are refused with a logged error). Relays out every canvas when it changes.
    float userScale() const { return _userScale; }
    void SetUserScale(float scale);

    // ---- layout ----
    // Brings every canvas up to date; cheap when nothing changed.
    void UpdateLayout();
    // Forces a full relayout of every canvas at the next update.
    void MarkAllDirty();
    // Number of canvases laid out since creation (diagnostics, tests, benchmarks).
    std::uint64_t layoutPassCount() const { return _layoutPasses; }
    // Elements laid out in the last pass of all canvases.
    std::size_t elementCount() const;

    // ---- hit testing ----
    // Topmost raycast target under the screen point that blocks raycasts, if any.
    std::optional<UiRaycastHit> Raycast(Vector2 screenPoint);
    // Every raycast target under the point that blocks raycasts, topmost first.
    std::vector<UiRaycastHit> RaycastAll(Vector2 screenPoint);

    // ---- drawing ----
    // The draw list of the current state (rebuilt only when something changed).
    const UiDrawList& BuildDrawList();

    // ---- sprites ----
    // Registers or replaces a sprite by name.
    void RegisterSprite(std::string name, SpriteInfo info);
    // The sprite, or nullptr; an unknown name logs one error per name ("Sprite not found: …").
    const SpriteInfo* FindSprite(std::string_view name);

    // ---- selection ----
    // The selected object (the focused input field, the last pressed selectable), or nullptr.
    GameObject* selected() const { return _selected.Get(); }
    // Deselects the previous object and selects `object` (nullptr: none), calling their select and
    // deselect handlers.
    void SetSelected(GameObject* object);

    // ---- panels ----
    // Raised when a panel announces it was shown or hidden (see UiPanels.h). The headless runner writes
    // "ui" trace events from it.
    Event<const UiPanelEvent&> panelChanged;
    void NotifyPanel(const GameObject& panel, bool shown);

    // ---- used by UI components ----
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // A value affecting layout (or only drawing) changed on an element of `canvas` (nullptr: unknown).
    void MarkLayoutDirty(Canvas* canvas);
    void MarkVisualDirty();
    // A change of the tree's shape (activation, new or removed element) under `canvas` (nullptr: any).
    void MarkStructureDirty(Canvas* canvas);
    bool inLayout() const { return _inLayout; }

private:
    float _userScale = 1.0f;
    friend class UiLayout;

    UiCanvasTree* FindTree(const Canvas* canvas);
    void SortCanvases();
    void RaycastInto(Vector2 screenPoint, std::vector<UiRaycastHit>& out, bool firstOnly);
    void AppendDrawCommands(const UiCanvasTree& tree);

    std::vector<std::unique_ptr<UiCanvasTree>> _canvases;  // by sorting order, then registration
    std::uint64_t _canvasSerial = 0;
    bool _sortDirty = false;
    bool _anyDirty = true;
    bool _visualDirty = true;
    bool _inLayout = false;
    std::uint64_t _checkedStamp = ~0ull;  // Transform::CurrentStamp() at the last check
    std::int64_t _checkedFrame = -1;
    std::uint64_t _layoutPasses = 0;
    std::optional<Rect> _safeArea;
    std::optional<UiInsets> _safeInsets;
    float _displayDpi = kReferenceDpi;
    Vector2 _lastScreen{0.0f, 0.0f};
    UiDrawList _drawList;
    std::unordered_map<std::string, SpriteInfo> _sprites;
    std::unordered_set<std::string> _missingSprites;
    std::vector<UiRaycastHit> _hitScratch;
    Ref<GameObject> _selected;
};

}  // namespace engine
