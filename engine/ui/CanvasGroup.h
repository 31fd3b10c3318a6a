#pragma once
// CanvasGroup: fades and switches off a whole subtree. Its alpha multiplies the colours of everything
// below it (nested groups multiply); interactable = false makes every selectable below it inert;
// blocksRaycasts = false lets the pointer pass through everything below it to what lies beneath.
// ignoreParentGroups starts a fresh chain at this group.

#include "engine/ui/UiBehaviour.h"

namespace engine {

class CanvasGroup final : public UiBehaviour {
public:
    CanvasGroup() = default;

    float alpha() const { return _alpha; }
    // 0..1 (clamped).
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
