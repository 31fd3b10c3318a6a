#pragma once
// TacVanReference: the root component of every van template, naming the van's drop controller for the
// encounter spawner. ITacVanDropController is what the spawner needs of a van: its passenger slots with their
// seat anchors, seating a passenger, and a drive-and-drop sequence that reports its end once. The van's own
// controller implements it; the spawner holds it through a checked handle (the van may be destroyed).

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class TacEnemy;

class ITacVanDropController {
public:
    virtual ~ITacVanDropController() = default;

    // Number of passenger slots of the van (each may have a seat anchor).
    virtual std::size_t PassengerSlotCount() const = 0;
    // Seat anchor of slot `index`; nullptr for a slot without one or an index out of range.
    virtual engine::Transform* SeatAnchor(std::size_t index) const = 0;
    // Seats `enemy` in slot `slotIndex`; false when the slot does not exist or is taken.
    virtual bool TryAssignPassengerToSlot(TacEnemy& enemy, int slotIndex) = 0;
    // Seats `enemy` in the first free slot and names it; false when every slot is taken.
    virtual bool TryAssignPassengerToFirstFreeSlot(TacEnemy& enemy, int& slotIndex) = 0;
    // Drives through `pathPoints` (world m, the stop point last), lets the passengers out, then calls
    // `onSequenceFinished` exactly once.
    virtual void StartDriveAndDropSequence(std::vector<engine::Vector3> pathPoints,
                                           std::function<void()> onSequenceFinished) = 0;
};

class TacVanReference final : public engine::Component {
public:
    TacVanReference() = default;

    engine::Ref<ITacVanDropController> van;
};

}  // namespace game
