#include "content/ContentRegistry.h"

#include "content/start/ProvingGround.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    static_cast<void>(engine);
    RegisterProvingGround();
}

void RegisterAssetChecks() {}

std::string NormalStartScene() { return std::string(kProvingGroundScene); }

}  // namespace content
