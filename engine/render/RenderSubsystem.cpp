/*
 * Stores one Engine's render data and offers two ways to it: components register through Of, and
 * the static RenderSettings and QualitySettings functions go through the current Engine. Both add
 * the subsystem on first use, while TryCurrent only looks for it. OnAdvance moves particle effects
 * on and leaves the other lists alone. Without a current Engine the static functions assert and
 * then work on process-wide spares, so they can still return a reference.
 */
#include "engine/render/RenderSubsystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/RefList.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PostProcessVolume.h"

namespace engine {

namespace {

// Reached only after an assertion (no current Engine), so calls still land somewhere harmless.
RenderSubsystem* CurrentOrAssert() {
    Engine* engine = Engine::TryCurrent();
    ENGINE_ASSERT(engine != nullptr, "render settings need a current Engine");
    // Uses Of rather than TryCurrent, so a setting written before any component has registered
    // lands in the Engine's own data and not in the spare.
    return engine != nullptr ? &RenderSubsystem::Of(*engine) : nullptr;
}

}  // namespace

RenderSubsystem& RenderSubsystem::Of(Engine& engine) {
    return engine.GetOrAddSubsystem<RenderSubsystem>();
}

RenderSubsystem* RenderSubsystem::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSubsystem<RenderSubsystem>() : nullptr;
}

void RenderSubsystem::Register(MeshRenderer& renderer) {
    AddOnce(_renderers, renderer);
}
void RenderSubsystem::Unregister(MeshRenderer& renderer) {
    RemoveWithDead(_renderers, renderer);
}
void RenderSubsystem::Register(Light& light) {
    AddOnce(_lights, light);
}
void RenderSubsystem::Unregister(Light& light) {
    RemoveWithDead(_lights, light);
}
void RenderSubsystem::Register(PostProcessVolume& volume) {
    AddOnce(_volumes, volume);
}
void RenderSubsystem::Unregister(PostProcessVolume& volume) {
    RemoveWithDead(_volumes, volume);
}
void RenderSubsystem::Register(ParticleEffect& effect) {
    AddOnce(_particles, effect);
}
void RenderSubsystem::Unregister(ParticleEffect& effect) {
    RemoveWithDead(_particles, effect);
}

void RenderSubsystem::OnAdvance() {
    const FrameClock& clock = engine().clock();
    // Simulating runs no game code, so the list cannot change during the pass.
    for (const Ref<ParticleEffect>& ref : _particles) {
        // Get may give null; such an entry is skipped here but stays in the list.
        if (ParticleEffect* effect = ref.Get()) {
            // The clock is chosen per effect, so two effects in one pass can advance by different
            // amounts.
            effect->Simulate(effect->useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
        }
    }
}

// ---- RenderSettings facade ----

RenderSettings& RenderSettings::Current() {
    if (RenderSubsystem* subsystem = CurrentOrAssert()) return subsystem->renderSettings();
    // Lives until the process ends: values written here are seen by later calls without an Engine,
    // but are not copied into an Engine created afterwards.
    static RenderSettings spare;
    return spare;
}

// ---- QualitySettings facade ----

std::vector<QualityLevel> QualityTable::Defaults() {
    // The position is the level's index, so reordering changes what stored indices mean;
    // QualityTable's initial current of 2 selects High.
    return {
        QualityLevel{"Low", 0.7f, false, 0},
        QualityLevel{"Medium", 0.85f, true, 0},
        QualityLevel{"High", 1.0f, true, 2},
        QualityLevel{"Ultra", 1.0f, true, 4},
    };
}

namespace {

QualityTable& CurrentQuality() {
    if (RenderSubsystem* subsystem = CurrentOrAssert()) return subsystem->quality();
    static QualityTable spare;
    return spare;
}

}  // namespace

int QualitySettings::GetQualityLevel() {
    return CurrentQuality().current;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    QualityTable& table = CurrentQuality();
    // Cast to int so that a negative index compares correctly. With four levels last is 3: index 7
    // becomes 3 and -1 becomes 0. The clamp needs at least one level, and SetLevels refuses an
    // empty list.
    const int last = static_cast<int>(table.levels.size()) - 1;
    if (index < 0 || index > last) {
        Log::Warning("QualitySettings: level " + std::to_string(index) + " is outside 0.." + std::to_string(last) +
                     "; clamped");
        index = std::clamp(index, 0, last);
    }
    table.current = index;
    table.lastChangeExpensive = applyExpensiveChanges;
}

const QualityLevel& QualitySettings::Current() {
    const QualityTable& table = CurrentQuality();
    // Not range-checked: relies on SetQualityLevel and SetLevels keeping current inside the table.
    // The reference points into levels, so don't hold it across SetLevels.
    return table.levels[static_cast<std::size_t>(table.current)];
}

std::vector<std::string> QualitySettings::Names() {
    std::vector<std::string> names;
    for (const QualityLevel& level : CurrentQuality().levels) names.push_back(level.name);
    return names;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) {
        Log::Error("QualitySettings: an empty list of levels refused");
        return;
    }
    QualityTable& table = CurrentQuality();
    table.levels = std::move(levels);
    // Must follow the move, as the limit is the new table's size: current 3 with two new levels
    // becomes 1. The index is kept, not the name, so the same number may now select a different
    // level.
    table.current = std::clamp(table.current, 0, static_cast<int>(table.levels.size()) - 1);
}

const QualityTable& QualitySettings::Table() {
    return CurrentQuality();
}

}  // namespace engine
