/*
 * Plays world sounds on a fixed ring of child sources. PlayAtPosition takes a slot through
 * BorrowIndex, starts the clip and launches a ReturnAfter timer that puts the slot back through
 * Release. Slot numbers index _pool, _generation and _queued alike, so the three must grow
 * together. Init has to run first, because until then the pool is empty and every request is
 * dropped.
 */
#include "game/services/audio/SfxSourcePool.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void SfxSourcePool::Init() {
    if (_initialised) return;
    _initialised = true;
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObjectDef def;
        def.name = "SfxSource_" + std::to_string(i);
        def.parent = &transform();
        engine::GameObject& child = engine::GameObject::Create(def);
        auto& source = child.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.loop = false;
        source.spatialBlend = 1.0f;
        source.volume = kWorldVolume;
        source.rolloffMode = rolloffMode;
        source.minDistance = minDistance;
        source.maxDistance = maxDistance;
        _pool.emplace_back(&source);
        _generation.push_back(0);
        _queued.push_back(false);
        // Release reads _queued[i], so this must follow the three pushes above.
        Release(i);
    }
}

// Ignores a slot already in the queue; a duplicate entry would let two sounds borrow the same
// source.
void SfxSourcePool::Release(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (_queued[i]) return;
    _queued[i] = true;
    _available.push_back(index);
}

int SfxSourcePool::BorrowIndex() {
    if (_pool.empty()) return -1;
    int index = 0;
    if (!_available.empty()) {
        index = _available.front();
        _available.pop_front();
        // Slots leave at the front and return at the back, so the one idle longest is used next.
        _queued[static_cast<std::size_t>(index)] = false;
    } else if (engine::AudioSource* first = _pool.front().Get()) {
        first->Stop();
    }
    // Makes any timer still pending for this slot stale. If slot 0 starts a 2 s clip at generation
    // 1 and is taken again after 1 s, it becomes 2, and the first timer wakes at 2.05 s, sees 1
    // and leaves the new sound alone.
    ++_generation[static_cast<std::size_t>(index)];
    return index;
}

engine::AudioSource* SfxSourcePool::Borrow() {
    const int index = BorrowIndex();
    return index < 0 ? nullptr : _pool[static_cast<std::size_t>(index)].Get();
}

void SfxSourcePool::PlayAtPosition(const engine::AudioClipPtr& clip, engine::Vector3 worldPosition, float volume) {
    static_cast<void>(volume);  // world effects share one level; the clips carry their own mix
    if (!clip) return;
    const int index = BorrowIndex();
    if (index < 0) return;
    engine::AudioSource* source = _pool[static_cast<std::size_t>(index)].Get();
    if (source == nullptr) return;
    source->transform().SetPosition(worldPosition);
    // Set again for each sound, since a caller of Borrow() can change the source it was given.
    source->volume = kWorldVolume;
    source->clip = clip;
    source->Play();
    StartRoutine(ReturnAfter(index, _generation[static_cast<std::size_t>(index)],
                             static_cast<float>(clip->Length()) + kReturnMargin));
}

engine::Routine SfxSourcePool::ReturnAfter(int index, std::uint64_t generation, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    const auto i = static_cast<std::size_t>(index);
    if (_generation[i] != generation) co_return;  // borrowed again since: the newer sound owns it
    if (engine::AudioSource* source = _pool[i].Get()) {
        source->Stop();
        source->clip = nullptr;
    }
    Release(index);
}

}  // namespace game
