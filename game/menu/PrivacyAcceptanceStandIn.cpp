/*
 * Holds one accepted flag and a list of waiting handlers per Engine; Subscribe either runs a
 * handler at once or queues it for Accept.
 */
#include "game/menu/PrivacyAcceptanceStandIn.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineSubsystem.h"
#include "engine/log/Log.h"

namespace game::PrivacyAcceptance {

namespace {

struct State final : engine::EngineSubsystem {
    bool accepted = true;
    engine::Event<> waiting;
};

State& Current() { return engine::Engine::Current().GetOrAddSubsystem<State>(); }

}  // namespace

bool IsAccepted() { return Current().accepted; }

void SetPending() { Current().accepted = false; }

void Accept() {
    State& state = Current();
    if (state.accepted) return;
    // Set before the handlers run, so one that subscribes again is called at once and one that
    // calls Accept returns early.
    state.accepted = true;
    engine::Log::Info("PrivacyAcceptance (stand-in): policy accepted");
    state.waiting.Invoke();
    // Handlers already called are dropped, so a later SetPending and Accept do not call them
    // again.
    state.waiting.Clear();
}

engine::SubscriptionToken Subscribe(engine::OwnerRef owner, std::function<void()> handler) {
    State& state = Current();
    if (state.accepted) {
        if (handler) handler();
        // Nothing was stored, so the token is empty.
        return {};
    }
    return state.waiting.Subscribe(owner, std::move(handler));
}

void Unsubscribe(engine::SubscriptionToken token) { Current().waiting.Unsubscribe(token); }

}  // namespace game::PrivacyAcceptance
