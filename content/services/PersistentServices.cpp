/*
 * Creates the objects that outlive a scene, guarded by checks for a live instance so that later
 * scenes can ask for them again.
 */
#include "content/services/PersistentServices.h"

#include "content/services/AudioServiceBuilder.h"
#include "engine/core/GameObject.h"
#include "game/services/MobileAdTimer.h"
#include "game/services/PerformanceSettings.h"

namespace content {

game::MobileAdTimer& EnsureAdTimer() {
    if (game::MobileAdTimer* live = game::MobileAdTimer::Instance.Get()) return *live;
    // Created inactive so that showDebugLogs is settled before SetActive(true) wakes the timer.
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
    // The quality profile has no builder of its own, so its check and its DontDestroyOnLoad call
    // are here.
    if (!game::PerformanceSettings::Instance) {
        engine::GameObject& object = engine::GameObject::Create("Performance Settings");
        object.AddComponent<game::PerformanceSettings>();
        engine::DontDestroyOnLoad(&object);
    }
}

}  // namespace content
