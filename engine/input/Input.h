#pragma once
// Input: the static facade over the current Engine's EventSystem, for game code (pointer state, the
// back key) and for whatever feeds input in (the desktop front end, the headless runner's script, tests).
// Injected events are taken in at the next frame's step 1 and dispatched in its step 4. Screen
// coordinates are pixels with the origin at the bottom left.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/input/EventSystem.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
public:
    // ---- injection ----
    // One pointer event; a position that is not finite is refused with a logged error.
    static void InjectPointer(PointerAction action, Vector2 screenPosition);
    // A press and release at the same point (both dispatched in the same frame).
    static void InjectClick(Vector2 screenPosition);
    // A click at the centre of the UI object found by that path of object names (GameObject::Find);
    // false with a logged error when there is no such active UI object.
    static bool InjectClickOn(std::string_view path);
    // The back key (Escape on the desktop).
    static void InjectBack();
    // Typed text (UTF-8; ill-formed bytes become U+FFFD) and editing keys, for the selected input field.
    static void InjectText(std::string_view utf8);
    static void InjectKey(UiKey key);

    // ---- state, for this frame ----
    static bool BackPressed();
    static Vector2 PointerPosition();
    static bool PointerHeld();
    static bool PointerDownThisFrame();
    static bool PointerUpThisFrame();
    // The back-key event of the current Engine (subscribe with an owner). Requires a current Engine.
    static Event<>& BackEvent();
};

}  // namespace engine
