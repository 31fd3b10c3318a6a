/*
 * Stores the group's settings and marks the layout dirty when one of them really changes; setting
 * the same value again asks for no layout pass.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // Checked before the clamp because std::clamp lets NaN through, and NaN never equals the
    // stored alpha, so it would be kept.
    if (!std::isfinite(alpha)) {
        Log::Error("CanvasGroup on '" + gameObject().name + "': alpha is not finite; ignored");
        return;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == _alpha) return;
    _alpha = alpha;
    MarkLayoutDirty();  // the effective alpha of the subtree is computed in the layout pass
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    MarkLayoutDirty();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == _blocksRaycasts) return;
    _blocksRaycasts = value;
    MarkLayoutDirty();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) return;
    _ignoreParentGroups = value;
    MarkLayoutDirty();
}

}  // namespace engine
