#pragma once
// FriendlyDeathFailsLevel: the defend level's lose rule, wired beside a friendly character's FriendlyAIHealth.
// Its death claims the level's failure through the level's outcome authority ("friendly dead"); when that claim
// decides the outcome, the fail panel is asked for. A level already won (or about to be) or already failed
// keeps its outcome.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class FriendlyAIHealth;
class LevelContext;

class FriendlyDeathFailsLevel final : public engine::Behaviour {
public:
    FriendlyDeathFailsLevel() : Behaviour(engine::FrameHooks::None) {}

    static constexpr const char* kReason = "friendly dead";

    engine::Ref<FriendlyAIHealth> health;       // the same object's when unset
    engine::Ref<LevelContext> gameplayHandler;  // LevelContext::Instance when unset

    // Claims the failure; true when this call decided it.
    bool OnFriendlyDied();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionToken _token;
};

}  // namespace game
