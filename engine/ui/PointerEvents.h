#pragma once
// The pointer events the event system (engine/input) delivers to UI components, and the handler
// interfaces components implement to receive them. A component may implement any number of them; the
// event system finds the nearest handler on the object under the pointer or its ancestors.
//
// Positions are screen pixels, origin at the bottom left. `delta` is the movement since the last event
// delivered to the same pointer gesture (for the first drag event: since the press), so the deltas of
// one gesture always add up to its whole movement.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position;                 // px, where the pointer is now
    Vector2 delta;                    // px, movement since the last event of this gesture
    Vector2 pressPosition;            // px, where the pointer went down
    Ref<GameObject> pointerEnter;     // topmost raycast target under the pointer (may be empty)
    Ref<GameObject> pointerPress;     // object that received the down event (or would get the click)
    Ref<GameObject> pointerDrag;      // object that receives drag events
    Ref<GameObject> rawPointerPress;  // topmost raycast target at the press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a potential-drag handler may clear it to drag from the first pixel
    int clickCount = 0;
    float clickTime = 0.0f;  // s of real time of the last click
};

// Keys the event system routes to the selected object (the focused input field).
enum class UiKey { Backspace, Delete, Return, Left, Right, Home, End };

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Called at the press on the object that would receive drags, before any drag starts.
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Selection: the pressed selectable becomes the selected object; pressing elsewhere deselects it.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Typed text and editing keys, delivered to the selected object.
class TextInputHandler {
public:
    virtual ~TextInputHandler() = default;
    // UTF-8 text typed since the last frame (ill-formed bytes already replaced).
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(UiKey key) = 0;
};

}  // namespace engine
