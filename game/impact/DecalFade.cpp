/*
 * Turns the time left on the despawn timer into an alpha strength for the renderers that Awake
 * gathered. OnEnable resets the strength to full on each reuse and LateUpdate lowers it near the
 * return; both go through Write, which touches the renderers only when the strength has changed.
 */
#include "game/impact/DecalFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/MeshRenderer.h"
#include "game/impact/PooledTimedDespawn.h"

namespace game {

namespace {
int ColorId() {
    static const int id = engine::MaterialPropertyId("_Color");
    return id;
}
}  // namespace

void DecalFade::Awake() {
    if (auto* despawn = GetComponent<PooledTimedDespawn>()) _despawn = *despawn;
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const auto material = renderer->sharedMaterial();
        const engine::Color color =
            material && material->HasProperty(ColorId()) ? material->GetColor(ColorId()) : engine::Color::White();
        _targets.push_back({*renderer, color});
    }
}

void DecalFade::OnEnable() {
    Write(1.0f);
}

void DecalFade::LateUpdate() {
    const PooledTimedDespawn* despawn = _despawn.Get();
    if (despawn == nullptr || fadeSeconds <= 0.0f || !std::isfinite(despawn->returnTime())) return;
    // With fadeSeconds at 1.5 and 0.6 s left the strength is 0.4; with 5 s left the ratio is
    // clamped to 1.
    Write(std::clamp((despawn->returnTime() - engine::Time::time()) / fadeSeconds, 0.0f, 1.0f));
}

void DecalFade::Write(float strength) {
    // The field starts at -1, outside the clamped range, so the first write always goes through.
    if (strength == _strength) return;
    _strength = strength;
    for (const Target& target : _targets) {
        engine::MeshRenderer* renderer = target.renderer.Get();
        if (renderer == nullptr) continue;
        _block.Clear();
        _block.SetColor(ColorId(),
                        engine::Color{target.color.r, target.color.g, target.color.b, target.color.a * strength});
        renderer->SetPropertyBlock(_block);
    }
}

}  // namespace game
