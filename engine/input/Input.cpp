/*
 * Forwards static calls to the current engine's EventSystem. Injection goes through System, which
 * adds the event system when it is missing, or logs an error and ignores the call when no engine
 * exists. The state queries use EventSystem::Current instead, so reading state creates nothing and
 * falls back to false or a zero position.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
EventSystem* System(const char* what) {
    if (Engine::TryCurrent() == nullptr) {
        Log::Error(std::string("Input.") + what + ": no current engine; ignored");
        return nullptr;
    }
    return &EventSystem::Ensure();
}
}  // namespace

void Input::InjectPointer(PointerAction action, Vector2 screenPosition) {
    if (EventSystem* s = System("InjectPointer")) s->QueuePointer(action, screenPosition);
}

void Input::InjectClick(Vector2 screenPosition) {
    if (EventSystem* s = System("InjectClick")) {
        // Queued back to back, so no move comes between them and the release point equals the
        // press point.
        s->QueuePointer(PointerAction::Down, screenPosition);
        s->QueuePointer(PointerAction::Up, screenPosition);
    }
}

bool Input::InjectClickOn(std::string_view path) {
    EventSystem* s = System("InjectClickOn");
    if (s == nullptr) return false;
    GameObject* object = GameObject::Find(path);
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr || rect->canvas() == nullptr) {
        Log::Error("Input.InjectClickOn: no active UI object at '" + std::string(path) + "'");
        return false;
    }
    // True means the click was queued, not that this object received it: dispatch raycasts at the
    // point later, and an object lying on top takes the click.
    InjectClick(rect->screenCenter());
    return true;
}

void Input::InjectBack() {
    if (EventSystem* s = System("InjectBack")) s->QueueBack();
}

void Input::InjectText(std::string_view utf8) {
    if (EventSystem* s = System("InjectText")) s->QueueText(std::string(utf8));
}

void Input::InjectKey(UiKey key) {
    if (EventSystem* s = System("InjectKey")) s->QueueKey(key);
}

bool Input::BackPressed() {
    const EventSystem* s = EventSystem::Current();
    return s != nullptr && s->backPressedThisFrame();
}

Vector2 Input::PointerPosition() {
    const EventSystem* s = EventSystem::Current();
    // Zero is also a real screen position, so a caller cannot tell from it that the event system
    // is missing.
    return s ? s->pointerPosition() : Vector2::Zero();
}

bool Input::PointerHeld() {
    const EventSystem* s = EventSystem::Current();
    return s != nullptr && s->pointerHeld();
}

bool Input::PointerDownThisFrame() {
    const EventSystem* s = EventSystem::Current();
    return s != nullptr && s->pointerDownThisFrame();
}

bool Input::PointerUpThisFrame() {
    const EventSystem* s = EventSystem::Current();
    return s != nullptr && s->pointerUpThisFrame();
}

Event<>& Input::BackEvent() {
    // A reference has no empty value to fall back on, so this adds the event system when needed
    // instead of using Current.
    return EventSystem::Ensure().onBack;
}

}  // namespace engine
