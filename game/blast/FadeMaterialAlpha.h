#pragma once
// FadeMaterialAlpha: fades the alpha of a renderer's colour ("_Color") in game time, on a private copy of the
// renderer's first material so other renderers sharing it are untouched. With playOnStart it fades to
// targetAlpha over `duration` each time it is enabled; disabling it stops the fade and puts defaultAlpha back.
// The defaults (0.25 to 0.25) make it do nothing until authored. The renderer must draw the material blended
// (a "Transparent" or "Fade" shader) for the fade to show.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class FadeMaterialAlpha final : public engine::Behaviour {
public:
    FadeMaterialAlpha() : Behaviour(engine::FrameHooks::Update) {}

    float defaultAlpha = 0.25f;  // 0..1, put back when disabled
    float targetAlpha = 0.25f;   // 0..1, faded to on enable with playOnStart
    float duration = 0.5f;       // s of game time
    bool playOnStart = true;
    engine::Ref<engine::MeshRenderer> targetRenderer;  // none: the renderer on this object

    // Fades from the current alpha to clamp(alpha, 0, 1) over max(seconds, 0.0001) s of game time, replacing a
    // running fade. Without a "_Color" property: the warning "Material has no _Color property." and no fade.
    void FadeTo(float alpha, float seconds);
    bool IsFading() const { return _fading; }
    // The private material copy (null before Awake or without a renderer).
    const std::shared_ptr<engine::Material>& material() const { return _material; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetAlpha(float alpha);

    std::shared_ptr<engine::Material> _material;
    bool _fading = false;
    float _from = 0.0f;
    float _to = 0.0f;
    float _length = 0.0001f;
    float _elapsed = 0.0f;
};

}  // namespace game
