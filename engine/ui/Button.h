#pragma once
// Button: raises onClick when a press and release both land on it (and it is interactable). Game code
// binds its handlers once, in code.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
public:
    Button() = default;

    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // Clicks the button from code (as a pointer would): nothing when not interactable.
    void Press();
};

}  // namespace engine
