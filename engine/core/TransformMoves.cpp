/*
 * Keeps moved transforms in a dense array where each stores its own slot, so membership tests and
 * removal need no search.
 */
#include "engine/core/TransformMoves.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Must equal Transform::kNotInMoves, which Touch() tests before entering.
constexpr std::uint32_t kNotEntered = ~0u;
}  // namespace

void TransformMoves::Watch(Transform& transform) {
    transform._movesWatched = true;
}

void TransformMoves::Enter(Transform& transform) {
    if (transform._movesIndex != kNotEntered) return;
    _walk.push_back(&transform);
    while (!_walk.empty()) {
        Transform* t = _walk.back();
        _walk.pop_back();
        if (t->_movesIndex != kNotEntered) continue;  // entered before, and its subtree with it
        t->_movesIndex = static_cast<std::uint32_t>(_entered.size());
        _entered.push_back(t);
        for (Transform* child : t->_children) _walk.push_back(child);
    }
}

void TransformMoves::Forget(Transform& transform) {
    const std::uint32_t index = transform._movesIndex;
    if (index == kNotEntered || index >= _entered.size() || _entered[index] != &transform) return;
    Transform* last = _entered.back();
    // The last entry fills the gap: forgetting A in [A, B, C] leaves [C, B].
    _entered[index] = last;
    last->_movesIndex = index;
    _entered.pop_back();
    // Reset last: if the transform was itself the final entry, the swap has just rewritten its
    // index.
    transform._movesIndex = kNotEntered;
}

void TransformMoves::TakeEntered() {
    _draining.clear();
    for (Transform* t : _entered) {
        // Unmarked before Drain runs its callbacks, so a transform moved by one can enter again.
        t->_movesIndex = kNotEntered;
        if (t->_movesWatched) _draining.push_back(t);
    }
    _entered.clear();
}

}  // namespace engine
