/*
 * Checks one field against its range, returning it unchanged when inside and logging the
 * replacement otherwise.
 */
#include "game/world/WorldFields.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Format.h"
#include "engine/log/Log.h"

namespace game::world {

float HeldToRange(std::string_view component, std::string_view field, float value, float min, float max) {
    if (std::isfinite(value) && value >= min && value <= max) return value;
    // NaN would pass through std::clamp unchanged, so anything not finite, plus infinity included,
    // becomes `min`; a finite 9 in 0 to 8 becomes 8.
    const float held = std::isfinite(value) ? std::clamp(value, min, max) : min;
    engine::Log::Warning(engine::Format("{0}: {1} {2} is outside {3} to {4}; {5} is used.", std::string(component),
                                        std::string(field), value, min, max, held));
    return held;
}

}  // namespace game::world
