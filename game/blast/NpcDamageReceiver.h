#pragma once
// INpcDamageReceiver: the character a non-combatant's hit zones belong to (the escape mission's captive), found
// on a hit zone's object or above it. A blast damages each receiver once however many of its zones are in
// range; a hit zone with no receiver above it (the defend level's friendlies) is out of a blast's reach.
// Implementers are engine components.

namespace game {

class INpcDamageReceiver {
public:
    virtual ~INpcDamageReceiver() = default;
};

}  // namespace game
