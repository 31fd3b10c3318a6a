/*
 * Polls the health system each frame and eases a shown fraction towards the true one. Start makes
 * both equal and publishes once; after that Update publishes only on frames where the shown value
 * moves. Refresh sends bar fill, colour and label from that same value, so they agree with each
 * other.
 */
#include "game/rifle/health/WeaponHealthUI.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/context/LevelContext.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/health/WeaponHealthSystem.h"

namespace game {

float WeaponHealthUI::HealthFraction(const WeaponHealthSystem* health) {
    if (health == nullptr || !(health->maxHealth > 0.0f)) return 0.0f;
    return health->GetCurrentHealth() / health->maxHealth;
}

engine::Color WeaponHealthUI::ColorFor(float fraction) const {
    // Both bounds are exclusive: exactly 0.6 is orange and exactly 0.2 is red.
    if (fraction > 0.6f) return green;
    if (fraction > 0.2f) return orange;
    return red;
}

// For example, 0.125 becomes 12.5 and reads 12%, while 0.375 becomes 37.5 and reads 38%.
std::string WeaponHealthUI::PercentText(float fraction) {
    // nearbyint in the default rounding mode sends halves to the even neighbour.
    return std::to_string(static_cast<long>(std::nearbyint(fraction * 100.0f))) + "%";
}

WeaponHealthSystem* WeaponHealthUI::Health() {
    // Looked up on demand, so a system that the controller receives after Start is still found on
    // a later frame.
    if (!weaponHealthSystem)
        if (const SniperController* rifle = sniperController.Get()) weaponHealthSystem = rifle->weaponHealthSystem;
    return weaponHealthSystem.Get();
}

LevelContext* WeaponHealthUI::Context() const {
    if (const SniperController* rifle = sniperController.Get()) return rifle->Context();
    return LevelContext::Instance.Get();
}

void WeaponHealthUI::Start() {
    _targetHealthValue = HealthFraction(Health());
    _lastHealthValue = _targetHealthValue;
    Refresh();
}

void WeaponHealthUI::Update() {
    _targetHealthValue = HealthFraction(Health());
    const float gap = _targetHealthValue - _lastHealthValue;
    if (std::fabs(gap) <= healthChangeThreshold) return;
    // Falling from 1.0 to 0.7 at smoothSpeed 5, a 1/60 s frame closes a twelfth of the gap and
    // shows 0.975. The clamp stops frames longer than 0.2 s from overshooting.
    _lastHealthValue += gap * engine::Mathf::Clamp01(smoothSpeed * engine::Time::deltaTime());
    Refresh();
}

void WeaponHealthUI::Refresh() const {
    if (LevelContext* context = Context())
        context->OnHealthShown.Invoke(engine::Mathf::Clamp01(_lastHealthValue), ColorFor(_lastHealthValue),
                                      PercentText(_lastHealthValue));
}

}  // namespace game
