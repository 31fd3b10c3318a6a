/*
 * Turns queued pointer, back, text and key events into calls on the handlers of UI objects. The
 * Queue methods append to _pending; OnPlatformEvents moves that batch to _frame and sets the
 * per-frame flags, and OnInputDispatch then empties _frame through Process, so the two must run in
 * that order each frame. Process raycasts each pointer event and hands the hit to PointerDown,
 * PointerMove or PointerUp, which share _data, _held and _lastDelivered for the length of one
 * gesture. Handlers can change or destroy objects, so targets kept from one event to the next are
 * Refs.
 */
#include "engine/input/EventSystem.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The result is a separate list, so a handler component added while the calls run is not called in
// that round.
template <class H>
std::vector<H*> LiveHandlers(GameObject& object) {
    std::vector<H*> out;
    if (!object.activeInHierarchy()) return out;
    for (H* h : object.GetComponents<H>()) {
        auto* behaviour = dynamic_cast<Behaviour*>(h);
        // A handler that is not a Behaviour has no enabled state to check; the active object is
        // enough for it.
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) out.push_back(h);
    }
    return out;
}

// The object itself or its nearest ancestor with a live handler of type H.
template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* object = start; object != nullptr;) {
        // An object whose handlers are all disabled is passed over like one without any, and the
        // search goes on to its parent.
        if (!LiveHandlers<H>(*object).empty()) return object;
        Transform* parent = object->transform().parent();
        object = parent ? &parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Calls every live handler of type H on the object; the object may be gone afterwards.
template <class H, class F>
void Execute(const Ref<GameObject>& target, F&& call) {
    GameObject* object = target.Get();
    // Lets callers pass an empty Ref unchecked, such as pointerPress after a press that no handler
    // took.
    if (object == nullptr) return;
    for (H* h : LiveHandlers<H>(*object)) call(*h);
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSubsystem<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Ensure() {
    Engine& engine = Engine::Current();
    // Raycasts and the selection come from the UiSystem; without one TopmostAt finds nothing and
    // typed text is dropped.
    UiSystem::Ensure();
    return engine.GetOrAddSubsystem<EventSystem>();
}

void EventSystem::SetDragThreshold(float pixels) {
    // The negated comparison also catches NaN, which pixels < 0 would let through. Zero is allowed
    // and lets the first move of a held pointer begin the drag.
    if (!(pixels >= 0.0f) || !std::isfinite(pixels)) {
        Log::Error("EventSystem.SetDragThreshold: the threshold must be a number >= 0; ignored");
        return;
    }
    _dragThreshold = pixels;
}

void EventSystem::QueuePointer(PointerAction action, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error("Input: pointer position is not finite; event ignored");
        return;
    }
    Queued q;
    q.kind = Queued::Kind::Pointer;
    q.action = action;
    q.position = position;
    _pending.push_back(std::move(q));
}

void EventSystem::QueueBack() {
    Queued q;
    q.kind = Queued::Kind::Back;
    _pending.push_back(std::move(q));
}

void EventSystem::QueueText(std::string utf8) {
    Queued q;
    q.kind = Queued::Kind::Text;
    q.text = EncodeUtf8(DecodeUtf8(utf8));
    _pending.push_back(std::move(q));
}

void EventSystem::QueueKey(UiKey key) {
    Queued q;
    q.kind = Queued::Kind::Key;
    q.key = key;
    _pending.push_back(std::move(q));
}

void EventSystem::OnPlatformEvents() {
    _frame.clear();
    // Input queued by a takenIn listener lands in _pending, so it neither changes the list walked
    // below nor joins this frame.
    _frame.swap(_pending);
    _downThisFrame = _upThisFrame = false;
    _backThisFrame = false;
    for (const Queued& q : _frame) {
        if (q.kind == Queued::Kind::Back) {
            _backThisFrame = true;
            takenIn.Invoke(TakenInput{.back = true, .action = PointerAction::Down, .position = {}});
        }
        if (q.kind != Queued::Kind::Pointer) continue;
        takenIn.Invoke(TakenInput{.back = false, .action = q.action, .position = q.position});
        // A press and release in one frame set both flags here, while _held changes only when the
        // events are dispatched.
        if (q.action == PointerAction::Down) _downThisFrame = true;
        if (q.action == PointerAction::Up) _upThisFrame = true;
    }
}

void EventSystem::OnInputDispatch() {
    // Handlers may inject more input: it waits for the next frame.
    std::vector<Queued> events;
    events.swap(_frame);
    for (const Queued& q : events) Process(q);
}

GameObject* EventSystem::TopmostAt(Vector2 position) {
    UiSystem* ui = UiSystem::Current();
    if (ui == nullptr) return nullptr;
    const std::optional<UiRaycastHit> hit = ui->Raycast(position);
    return hit ? hit->gameObject.Get() : nullptr;
}

void EventSystem::Process(const Queued& event) {
    switch (event.kind) {
        case Queued::Kind::Back:
            onBack.Invoke();
            return;
        case Queued::Kind::Text:
        case Queued::Kind::Key: {
            UiSystem* ui = UiSystem::Current();
            // Read anew for each event, so a press earlier in the same frame that selects a field
            // already receives the text queued after it. Only handlers on the selected object
            // itself are called; its ancestors are not searched.
            GameObject* selected = ui ? ui->selected() : nullptr;
            if (selected == nullptr) return;
            for (TextInputHandler* h : LiveHandlers<TextInputHandler>(*selected)) {
                if (event.kind == Queued::Kind::Text) {
                    h->OnTextInput(event.text);
                } else {
                    h->OnKey(event.key);
                }
            }
            return;
        }
        case Queued::Kind::Pointer:
            break;
    }
    _position = event.position;
    // One raycast per event, because the handlers of the previous event may have moved or hidden
    // what was under the pointer.
    GameObject* over = TopmostAt(event.position);
    switch (event.action) {
        case PointerAction::Down:
            PointerDown(event.position, over);
            break;
        case PointerAction::Move:
            PointerMove(event.position, over);
            break;
        case PointerAction::Up:
            PointerUp(event.position, over);
            break;
    }
}

void EventSystem::UpdateHover(GameObject* over) {
    GameObject* target = FindHandler<PointerEnterHandler>(over);
    GameObject* previous = _hover.Get();
    // Moving between two children of one handling ancestor finds the same target, so it gets no
    // exit and enter pair.
    if (target == previous) return;
    if (previous != nullptr) {
        Execute<PointerExitHandler>(_hover, [&](PointerExitHandler& h) { h.OnPointerExit(_data); });
    }
    _hover = Ref<GameObject>(target);
    if (target != nullptr) {
        Execute<PointerEnterHandler>(_hover, [&](PointerEnterHandler& h) { h.OnPointerEnter(_data); });
    }
}

void EventSystem::PointerDown(Vector2 position, GameObject* over) {
    if (_held) PointerUp(_lastDelivered, TopmostAt(_lastDelivered));  // a lost release: end that gesture first
    _data = PointerEventData{};
    _data.position = position;
    _data.pressPosition = position;
    _data.pointerEnter = Ref<GameObject>(over);
    _data.rawPointerPress = Ref<GameObject>(over);
    _data.eligibleForClick = true;
    _lastDelivered = position;
    _held = true;
    UpdateHover(over);

    // Selection changes before OnPointerDown runs, so press handlers already see the new one.
    if (UiSystem* ui = UiSystem::Current()) ui->SetSelected(FindHandler<SelectHandler>(over));

    GameObject* press = FindHandler<PointerDownHandler>(over);
    if (press != nullptr) {
        const Ref<GameObject> target(press);
        Execute<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(_data); });
    } else {
        // With no down handler the click handler becomes the press object, since PointerUp clicks
        // only when the press object and the click handler are the same.
        press = FindHandler<PointerClickHandler>(over);
    }
    _data.pointerPress = Ref<GameObject>(press);

    GameObject* drag = FindHandler<DragHandler>(over);
    _data.pointerDrag = Ref<GameObject>(drag);
    if (drag != nullptr) {
        // Runs before any movement is judged, so that a handler can still clear useDragThreshold
        // for this gesture.
        Execute<InitializePotentialDragHandler>(
            _data.pointerDrag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
    }
}

void EventSystem::PointerMove(Vector2 position, GameObject* over) {
    _data.position = position;
    _data.pointerEnter = Ref<GameObject>(over);
    UpdateHover(over);
    if (!_held || !_data.pointerDrag.IsAlive()) return;
    if (!_data.dragging) {
        const float moved = Vector2::Distance(position, _data.pressPosition);
        // Returns without touching _lastDelivered, so skipped movement is kept for the first drag
        // delta. With a threshold of 10 and a press at x = 100, a move to 104 sends nothing, 112
        // begins the drag with delta 12, and 115 adds 3.
        if (_data.useDragThreshold && moved < _dragThreshold) return;
        _data.delta = position - _lastDelivered;
        _data.dragging = true;
        Execute<BeginDragHandler>(_data.pointerDrag, [&](BeginDragHandler& h) { h.OnBeginDrag(_data); });
        if (_data.pointerPress.Get() != _data.pointerDrag.Get()) {
            // The gesture became a drag of something else (a list under a button): no click.
            Execute<PointerUpHandler>(_data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(_data); });
            _data.eligibleForClick = false;
            // The empty Ref keeps PointerUp from sending this object a second up event.
            _data.pointerPress.Reset();
        }
    }
    _data.delta = position - _lastDelivered;
    _lastDelivered = position;
    Execute<DragHandler>(_data.pointerDrag, [&](DragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::PointerUp(Vector2 position, GameObject* over) {
    if (!_held) return;
    if (_data.dragging && (position.x != _lastDelivered.x || position.y != _lastDelivered.y)) {
        PointerMove(position, over);  // the release point still counts towards the drag
    }
    _data.position = position;
    _data.pointerEnter = Ref<GameObject>(over);
    // Zero when the move above has just delivered the release point to the drag object.
    _data.delta = position - _lastDelivered;
    _lastDelivered = position;
    // Cleared before the handlers run, so they see the pointer as released while _data still
    // describes the gesture.
    _held = false;

    Execute<PointerUpHandler>(_data.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(_data); });
    GameObject* clickHandler = FindHandler<PointerClickHandler>(over);
    // The null check matters because an empty press object would otherwise equal a missing click
    // handler. Dragging the press object itself leaves eligibleForClick set, so its click still
    // follows, between the up and the end of the drag.
    if (_data.eligibleForClick && clickHandler != nullptr && _data.pointerPress.Get() == clickHandler) {
        ++_data.clickCount;
        Execute<PointerClickHandler>(_data.pointerPress, [&](PointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging) {
        Execute<EndDragHandler>(_data.pointerDrag, [&](EndDragHandler& h) { h.OnEndDrag(_data); });
    }
    _data = PointerEventData{};
    _data.position = position;
}

}  // namespace engine
