#pragma once
// Graphic: the base of everything the UI draws (Image, Text). It has a colour, and, when raycastTarget
// is on, it is what the pointer hits: the topmost raycast target under the pointer receives the event
// (or its nearest ancestor that handles it), and it hides whatever lies beneath. Selectables tint their
// target graphic through a separate tint colour, so the authored colour is never overwritten.

#include "engine/math/Color.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Graphic : public UiBehaviour {
public:
    ~Graphic() override;

    Color color() const { return _color; }
    void SetColor(Color color);
    // Alpha of the colour only (0..1, clamped).
    void SetAlpha(float alpha);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value);

    // Multiplies the colour when drawn; selectables and toggles set it (white by default).
    Color tint() const { return _tint; }
    void SetTint(Color tint);
    // Colour × tint: what is drawn before canvas-group alpha.
    Color drawColor() const { return _color * _tint; }

protected:
    Graphic();

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace engine
