/*
 * Builds UI objects in code, each a game object carrying a RectTransform. The element helpers all
 * go through the overload taking a Transform parent, so the object is created under its parent
 * before its anchors, size or position are set.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace UiBuild {

Canvas& CreateCanvas(std::string name, int sortingOrder) {
    // Comes first because UI components report to the UI system when they appear.
    UiSystem::Ensure();
    GameObjectDef def;
    def.name = std::move(name);
    GameObject& object = GameObject::Create(def);
    object.AddComponent<RectTransform>();
    // Built canvases are the game's screens: they stay readable on small and dense screens.
    object.AddComponent<CanvasScaler>().SetFollowDensity(true);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

RectTransform& CreateElement(std::string name, Transform* parent) {
    GameObjectDef def;
    def.name = std::move(name);
    def.parent = parent;
    GameObject& object = GameObject::Create(def);
    return object.AddComponent<RectTransform>();
}

RectTransform& CreateElement(std::string name, RectTransform& parent) {
    return CreateElement(std::move(name), &parent.transform());
}

RectTransform& CreateElement(std::string name, RectTransform& parent, Vector2 anchor, Vector2 anchoredPosition,
                             Vector2 size) {
    RectTransform& rect = CreateElement(std::move(name), parent);
    // Equal minimum and maximum anchors pin the element to one point, so the size delta is its
    // full size: 200x50 stays 200x50 however large the parent is.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

RectTransform& CreateStretched(std::string name, RectTransform& parent) {
    RectTransform& rect = CreateElement(std::move(name), parent);
    rect.StretchToParent();
    return rect;
}

}  // namespace UiBuild
}  // namespace engine
