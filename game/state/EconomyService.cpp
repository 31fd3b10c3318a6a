/*
 * Keeps the cash and gold balances by reading one from DataSaver, working out the new value and
 * writing the whole value back. Nothing else may write the same balance between that read and
 * write, or its change is lost. Adding goes through SaturatedSum, while spending compares first
 * and subtracts after.
 */
#include "game/state/EconomyService.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {

int SaturatedSum(int balance, int amount, std::string_view currency) {
    // Widening one operand makes the addition 64-bit: 2147483600 + 100 gives 2147483700, above the
    // int maximum, so 2147483647 is returned.
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    if (sum <= std::numeric_limits<int>::max()) return static_cast<int>(sum);
    std::string text = "EconomyService: ";
    text.append(currency).append(" capped at ").append(std::to_string(std::numeric_limits<int>::max())).append(".");
    engine::Log::Warning(text);
    return std::numeric_limits<int>::max();
}

}  // namespace

int EconomyService::Cash() {
    return DataSaver::GetCash(0);
}
int EconomyService::Gold() {
    return DataSaver::GetGold(0);
}

void EconomyService::AddCash(int amount) {
    if (amount > 0) DataSaver::SetCash(SaturatedSum(Cash(), amount, "cash"));
}

void EconomyService::AddGold(int amount) {
    if (amount > 0) DataSaver::SetGold(SaturatedSum(Gold(), amount, "gold"));
}

bool EconomyService::CanAffordUsingCash(int cost) {
    return Cash() >= cost;
}
bool EconomyService::CanAffordUsingGold(int cost) {
    return Gold() >= cost;
}

bool EconomyService::TrySpendCash(int cost) {
    if (cost <= 0) return true;
    const int balance = Cash();
    if (balance < cost) return false;
    // Here 0 < cost ≤ balance, so the result cannot drop below zero.
    DataSaver::SetCash(balance - cost);
    return true;
}

bool EconomyService::TrySpendGold(int cost) {
    if (cost <= 0) return true;
    const int balance = Gold();
    if (balance < cost) return false;
    DataSaver::SetGold(balance - cost);
    return true;
}

}  // namespace game
