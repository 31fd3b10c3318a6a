#pragma once
// EventSystem: the engine subsystem that routes the one pointer (the mouse, the first touch, or injected
// events) and the back key of one Engine. Platform front ends and tests inject events through Input
// (Input.h); they are taken in at frame step 1 and dispatched in step 4, in the order injected, after
// the UI layout is brought up to date.
//
// Routing follows the raycast: the topmost raycast target under the pointer (see UiSystem::Raycast)
// receives the event, or its nearest ancestor with a handler for it. A panel with a raycast target on
// top therefore blocks what lies beneath, a graphic with raycastTarget off lets the pointer through,
// and so does everything under a canvas group that does not block raycasts.
//
// One gesture: down goes to the nearest PointerDownHandler (the press object; the nearest
// PointerClickHandler when none), and the nearest DragHandler becomes the drag object. Moving at least
// dragThreshold px from the press (or at once when the drag object cleared useDragThreshold) begins the
// drag; from then each move sends a drag event whose delta is the movement since the previous event of
// the gesture (for the first one: since the press), so the drag deltas of a gesture add up to its whole
// movement. When the drag object is not the press object, the press object gets its up event then and
// no click. Up goes to the press object; the click follows when the pointer is released over the same
// click handler; the drag ends. Pressing selects the nearest selectable (focusing an input field);
// pressing elsewhere deselects. Typed text and editing keys go to the selected object.

#include <string>
#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class GameObject;

enum class PointerAction { Down, Move, Up };

class EventSystem final : public EngineSubsystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The current Engine's event system, or nullptr.
    static EventSystem* Current();
    // The current Engine's event system, added when missing (a UiSystem too). Requires a current Engine.
    static EventSystem& Ensure();

    void OnPlatformEvents() override;
    void OnInputDispatch() override;

    // ---- injection (see Input.h) ----
    void QueuePointer(PointerAction action, Vector2 screenPosition);
    void QueueBack();
    void QueueText(std::string utf8);
    void QueueKey(UiKey key);

    // ---- state ----
    // px a pressed pointer must move before a drag begins (>= 0).
    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels);
    Vector2 pointerPosition() const { return _position; }
    bool pointerHeld() const { return _held; }
    bool pointerDownThisFrame() const { return _downThisFrame; }
    bool pointerUpThisFrame() const { return _upThisFrame; }
    bool backPressedThisFrame() const { return _backThisFrame; }
    // The gesture in progress (empty objects when the pointer is up).
    const PointerEventData& currentPointer() const { return _data; }
    // Raised in step 4 for every back key press, after pointer events injected before it.
    Event<> onBack;
    // One pointer event or back key press as step 1 takes it in, in order (what a replay records).
    struct TakenInput {
        bool back = false;
        PointerAction action = PointerAction::Down;
        Vector2 position;
    };
    Event<const TakenInput&> takenIn;

private:
    struct Queued {
        enum class Kind { Pointer, Back, Text, Key } kind = Kind::Pointer;
        PointerAction action = PointerAction::Down;
        Vector2 position;
        std::string text;
        UiKey key = UiKey::Return;
    };

    void Process(const Queued& event);
    void PointerDown(Vector2 position, GameObject* over);
    void PointerMove(Vector2 position, GameObject* over);
    void PointerUp(Vector2 position, GameObject* over);
    void UpdateHover(GameObject* over);
    GameObject* TopmostAt(Vector2 position);

    std::vector<Queued> _pending;  // injected, for the next step 1
    std::vector<Queued> _frame;    // taken in at step 1, dispatched at step 4
    PointerEventData _data;
    Ref<GameObject> _hover;  // nearest enter/exit handler under the pointer
    Vector2 _position;
    Vector2 _lastDelivered;
    float _dragThreshold = 10.0f;
    bool _held = false;
    bool _downThisFrame = false;
    bool _upThisFrame = false;
    bool _backThisFrame = false;
};

}  // namespace engine
