/*
 * Awake fetches the material instance, FadeTo records the start, end and length of a fade, and
 * Update moves the alpha along until the time is up. FadeTo needs the material, so it has no
 * effect on the alpha before Awake has run.
 */
#include "game/blast/FadeMaterialAlpha.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {
constexpr std::string_view kColor = "_Color";
}

void FadeMaterialAlpha::Awake() {
    if (!targetRenderer) targetRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (engine::MeshRenderer* renderer = targetRenderer.Get()) _material = renderer->GetInstanceMaterial(0);
}

void FadeMaterialAlpha::OnEnable() {
    if (playOnStart) FadeTo(targetAlpha, duration);
}

void FadeMaterialAlpha::OnDisable() {
    _fading = false;
    SetAlpha(defaultAlpha);
}

void FadeMaterialAlpha::SetAlpha(float alpha) {
    if (!_material || !_material->HasProperty(kColor)) return;
    engine::Color color = _material->GetColor(kColor);
    color.a = alpha;
    _material->SetColor(kColor, color);
}

void FadeMaterialAlpha::FadeTo(float alpha, float seconds) {
    // The request overwrites the public fields, so with playOnStart the next enable repeats the
    // latest fade.
    targetAlpha = std::clamp(alpha, 0.0f, 1.0f);
    duration = std::max(seconds, 0.0001f);
    _fading = false;
    if (!_material || !_material->HasProperty(kColor)) {
        engine::Log::Warning("Material has no _Color property.");
        return;
    }
    _from = _material->GetColor(kColor).a;
    _to = targetAlpha;
    _length = duration;
    _elapsed = 0.0f;
    _fading = true;
}

void FadeMaterialAlpha::Update() {
    if (!_fading) return;
    _elapsed += engine::Time::deltaTime();
    // The last step sets the end value itself, so a long frame cannot overshoot it.
    if (_elapsed >= _length) {
        _fading = false;
        SetAlpha(_to);
        return;
    }
    // From 1 to 0.25 over 0.5 s, at 0.2 s: 1 - 0.75 × 0.4 = 0.7.
    SetAlpha(_from + (_to - _from) * (_elapsed / _length));
}

}  // namespace game
