#pragma once
// AddDestructionForce: the push a loose part of a destructible prop gets when the prop breaks: one impulse of
// direction × forceStrength + world up × upwardModifier on the part's rigid body. Forward, Backward, Left, Right
// and Up are the world axes; Random is a horizontal direction from two uniform numbers in -1..1 (a square
// sample, normalised; none when both are 0). With destroyOnEnable the push also comes each time the part is
// enabled (it destroys nothing). The Engine's random source draws the direction.

#include <cstdint>

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace game {

class AddDestructionForce final : public engine::Behaviour {
public:
    enum class Direction : std::uint8_t { Forward = 0, Backward = 1, Left = 2, Right = 3, Random = 4, Up = 5 };

    AddDestructionForce() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Rigidbody> rb;
    float forceStrength = 500.0f;   // N·s along the direction
    float upwardModifier = 200.0f;  // N·s straight up
    bool destroyOnEnable = false;
    Direction forceDirection = Direction::Random;

    // Pushes the body now (nothing without one).
    void LetsAddDestructionForce();
    // The unit direction (zero for a Random draw of 0, 0).
    engine::Vector3 DirectionVector() const;

protected:
    void OnEnable() override;
};

}  // namespace game

template <>
struct engine::EnumNames<game::AddDestructionForce::Direction> {
    using E = game::AddDestructionForce::Direction;
    static constexpr engine::EnumEntry<E> entries[] = {{E::Forward, "Forward"}, {E::Backward, "Backward"},
                                                       {E::Left, "Left"},       {E::Right, "Right"},
                                                       {E::Random, "Random"},   {E::Up, "Up"}};
};
