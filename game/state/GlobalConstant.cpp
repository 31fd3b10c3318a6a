/*
 * Gives each Engine its own set of values by wrapping the plain struct in a subsystem holder,
 * which Current() fetches or adds.
 */
#include "game/state/GlobalConstant.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"

namespace game {

namespace {

struct GlobalConstantHolder final : engine::EngineSubsystem {
    GlobalConstant values;
};

}  // namespace

GlobalConstant& GlobalConstant::Current() {
    return engine::Engine::Current().GetOrAddSubsystem<GlobalConstantHolder>().values;
}

}  // namespace game
