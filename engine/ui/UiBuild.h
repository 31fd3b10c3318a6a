#pragma once
// Small builders for UI objects, used by screen builders and tests: every UI object needs a
// RectTransform next to its Transform, and a canvas wants its scaler. They create objects in the
// current Engine like GameObject::Create.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;
class Transform;

namespace UiBuild {
// A root canvas with a CanvasScaler at the 1920 × 1080 reference (match 0: widths), and its object.
Canvas& CreateCanvas(std::string name, int sortingOrder = 0);
// A UI object under `parent` (nullptr: a scene root) with its RectTransform.
RectTransform& CreateElement(std::string name, Transform* parent);
RectTransform& CreateElement(std::string name, RectTransform& parent);
// As CreateElement, placed with the given anchors (both at `anchor`), anchored position and size.
RectTransform& CreateElement(std::string name, RectTransform& parent, Vector2 anchor, Vector2 anchoredPosition,
                             Vector2 size);
// As CreateElement, stretched over the whole parent.
RectTransform& CreateStretched(std::string name, RectTransform& parent);
}  // namespace UiBuild

}  // namespace engine
