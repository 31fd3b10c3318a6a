#include "content/services/PersistentServices.h"

#include "content/services/AudioServiceBuilder.h"
#include "engine/core/GameObject.h"
#include "game/services/MobileAdTimer.h"

namespace content {

game::MobileAdTimer& EnsureAdTimer() {
    if (game::MobileAdTimer* live = game::MobileAdTimer::Instance.Get()) return *live;
    engine::GameObject& object =
        engine::GameObject::Create(engine::GameObjectDef{.name = "Mobile Ad Timer", .active = false});
    auto& timer = object.AddComponent<game::MobileAdTimer>();
#ifdef NDEBUG
    timer.showDebugLogs = false;
#endif
    object.SetActive(true);
    return timer;
}

void EnsurePersistentServices() {
    EnsureAudioService();
    EnsureAdTimer();
}

}  // namespace content
