#pragma once
// DecalFade: a pooled decal that fades out before it goes back to its pool, instead of vanishing. Over the
// last `fadeSeconds` of game time before its PooledTimedDespawn's return, the alpha of every renderer below
// it falls from the material's own to 0, written through one reused property block (materials are shared
// by every copy and never changed). Respawned, the decal shows at full strength again.
//
// Runs in late update on game time. The despawn component is the one on the same object; without it the
// decal never fades.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class PooledTimedDespawn;

class DecalFade final : public engine::Behaviour {
public:
    DecalFade() : Behaviour(engine::FrameHooks::LateUpdate) {}

    float fadeSeconds = 1.5f;  // s of game time before the return; <= 0: no fade

    // The strength last written (1 whole, 0 gone).
    float strength() const { return _strength; }

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Write(float strength);

    struct Target {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color color;  // the material's own, slot 0
    };
    std::vector<Target> _targets;
    engine::Ref<PooledTimedDespawn> _despawn;
    engine::MaterialPropertyBlock _block;
    float _strength = -1.0f;  // none written yet
};

}  // namespace game
