/*
 * Compares both stored balances with the last ones seen, so a frame without a change sets no text;
 * `force` writes both labels whatever was seen before.
 */
#include "game/menu/BalanceLabels.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/state/EconomyService.h"

namespace game {

void BalanceLabels::Refresh(bool force) {
    const int cash = EconomyService::Cash();
    const int gold = EconomyService::Gold();
    if (force || cash != _cash)
        if (engine::Text* t = cashText.Get()) t->SetText(std::to_string(cash));
    if (force || gold != _gold)
        if (engine::Text* t = goldText.Get()) t->SetText(std::to_string(gold));
    _cash = cash;
    _gold = gold;
}

}  // namespace game
