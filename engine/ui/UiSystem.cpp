/*
 * Keeps each registered canvas as a flat node list and derives layout, pointer hits and draw
 * commands from those lists. Setters and components only set dirty flags; UpdateLayout then checks
 * the hierarchy, sorts the canvases, rebuilds nodes where the structure changed and lays out what
 * is dirty. Raycasts and BuildDrawList call UpdateLayout first, because they follow raw pointers
 * held in the nodes. Hit testing walks canvases and nodes backwards and drawing walks them
 * forwards, so both depend on the same sort order. The sprite table feeds drawing, while selection
 * and panel events stand apart from layout.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {

UiSystem::UiSystem() = default;
// Defined here because destroying the unique_ptr<UiCanvasTree> elements needs the complete type,
// which the header only forward-declares.
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSubsystem<UiSystem>() : nullptr;
}

UiSystem& UiSystem::Ensure() {
    Engine& engine = Engine::Current();
    return engine.GetOrAddSubsystem<UiSystem>();
}

void UiSystem::OnInputDispatch() {
    UpdateLayout();
}
// A second update ahead of drawing picks up changes made after input dispatch; it returns early
// when nothing changed in between.
void UiSystem::OnCameraBrain() {
    UpdateLayout();
}

// ---- screen --------------------------------------------------------------------------------------------

Vector2 UiSystem::screenSize() const {
    const Engine& e = engine();
    return Vector2{static_cast<float>(e.screenWidth()), static_cast<float>(e.screenHeight())};
}

Rect UiSystem::safeArea() const {
    const Vector2 screen = screenSize();
    const Rect full{0.0f, 0.0f, screen.x, screen.y};
    // Insets win over a stored rectangle and are applied to the current screen size on every read.
    // With y pointing up, a 1080x1920 screen with top 90 and bottom 30 gives y from 30 to 1830.
    if (_safeInsets) {
        const UiInsets& i = *_safeInsets;
        const float x0 = i.left, x1 = screen.x - i.right, y0 = i.bottom, y1 = screen.y - i.top;
        if (x1 <= x0 || y1 <= y0) return full;
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    if (!_safeArea) return full;
    const Rect& a = *_safeArea;
    // Clipping happens on read, so the stored rectangle stays intact across screen-size changes.
    // An area wholly off screen collapses: on an 800 px wide screen, x 900..1000 clamps to
    // 800..800 and the full screen is returned.
    const float x0 = std::clamp(a.xMin(), 0.0f, screen.x), x1 = std::clamp(a.xMax(), 0.0f, screen.x);
    const float y0 = std::clamp(a.yMin(), 0.0f, screen.y), y1 = std::clamp(a.yMax(), 0.0f, screen.y);
    if (x1 <= x0 || y1 <= y0) return full;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

void UiSystem::SetSafeArea(Rect area) {
    // Written as !(x > 0) so that NaN fails as well; the isfinite checks then turn away
    // infinities.
    if (!(area.width > 0.0f) || !(area.height > 0.0f) || !std::isfinite(area.x) || !std::isfinite(area.y) ||
        !std::isfinite(area.width) || !std::isfinite(area.height)) {
        Log::Error("UiSystem.SetSafeArea: the area must have a positive size; kept the previous one");
        return;
    }
    _safeArea = area;
    // At most one of the two safe-area forms is set at a time; safeArea() would otherwise keep
    // preferring the old insets over this rectangle.
    _safeInsets.reset();
    MarkAllDirty();
}

void UiSystem::ResetSafeArea() {
    _safeArea.reset();
    _safeInsets.reset();
    MarkAllDirty();
}

void UiSystem::SetSafeAreaInsets(UiInsets insets) {
    for (float v : {insets.left, insets.top, insets.right, insets.bottom}) {
        if (!std::isfinite(v) || v < 0.0f) {
            Log::Error("UiSystem.SetSafeAreaInsets: insets must be numbers >= 0; kept the previous safe area");
            return;
        }
    }
    _safeInsets = insets;
    _safeArea.reset();
    MarkAllDirty();
}

void UiSystem::SetDisplayDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi < 20.0f || dpi > 2000.0f) {
        Log::Error("UiSystem.SetDisplayDpi: " + std::to_string(dpi) + " is not a density in 20..2000; kept " +
                   std::to_string(static_cast<int>(_displayDpi)));
        return;
    }
    // An unchanged value returns before MarkAllDirty, so setting the same density repeatedly costs
    // no relayout.
    if (dpi == _displayDpi) return;
    _displayDpi = dpi;
    MarkAllDirty();
}

// ---- dirty tracking ------------------------------------------------------------------------------------

UiCanvasTree* UiSystem::FindTree(const Canvas* canvas) {
    // Compares raw addresses and never dereferences the canvas, so it does not depend on the Ref
    // still being alive.
    for (auto& tree : _canvases)
        if (tree->rawCanvas == canvas) return tree.get();
    return nullptr;
}

void UiSystem::SetUserScale(float scale) {
    if (!std::isfinite(scale) || scale <= 0.0f) {
        Log::Error("UiSystem: the interface's scale must be a number > 0");
        return;
    }
    if (scale == _userScale) return;
    _userScale = scale;
    MarkAllDirty();
}

void UiSystem::MarkAllDirty() {
    // Marking the structure is the strongest request: UpdateLayout rebuilds the nodes and then
    // sets layoutDirty itself.
    for (auto& tree : _canvases) tree->structureDirty = true;
    _anyDirty = true;
    _sortDirty = true;
    _visualDirty = true;
}

void UiSystem::MarkLayoutDirty(Canvas* canvas) {
    // Changes reported while the passes run are ignored; otherwise layout's own writes would mark
    // the trees dirty again and each update would cause another.
    if (_inLayout) return;
    UiCanvasTree* tree = canvas ? FindTree(canvas) : nullptr;
    if (tree != nullptr) {
        tree->layoutDirty = true;
    } else {
        // A null or unregistered canvas gives no tree to narrow the change to, so every tree is
        // laid out again.
        for (auto& t : _canvases) t->layoutDirty = true;
    }
    _anyDirty = true;
    _visualDirty = true;
}

void UiSystem::MarkVisualDirty() {
    // Leaves _anyDirty alone: a colour change, for example, needs a new draw list but no layout
    // pass.
    _visualDirty = true;
}

void UiSystem::MarkStructureDirty(Canvas* canvas) {
    if (_inLayout) return;
    UiCanvasTree* tree = canvas ? FindTree(canvas) : nullptr;
    if (tree != nullptr) {
        tree->structureDirty = true;
    } else {
        for (auto& t : _canvases) t->structureDirty = true;
        _sortDirty = true;  // a canvas may have become, or stopped being, a root
    }
    _anyDirty = true;
    _visualDirty = true;
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // Registering twice is harmless and keeps the first serial, so the canvas holds its place
    // among those with equal sorting order.
    if (FindTree(&canvas) != nullptr) return;
    auto tree = std::make_unique<UiCanvasTree>();
    tree->canvas = Ref<Canvas>(canvas);
    tree->rawCanvas = &canvas;
    tree->serial = ++_canvasSerial;
    _canvases.push_back(std::move(tree));
    // Passing nullptr marks every tree and requests a sort, since a new canvas can change which
    // canvases are roots.
    MarkStructureDirty(nullptr);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const std::unique_ptr<UiCanvasTree>& t) { return t->rawCanvas == &canvas; });
    MarkStructureDirty(nullptr);
}

void UiSystem::SortCanvases() {
    // Dead canvases must go first, because the loop below dereferences each Ref.
    std::erase_if(_canvases, [](const std::unique_ptr<UiCanvasTree>& t) { return !t->canvas.IsAlive(); });
    for (auto& tree : _canvases) {
        Canvas& canvas = *tree->canvas;
        tree->sortingOrder = canvas.sortingOrder();
        tree->root = canvas.isRootCanvas();
    }
    // Lowest order comes first and is drawn first. Canvases with serials 1, 2, 3 and orders 5, 0,
    // 5 end up as 2, 1, 3, so the later registration lies on top in a tie.
    std::stable_sort(_canvases.begin(), _canvases.end(), [](const auto& a, const auto& b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial < b->serial;
    });
    _sortDirty = false;
}

std::size_t UiSystem::elementCount() const {
    std::size_t n = 0;
    for (const auto& tree : _canvases) n += tree->nodes.size();
    return n;
}

void UiSystem::UpdateLayout() {
    // Stops recursion when code running inside a layout pass asks for a value that would trigger
    // an update.
    if (_inLayout) return;
    const Vector2 screen = screenSize();
    // Must precede the early return below: a resize changes neither the dirty flags nor the
    // transform stamp by itself.
    if (screen.x != _lastScreen.x || screen.y != _lastScreen.y) {
        _lastScreen = screen;
        MarkAllDirty();
    }
    const std::int64_t frame = engine().clock().frameCount;
    // Nothing to look at when no property changed, no transform anywhere changed and this frame was
    // already checked (sibling moves made straight on the Transform are caught once per frame).
    if (!_anyDirty && Transform::CurrentStamp() == _checkedStamp && frame == _checkedFrame) return;

    _inLayout = true;
    for (auto& treePtr : _canvases) {
        UiCanvasTree& tree = *treePtr;
        if (!tree.canvas.IsAlive()) {
            // The nodes hold raw pointers into the destroyed hierarchy, so they are dropped at
            // once. The tree itself is erased later by SortCanvases, since erasing here would
            // invalidate this loop.
            tree.nodes.clear();
            tree.children.clear();
            _sortDirty = true;
            continue;
        }
        // Matches can also set layoutDirty when a transform merely moved, which leads to a layout
        // without a rebuild. It is skipped when a rebuild is already due.
        if (!tree.structureDirty && !UiLayout::Matches(tree)) tree.structureDirty = true;
        // A hierarchy edit may have put a canvas under another one, or taken it out.
        if (tree.structureDirty) _sortDirty = true;
    }
    // Runs between the two loops so that dead trees are gone and the order and root flags are
    // current before Build and Run.
    if (_sortDirty) SortCanvases();
    const Rect safe = safeArea();
    for (auto& treePtr : _canvases) {
        UiCanvasTree& tree = *treePtr;
        if (tree.structureDirty) {
            UiLayout::Build(tree);
            tree.structureDirty = false;
            tree.layoutDirty = true;
        }
        if (tree.layoutDirty) {
            UiLayout::Run(tree, screen, safe);
            tree.layoutDirty = false;
            _visualDirty = true;
            // Counts canvases, not updates: one call that lays out three dirty canvases adds 3.
            ++_layoutPasses;
        }
    }
    // Read after the passes, so stamp changes made during layout do not count as new changes at
    // the next call.
    _checkedStamp = Transform::CurrentStamp();
    _checkedFrame = frame;
    _anyDirty = false;
    _inLayout = false;
}

// ---- hit testing ---------------------------------------------------------------------------------------

namespace {
bool Inside(const UiNode& node, Vector2 point) {
    // The clip rectangle is compared with the screen point directly, before the point is converted
    // to local space. Edges count as inside here and in the rectangle test below.
    if (node.clip.enabled && !(point.x >= node.clip.rect.xMin() && point.x <= node.clip.rect.xMax() &&
                               point.y >= node.clip.rect.yMin() && point.y <= node.clip.rect.yMax())) {
        return false;
    }
    const UiRectData& rt = *node.data;
    // UiMatrix::Inverse falls back to identity for a collapsed transform, which would compare a
    // screen point with a local rectangle.
    if (!rt.invertible) return false;
    // Moving the point into local space, rather than the rectangle to the screen, keeps the test
    // exact for rotated and scaled elements.
    const Vector2 local = rt.worldInverse.MultiplyPoint(point);
    const Rect& r = rt.rect;
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}
}  // namespace

void UiSystem::RaycastInto(Vector2 point, std::vector<UiRaycastHit>& out, bool firstOnly) {
    UpdateLayout();
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        const UiCanvasTree& tree = **it;
        // Later nodes are drawn over earlier ones, so the backward walk meets the topmost first.
        // The signed index lets the loop end at -1 and handles an empty list.
        for (int i = static_cast<int>(tree.nodes.size()) - 1; i >= 0; --i) {
            const UiNode& node = tree.nodes[static_cast<std::size_t>(i)];
            // Alpha plays no part here: a fully transparent graphic is skipped when drawing but
            // can still be hit.
            if (node.graphic == nullptr || !node.blocksRaycasts || !node.graphic->raycastTarget()) continue;
            if (!Inside(node, point)) continue;
            out.push_back(UiRaycastHit{Ref<GameObject>(node.object), Ref<Graphic>(node.graphic), tree.sortingOrder, i});
            if (firstOnly) return;
        }
    }
}

std::optional<UiRaycastHit> UiSystem::Raycast(Vector2 point) {
    // The scratch vector is a member so that its storage is reused between calls; it must be
    // cleared because RaycastInto appends.
    _hitScratch.clear();
    RaycastInto(point, _hitScratch, true);
    if (_hitScratch.empty()) return std::nullopt;
    return _hitScratch.front();
}

std::vector<UiRaycastHit> UiSystem::RaycastAll(Vector2 point) {
    std::vector<UiRaycastHit> hits;
    RaycastInto(point, hits, false);
    return hits;
}

// ---- drawing -------------------------------------------------------------------------------------------

void UiSystem::AppendDrawCommands(const UiCanvasTree& tree) {
    for (const UiNode& node : tree.nodes) {
        if (node.graphic == nullptr) continue;
        // Hides only the mask's own graphic; its children are separate nodes and are still drawn.
        if (node.mask != nullptr && !node.mask->showMaskGraphic()) continue;
        Color color = node.graphic->drawColor();
        color.a *= node.alpha;
        if (color.a <= 0.0f) continue;
        const UiRectData& rt = *node.data;
        const auto id = static_cast<std::uint64_t>(node.object->instanceId());
        if (node.image != nullptr) {
            const Image& image = *node.image;
            UiDrawQuad quad;
            Rect uv;
            const Rect r = image.DrawnRect(rt.rect, &uv);
            if (r.width <= 0.0f || r.height <= 0.0f) continue;
            // Each corner is transformed separately so rotation and shear survive. The order is
            // (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
            quad.corners[0] = rt.world.MultiplyPoint({r.xMin(), r.yMin()});
            quad.corners[1] = rt.world.MultiplyPoint({r.xMin(), r.yMax()});
            quad.corners[2] = rt.world.MultiplyPoint({r.xMax(), r.yMax()});
            quad.corners[3] = rt.world.MultiplyPoint({r.xMax(), r.yMin()});
            quad.color = color;
            quad.sprite = image.sprite();
            // An empty sprite name is a plain quad, not a missing sprite.
            quad.spriteMissing = !image.sprite().empty() && FindSprite(image.sprite()) == nullptr;
            if (const SpriteInfo* info = image.sprite().empty() ? nullptr : FindSprite(image.sprite())) {
                // Maps the image's uv into the sprite's region of the texture. A region with x 0.5
                // and width 0.25, combined with uv x 0.5 and width 0.5, gives x 0.625 and width
                // 0.125.
                quad.uv = Rect{info->uv.x + uv.x * info->uv.width, info->uv.y + uv.y * info->uv.height,
                               uv.width * info->uv.width, uv.height * info->uv.height};
            } else {
                quad.uv = uv;
            }
            quad.type = image.type();
            quad.fillMethod = image.fillMethod();
            quad.fillAmount = image.type() == ImageType::Filled ? image.fillAmount() : 1.0f;
            quad.fillOrigin = image.fillOrigin();
            quad.fillClockwise = image.fillClockwise();
            quad.clip = node.clip;
            quad.objectId = id;
            // The command stores the index its quad is about to get, so it is pushed before the
            // quad. Commands keep the draw order across the separate quad and text arrays.
            _drawList.commands.push_back(
                {UiDrawCommand::Kind::Quad, static_cast<std::uint32_t>(_drawList.quads.size())});
            _drawList.quads.push_back(std::move(quad));
        } else if (node.text != nullptr) {
            const Text& text = *node.text;
            const TextLayoutResult& layout = text.LayoutFor(rt.rect.width, rt.rect.height);
            if (layout.glyphs.empty()) continue;
            UiDrawText run;
            const Font& font = text.fontData();
            run.fontPath = font.Path();
            run.fontMissing = font.IsFallback();
            // The determinant is an area factor, so its root is the average linear scale: 2 by 2
            // gives 2, and 4 by 1 also gives 2. The absolute value keeps mirrored transforms
            // valid.
            const float scale = std::sqrt(std::fabs(rt.world.Determinant()));
            run.fontSize = layout.fontSize * scale;
            run.effect = text.effect();
            run.effect.distance *= scale;
            run.rotation = std::atan2(rt.world.b, rt.world.a) * Mathf::Rad2Deg;
            run.clip = node.clip;
            run.objectId = id;
            run.glyphs.reserve(layout.glyphs.size());
            const Vector2 origin{rt.rect.x, rt.rect.y};
            for (const TextGlyph& g : layout.glyphs) {
                if (g.box.xMax <= g.box.xMin) continue;  // blanks draw nothing
                UiDrawGlyph glyph;
                glyph.codePoint = g.codePoint;
                glyph.pen = rt.world.MultiplyPoint(origin + Vector2{g.x, g.y});
                const Vector2 lo = rt.world.MultiplyPoint(origin + Vector2{g.box.xMin, g.box.yMin});
                const Vector2 hi = rt.world.MultiplyPoint(origin + Vector2{g.box.xMax, g.box.yMax});
                // A mirrored or rotated transform can swap the two corners, so minimum and maximum
                // are sorted again.
                glyph.box =
                    GlyphBox{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
                // Tagged glyphs keep their own colour but still fade with the element: a tag alpha
                // of 0.5 under an element alpha of 0.5 draws at 0.25.
                if (g.colorTagged) {
                    glyph.color = g.color;
                    glyph.color.a *= color.a;
                } else {
                    glyph.color = color;
                }
                run.glyphs.push_back(glyph);
            }
            _drawList.commands.push_back(
                {UiDrawCommand::Kind::Text, static_cast<std::uint32_t>(_drawList.texts.size())});
            _drawList.texts.push_back(std::move(run));
        }
    }
}

const UiDrawList& UiSystem::BuildDrawList() {
    // Comes before the flag test because a layout pass sets _visualDirty. The returned reference
    // is to a member that the next rebuild overwrites.
    UpdateLayout();
    if (!_visualDirty) return _drawList;
    _drawList.Clear();
    for (const auto& tree : _canvases) AppendDrawCommands(*tree);
    _visualDirty = false;
    return _drawList;
}

// ---- sprites -------------------------------------------------------------------------------------------

void UiSystem::RegisterSprite(std::string name, SpriteInfo info) {
    if (name.empty() || !(info.width > 0.0f) || !(info.height > 0.0f)) {
        Log::Error("UiSystem.RegisterSprite: a sprite needs a name and a positive size; '" + name + "' ignored");
        return;
    }
    // Must come before the next statement, which moves from name. Forgetting the miss lets a later
    // failed lookup be logged again.
    _missingSprites.erase(name);
    _sprites[std::move(name)] = std::move(info);
    MarkAllDirty();
}

const SpriteInfo* UiSystem::FindSprite(std::string_view name) {
    const std::string key(name);
    auto it = _sprites.find(key);
    if (it != _sprites.end()) return &it->second;
    // insert reports true only for a name not yet in the set, which limits the log to one line
    // although drawing looks sprites up on each rebuild.
    if (_missingSprites.insert(key).second) {
        Log::Error("Sprite not found: " + key + " (drawn as a plain quad)");
    }
    return nullptr;
}

// ---- selection ----------------------------------------------------------------------------------------

void UiSystem::SetSelected(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object) return;
    // Stored before any handler runs, so a handler that reads selected() sees the new object.
    _selected = Ref<GameObject>(object);
    if (old != nullptr) {
        for (DeselectHandler* h : old->GetComponents<DeselectHandler>()) h->OnDeselect();
    }
    // A deselect handler may have selected something else meanwhile; only announce what is current.
    if (object != nullptr && _selected.Get() == object) {
        for (SelectHandler* h : object->GetComponents<SelectHandler>()) h->OnSelect();
    }
}

// ---- panels --------------------------------------------------------------------------------------------

void UiSystem::NotifyPanel(const GameObject& panel, bool shown) {
    std::string path = panel.name;
    // Builds the path from the leaf upwards: "Shop", then "Menu/Shop", then "Canvas/Menu/Shop".
    for (const Transform* t = panel.transform().parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    panelChanged.Invoke(UiPanelEvent{shown, std::move(path)});
}

}  // namespace engine
