/*
 * Ties a character's onDeath event to the level's outcome: subscribed while enabled, it claims the
 * failure and asks for the fail panel only if the claim succeeds.
 */
#include "game/friendly/FriendlyDeathFailsLevel.h"

#include "engine/core/GameObject.h"
#include "game/context/LevelContext.h"
#include "game/friendly/FriendlyAIHealth.h"

namespace game {

void FriendlyDeathFailsLevel::Awake() {
    // Filled before OnEnable needs it; with no health component the subscription is skipped and a
    // death goes unnoticed here.
    if (!health) health = engine::Ref<FriendlyAIHealth>(gameObject().GetComponent<FriendlyAIHealth>());
}

void FriendlyDeathFailsLevel::OnEnable() {
    if (FriendlyAIHealth* h = health.Get())
        _token = h->onDeath.Subscribe(engine::OwnerRef(engine::Ref<FriendlyDeathFailsLevel>(this)),
                                      [this] { OnFriendlyDied(); });
}

void FriendlyDeathFailsLevel::OnDisable() {
    if (FriendlyAIHealth* h = health.Get()) h->onDeath.Unsubscribe(_token);
    _token = {};
}

bool FriendlyDeathFailsLevel::OnFriendlyDied() {
    LevelContext* context = gameplayHandler ? gameplayHandler.Get() : LevelContext::Instance.Get();
    // A refused claim must not reach the panel request, or a level already decided would show the
    // fail panel.
    if (context == nullptr || !context->FailLevel(kReason)) return false;
    context->RequestPanel(PanelRequest::LevelFail);
    return true;
}

}  // namespace game
