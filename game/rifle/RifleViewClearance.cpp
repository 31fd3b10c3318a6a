/*
 * Lowers the rifle model out of view while scoped and raises it again afterwards. Start records
 * the rest pose and the renderers, LateUpdate moves _progress between 0 (rest) and 1 (lowered),
 * and Apply turns it into pose and visibility.
 */
#include "game/rifle/RifleViewClearance.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/rifle/ScopeZoomController.h"

namespace game {

void RifleViewClearance::Start() {
    _restPosition = transform().localPosition();
    _restRotation = transform().localRotation();
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        _renderers.emplace_back(*renderer);
    _started = true;
}

void RifleViewClearance::LateUpdate() {
    const ScopeZoomController* scope = zoom.Get();
    // Until Start has recorded the rest pose, Apply would have nothing valid to offset.
    if (scope == nullptr || !_started) return;
    const float target = scope->IsScoped() ? 1.0f : 0.0f;
    if (_progress == target) return;
    // With lowerTime 0.2 and a 0.05 s frame the step is 0.25, so four frames complete the move;
    // zero or less completes it in one.
    const float step = lowerTime > 0.0f ? engine::Time::unscaledDeltaTime() / lowerTime : 1.0f;
    // The clamp lands exactly on the target, which lets the equality test above end the updates.
    _progress = target > _progress ? std::min(target, _progress + step) : std::max(target, _progress - step);
    Apply();
}

void RifleViewClearance::Apply() {
    // Eased, so the model leaves quickly and settles softly.
    const float t = _progress * (2.0f - _progress);
    // Computed from the rest pose each time, so offsets never pile up. At _progress 0.5, t is
    // 0.75: the model sits 0.75 drop lower and 0.1875 drop back along z.
    transform().SetLocalPosition(_restPosition + engine::Vector3{0.0f, -drop * t, -0.25f * drop * t});
    transform().SetLocalRotation(_restRotation * engine::Quaternion::Euler(tilt * t, 0.0f, 0.0f));
    const bool shown = !lowered();
    for (const auto& ref : _renderers)
        if (engine::MeshRenderer* renderer = ref.Get()) renderer->SetEnabled(shown);
}

}  // namespace game
