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

// Constant-time registration for the kinds that come and go by the thousand (pooled effects and decals): each
// item keeps its index in the list; removal moves the last entry into the gap. The list's order is therefore
// the order of the last changes, which nothing draws by (the renderer sorts what it draws).
template <class T>
void RenderSubsystem::AddIndexed(std::vector<Ref<T>>& list, T& item) {
    if (item._registryIndex < list.size() && list[item._registryIndex].Get() == &item) return;
    item._registryIndex = list.size();
    list.emplace_back(item);
}

template <class T>
void RenderSubsystem::RemoveIndexed(std::vector<Ref<T>>& list, T& item) {
    const std::size_t index = item._registryIndex;
    item._registryIndex = static_cast<std::size_t>(-1);
    if (index >= list.size() || list[index].Get() != &item) {
        RemoveWithDead(list, item);  // not where it said: the slow way, which also drops dead handles
        for (std::size_t i = 0; i < list.size(); ++i)
            if (T* other = list[i].Get()) other->_registryIndex = i;
        return;
    }
    if (index + 1 != list.size()) {
        list[index] = std::move(list.back());
        if (T* moved = list[index].Get()) moved->_registryIndex = index;
    }
    list.pop_back();
}

RenderSubsystem& RenderSubsystem::Of(Engine& engine) {
    return engine.GetOrAddSubsystem<RenderSubsystem>();
}

RenderSubsystem* RenderSubsystem::TryCurrent() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetSubsystem<RenderSubsystem>() : nullptr;
}

void RenderSubsystem::Register(MeshRenderer& renderer) {
    AddIndexed(_renderers, renderer);
}
void RenderSubsystem::Unregister(MeshRenderer& renderer) {
    RemoveIndexed(_renderers, renderer);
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
    AddIndexed(_particles, effect);
}
void RenderSubsystem::Unregister(ParticleEffect& effect) {
    RemoveIndexed(_particles, effect);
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
    return {
        // name, resolution scale, shadows, anti-aliasing, shadow map, shadow filter, bloom, normal maps, distance
        QualityLevel{"Low", 0.6f, false, 0, 0, 1, false, false, 350.0f},
        QualityLevel{"Medium", 0.85f, true, 0, 1024, 1, false, true, 600.0f},
        QualityLevel{"High", 1.0f, true, 2, 2048, 5, true, true, 1000.0f},
        QualityLevel{"Ultra", 1.0f, true, 4, 2048, 9, true, true, 1500.0f},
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
