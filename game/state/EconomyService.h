#pragma once
// Adds, tests and spends the two currencies, cash (earned in levels) and gold (bought, mined or
// rewarded), over DataSaver's raw balances. All static and without state: every call reads the balance
// from the store, so nobody ever holds a stale one. Main thread only.
//
// Balances are whole numbers in 32 bits. Adding saturates at the largest value instead of wrapping to a
// negative balance. Balances stored negative through DataSaver stay as they are.

namespace game {

class EconomyService {
public:
    EconomyService() = delete;

    // The balances, 0 when never stored.
    static int Cash();
    static int Gold();

    // Adds a positive amount (capped at the largest int, logged as a warning); zero or negative does nothing.
    static void AddCash(int amount);
    static void AddGold(int amount);

    // Balance ≥ cost (so any negative cost is affordable).
    static bool CanAffordUsingCash(int cost);
    static bool CanAffordUsingGold(int cost);

    // cost ≤ 0: true, nothing changes. Balance below cost: false, nothing changes. Otherwise the cost is
    // taken off and true is returned.
    static bool TrySpendCash(int cost);
    static bool TrySpendGold(int cost);
};

}  // namespace game
