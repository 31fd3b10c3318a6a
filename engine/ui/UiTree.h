#pragma once
// Internal to the UI module: the flat, laid-out form of one canvas's tree that UiSystem keeps between
// passes, and the layout passes over it (UiLayout.cpp). Not for game code.
//
// Nodes are in hierarchy order (parent before children, siblings in order), which is also draw order.
// Raw pointers in a node are valid while the tree is clean: any activation, destruction or hierarchy
// change marks the tree's structure dirty and the nodes are rebuilt before anything reads them again.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class GameObject;
class Graphic;
class Image;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectTransform;
class SafeArea;
class Text;
class Transform;
struct UiRectData;

struct UiNode {
    RectTransform* rect = nullptr;
    UiRectData* data = nullptr;  // rect->layoutData()
    Transform* transform = nullptr;
    GameObject* object = nullptr;
    int parent = -1;
    int end = 0;                   // index past the last node of this subtree
    std::uint32_t childBegin = 0;  // this node's entries in UiCanvasTree::children
    std::uint32_t childCount = 0;
    std::uint64_t stamp = 0;  // Transform::localChangeStamp() after the last pass

    // Components found on the object when the tree was built (enabled ones only).
    Graphic* graphic = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    LayoutGroup* group = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    SafeArea* safeArea = nullptr;
    Mask* mask = nullptr;
    bool clipsChildren = false;  // Mask or RectMask2D

    // Layout inputs by axis.
    float min[2] = {0, 0}, preferred[2] = {0, 0}, flexible[2] = {0, 0};
    Vector2 localPosition;  // in the parent's space

    // Results.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    UiClip clip;       // applied to this node
    UiClip childClip;  // applied to its children
};

struct UiChildEntry {
    const Transform* transform = nullptr;
    bool active = false;
};

struct UiCanvasTree {
    Ref<Canvas> canvas;
    Canvas* rawCanvas = nullptr;
    std::uint64_t serial = 0;  // registration order, breaks sorting ties
    int sortingOrder = 0;
    bool root = true;
    bool structureDirty = true;
    bool layoutDirty = true;
    std::vector<UiNode> nodes;
    std::vector<UiChildEntry> children;
};

// The passes; see UiSystem.h for their order.
class UiLayout {
public:
    // Rebuilds the node list from the live hierarchy under the canvas.
    static void Build(UiCanvasTree& tree);
    // Lays every node out for a screen of `screen` px with the given safe area.
    static void Run(UiCanvasTree& tree, Vector2 screen, const Rect& safeArea);
    // True when the live hierarchy still matches the node list; sets layoutDirty when a transform moved.
    static bool Matches(UiCanvasTree& tree);
};

}  // namespace engine
