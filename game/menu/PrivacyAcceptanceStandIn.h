#pragma once
// PrivacyAcceptance (stand-in): the privacy-acceptance event the splash waits for, until the monetization
// package's privacy panel provides it. Subscribing while the policy counts as accepted calls the handler at
// once instead of keeping it; otherwise the handler runs when Accept() is called. The package has no prompt
// yet, so the policy counts as accepted unless a test (or the runner) marks it pending. State lives in the
// current Engine.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game::PrivacyAcceptance {

bool IsAccepted();
// Marks the policy as not yet accepted: subscribers wait for Accept().
void SetPending();
// Accepts the policy and calls the waiting subscribers once.
void Accept();
engine::SubscriptionToken Subscribe(engine::OwnerRef owner, std::function<void()> handler);
void Unsubscribe(engine::SubscriptionToken token);

}  // namespace game::PrivacyAcceptance
