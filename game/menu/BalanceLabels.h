#pragma once
// BalanceLabels: the menu's cash and gold labels, rewritten whenever a balance in the store changes (the
// store is the only place balances live; nothing is cached between frames but the text shown).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class BalanceLabels final : public engine::Behaviour {
public:
    BalanceLabels() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> goldText;

protected:
    void OnEnable() override { Refresh(true); }
    void Update() override { Refresh(false); }

private:
    void Refresh(bool force);

    int _cash = -1;
    int _gold = -1;
};

}  // namespace game
