#pragma once
// TransformMoves: the transforms of one Engine whose world pose may have changed since the last Drain, so a
// consumer (the physics sync) visits only what moved instead of checking every pose it knows of.
//
// A transform enters when one of its local values changes, when it is re-parented and when it is created; every
// transform below it enters with it, since their world poses follow. Each enters once until the next Drain,
// so moving a transform again costs nothing. Rule kept between drains: an entered transform's whole subtree
// has entered, which lets a later move of an ancestor stop at it. Only watched transforms (those a consumer
// asked for) are handed to Drain; the others are only marked. A destroyed transform leaves the list at once.
//
// One consumer per Engine: a Drain clears the list for everyone. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class TransformMoves {
public:
    TransformMoves() = default;
    TransformMoves(const TransformMoves&) = delete;
    TransformMoves& operator=(const TransformMoves&) = delete;

    // From now on the transform is handed to Drain when it moves. It stays watched for its lifetime: watching
    // costs nothing, and forgetting would have to happen before the transform dies.
    static void Watch(Transform& transform);

    // Hands every watched transform that moved since the last drain to `each` (in no defined order), then
    // forgets them all. `each` may move transforms: those enter the next drain.
    template <class Each>
    void Drain(Each&& each) {
        if (_entered.empty()) return;
        TakeEntered();
        for (Transform* transform : _draining) each(*transform);
        _draining.clear();
    }

    // Transforms entered since the last drain, watched or not.
    std::size_t enteredCount() const { return _entered.size(); }

private:
    friend class Transform;

    // Enters the transform and its subtree (a move of it).
    void Enter(Transform& transform);
    // A destroyed transform leaves the list.
    void Forget(Transform& transform);
    // Moves the watched entries to _draining and clears every mark.
    void TakeEntered();

    std::vector<Transform*> _entered;   // every entered transform; each knows its index
    std::vector<Transform*> _draining;  // the watched ones of the drain in progress (scratch, reused)
    std::vector<Transform*> _walk;      // subtree walk scratch, reused
};

}  // namespace engine
