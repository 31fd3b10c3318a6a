#pragma once
// The render subsystem of an Engine: the rendering data the desktop renderer draws from. It owns the
// engine's RenderSettings (ambient, fog, sky) and quality table, keeps the enabled mesh renderers,
// lights, post-processing volumes and particle effects in the order they were enabled, and advances the
// particle effects' timing in frame step 7. Added on first use; owned by the Engine. Headless runs never
// draw; the lists are there for the renderer, debug dumps and tests.

#include <vector>

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Ref.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Engine;
class Light;
class MeshRenderer;
class ParticleEffect;
class PostProcessVolume;

class RenderSubsystem final : public EngineSubsystem {
public:
    // The engine's render subsystem, added when it has none yet.
    static RenderSubsystem& Of(Engine& engine);
    // The current Engine's, or nullptr (no Engine, or nothing has used it yet).
    static RenderSubsystem* TryCurrent();

    // Particles advance after animation within step 7.
    int tickOrder() const override { return 200; }
    void OnAdvance() override;

    RenderSettings& renderSettings() { return _settings; }
    QualityTable& quality() { return _quality; }

    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(PostProcessVolume& volume);
    void Unregister(PostProcessVolume& volume);
    void Register(ParticleEffect& effect);
    void Unregister(ParticleEffect& effect);

    const std::vector<Ref<MeshRenderer>>& meshRenderers() const { return _renderers; }
    const std::vector<Ref<Light>>& lights() const { return _lights; }
    const std::vector<Ref<PostProcessVolume>>& volumes() const { return _volumes; }
    const std::vector<Ref<ParticleEffect>>& particleEffects() const { return _particles; }

private:
    RenderSettings _settings;
    QualityTable _quality;
    template <class T>
    static void AddIndexed(std::vector<Ref<T>>& list, T& item);
    template <class T>
    static void RemoveIndexed(std::vector<Ref<T>>& list, T& item);

    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<Ref<Light>> _lights;
    std::vector<Ref<PostProcessVolume>> _volumes;
    std::vector<Ref<ParticleEffect>> _particles;
};

}  // namespace engine
