#pragma once
// TacEnemyPoint: a spot of a level layout that one enemy at a time may hold (the base of TacCoverPoint and
// TacPatrolPoint, which behave alike). The point remembers its occupier by handle; before every read it drops
// an occupier that is gone, inactive in the scene or dead, so no point stays blocked by a dead enemy. A point
// that is disabled frees itself. Level layouts own the points; enemies only reserve them.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace game {

class TacEnemy;

class TacEnemyPoint : public engine::Behaviour {
public:
    // A live occupier holds the point (after the clean-up above).
    bool IsOccupied() const;
    // The occupier after the clean-up, or nullptr.
    TacEnemy* Occupier() const;
    // False for no enemy and when another live enemy holds the point; otherwise records `enemy` (also when it
    // already holds it) and returns true.
    bool TryOccupy(TacEnemy* enemy);
    // True when the point is free afterwards: false only when another enemy holds it.
    bool Release(TacEnemy* enemy);
    // Frees the point whoever holds it.
    void ForceRelease() { _occupier.Reset(); }

    // World position of the point (metres).
    engine::Vector3 Position() const;

protected:
    TacEnemyPoint() : Behaviour(engine::FrameHooks::None) {}
    void OnDisable() override { ForceRelease(); }

private:
    void CleanUp() const;

    mutable engine::Ref<TacEnemy> _occupier;
};

}  // namespace game
