#pragma once
// UiBehaviour: the base of every UI component except RectTransform. It finds the element's
// RectTransform, and tells the UI system when the component appears, disappears or changes, so layout
// and the draw list are rebuilt only when needed. UI components never update per frame unless they
// say so (FrameHooks::None by default).

#include "engine/core/Behaviour.h"

namespace engine {

class Canvas;
class RectTransform;

class UiBehaviour : public Behaviour {
public:
    ~UiBehaviour() override;

    // The RectTransform of this element, or nullptr when the object has none (logged once at awake).
    RectTransform* rectTransform() const;
    // The root canvas above this element, or nullptr.
    Canvas* canvas() const;

protected:
    explicit UiBehaviour(FrameHooks hooks = FrameHooks::None);

    // Derived classes that override these must call the base version.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The element's layout (sizes, positions, text) must be recomputed.
    void MarkLayoutDirty() const;
    // Only what is drawn changed (colour, fill, sprite).
    void MarkVisualDirty() const;
};

}  // namespace engine
