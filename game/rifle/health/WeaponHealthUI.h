#pragma once
// WeaponHealthUI: drives the rifle's health bar and percentage on the heads-up display with a lagging value.
// On its first frame the shown fraction jumps to the true one; afterwards it moves towards the true fraction
// by (true - shown) x clamp01(smoothSpeed x frame time), and only while the two differ by more than
// healthChangeThreshold, so it comes to rest up to that far away (100 -> 70 rests at about 75 %). The bar is
// green above 0.6, orange above 0.2, red below; the label is the shown fraction in whole percent, halves to
// even. A rifle whose maxHealth is 0 or less shows an empty bar.
//
// Ownership: the bar image and label belong to the display, which listens to the level context's
// OnHealthShown (the rifle's context, else the current one); everything is held by handle and missing pieces
// are skipped.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace game {

class LevelContext;
class SniperController;
class WeaponHealthSystem;

class WeaponHealthUI final : public engine::Behaviour {
public:
    WeaponHealthUI() : Behaviour(engine::FrameHooks::Update) {}

    engine::Ref<SniperController> sniperController;
    engine::Ref<WeaponHealthSystem> weaponHealthSystem;  // filled from the controller when unset
    float smoothSpeed = 5.0f;                            // per second
    float healthChangeThreshold = 0.05f;                 // fraction of full health
    engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color orange{1.0f, 0.647f, 0.0f, 1.0f};

    float lastHealthValue() const { return _lastHealthValue; }      // the shown fraction, 0..1
    float targetHealthValue() const { return _targetHealthValue; }  // the true fraction, 0..1

    // The true fraction of a health system: current / max, 0 when max <= 0 or there is none.
    static float HealthFraction(const WeaponHealthSystem* health);
    // The bar colour for a shown fraction.
    engine::Color ColorFor(float fraction) const;
    // "75%": fraction x 100 rounded to the nearest whole number, halves to even.
    static std::string PercentText(float fraction);

protected:
    void Start() override;
    void Update() override;

private:
    LevelContext* Context() const;
    WeaponHealthSystem* Health();
    void Refresh() const;

    float _lastHealthValue = 0.0f;
    float _targetHealthValue = 0.0f;
};

}  // namespace game
