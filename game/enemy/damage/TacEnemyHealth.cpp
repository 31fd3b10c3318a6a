/*
 * Turns a hit on a body part into lost health and tells the rest of the game about it. Damage
 * comes from one prediction function, used both for asking ahead whether a hit would kill and for
 * applying it, so the two follow the same rule. Applying a hit runs through the banner, health,
 * damage subscribers, statistics and damage number, then ends in either death or a possible
 * injury. Subscribers run in the middle of this and may destroy the enemy or hit it again, so the
 * order of flags and checks matters.
 */
#include "game/enemy/damage/TacEnemyHealth.h"

#include "game/enemy/EnemyAudioController.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/context/AudioEventType.h"
#include "game/context/LevelContext.h"
#include "game/context/MissionStatsTracker.h"
#include "game/enemy/TacEnemy.h"

namespace game {

namespace {

// Both views point at string literals, so they stay valid for the whole program. The table's order
// must follow the enum, since its value is the index.
struct PartTexts {
    std::string_view name;
    std::string_view outcome;
};

// Indexed by EnemyBodyPart.
constexpr PartTexts kPartTexts[] = {
    {"Head", "Perfect Shot"},         {"Torso", "Target Down"},
    {"Torso", "Target Down"},         {"Left Upper Arm", "Target Injured"},
    {"Left Forearm", "Disarm Hit"},   {"Right Upper Arm", "Target Injured"},
    {"Right Forearm", "Disarm Hit"},  {"Left Upper Leg", "Mobility Hit"},
    {"Left Lower Leg", "Slow Down"},  {"Right Upper Leg", "Mobility Hit"},
    {"Right Lower Leg", "Slow Down"},
};
constexpr int kPartCount = static_cast<int>(std::size(kPartTexts));

// Returns nullptr for a value outside the table; the two text getters then give an empty view.
const PartTexts* TextsOf(EnemyBodyPart bodyPart) {
    const int index = static_cast<int>(bodyPart);
    return index >= 0 && index < kPartCount ? &kPartTexts[index] : nullptr;
}

constexpr std::string_view kExplosionBanner = "Explosion";
constexpr std::string_view kExplosiveOutcome = "Explosive Kill";

}  // namespace

void TacEnemyHealth::Awake() {
    if (!enemy) enemy = GetComponent<TacEnemy>();
    // The controller subscribes here, before anyone else can (the spawner subscribes after instantiation).
    if (TacEnemy* owner = enemy.Get()) owner->BindHealth(*this, OnDamaged, OnInjured, OnDied);
    // Negative or zero health means full health. With a maximum of 100, -1 and 0 become 100, 150
    // is cut to 100 and 40 stays.
    const float maxHealth = MaxHealth();  // also reports a missing configuration, once
    if (currentHealth < 0.0f) {
        currentHealth = maxHealth;
    } else {
        currentHealth = std::min(currentHealth, maxHealth);
        if (currentHealth == 0.0f) currentHealth = maxHealth;
    }
}

// The fallback is one static object shared by all instances, so the returned reference stays
// valid; the warning flag is per component.
const TacEnemyHealthConfig& TacEnemyHealth::Config() const {
    if (healthConfig) return *healthConfig;
    static const TacEnemyHealthConfig kDefaults{};
    if (!_warnedNoConfig) {
        _warnedNoConfig = true;
        engine::Log::Warning("TacEnemyHealth: " + name() + " has no health config; using the defaults.");
    }
    return kDefaults;
}

float TacEnemyHealth::MaxHealth() const {
    return Config().maxHealth;
}
bool TacEnemyHealth::IsBoss() const {
    return Config().isBossHealth;
}

// Looked up on each call and nullptr without an enemy or its handler. The cinematic flag then
// reads false and the level 0, so neither triggers one-shot damage.
LevelContext* TacEnemyHealth::Handler() const {
    TacEnemy* owner = enemy.Get();
    return owner ? owner->gameplayHandler.Get() : nullptr;
}

void TacEnemyHealth::PlaySound(AudioEventType sound) const {
    // The enemy's hit sounds come from where it stands (its audio controller; none: silent).
    EnemyAudioController* audio = gameObject().GetComponent<EnemyAudioController>();
    if (audio == nullptr) return;
    if (sound == AudioEventType::EnemyActionCamBodyHit)
        audio->OnActionCamBodyHit();
    else
        audio->OnBodyHit();
}

bool TacEnemyHealth::DoingCinematic() const {
    const LevelContext* handler = Handler();
    return handler != nullptr && handler->doingCinematic;
}

int TacEnemyHealth::GlobalLevel() const {
    const LevelContext* handler = Handler();
    return handler ? handler->GlobalLevel() : 0;
}

float TacEnemyHealth::GetBodyPartMultiplier(EnemyBodyPart bodyPart) const {
    const TacEnemyHealthConfig& config = Config();
    switch (bodyPart) {
        case EnemyBodyPart::Head:
            return config.headMultiplier;
        case EnemyBodyPart::Chest:
            return config.chestMultiplier;
        case EnemyBodyPart::Hips:
            return config.hipsMultiplier;
        case EnemyBodyPart::LeftUpperArm:
        case EnemyBodyPart::RightUpperArm:
            return config.upperArmMultiplier;
        case EnemyBodyPart::LeftForearm:
        case EnemyBodyPart::RightForearm:
            return config.forearmMultiplier;
        case EnemyBodyPart::LeftUpperLeg:
        case EnemyBodyPart::RightUpperLeg:
            return config.upperLegMultiplier;
        case EnemyBodyPart::LeftLowerLeg:
        case EnemyBodyPart::RightLowerLeg:
            return config.lowerLegMultiplier;
    }
    return 1.0f;
}

std::string_view TacEnemyHealth::GetBodyPartName(EnemyBodyPart bodyPart) {
    const PartTexts* texts = TextsOf(bodyPart);
    return texts ? texts->name : std::string_view{};
}

std::string_view TacEnemyHealth::GetInjuredBodyPartName(EnemyBodyPart bodyPart) {
    const PartTexts* texts = TextsOf(bodyPart);
    return texts ? texts->outcome : std::string_view{};
}

// Goes by table index: 2 to 10 is everything but the head and the first torso entry, so arm hits
// count here as well as leg hits.
bool TacEnemyHealth::IsLegBodyPart(EnemyBodyPart bodyPart) {
    const int index = static_cast<int>(bodyPart);
    return index >= 2 && index <= 10;
}

// A cinematic shot, a running cinematic or global level 1 gives a fixed damage that ignores base
// damage and body part. Bosses are exempt and always take the scaled amount: 40 with a multiplier
// of 0.5 gives 20.
float TacEnemyHealth::PredictFinalDamage(float baseDamage, EnemyBodyPart bodyPart, bool willBeCinematicShot) const {
    const bool oneShot = willBeCinematicShot || GlobalLevel() == 1 || DoingCinematic();
    if (oneShot && !IsBoss()) return kOneShotDamage;
    return baseDamage * GetBodyPartMultiplier(bodyPart);
}

// Reaching exactly zero counts as death, as in ApplyDamage: 30 health against 30 damage returns
// true. An enemy already dead returns false, since it can't die again.
bool TacEnemyHealth::WillDieFromDamage(float baseDamage, EnemyBodyPart bodyPart, bool willBeCinematicShot) const {
    if (_isDead) return false;
    return currentHealth - PredictFinalDamage(baseDamage, bodyPart, willBeCinematicShot) <= 0.0f;
}

void TacEnemyHealth::ApplyDamage(float baseDamage, EnemyBodyPart bodyPart, engine::Vector3 hitPoint,
                                 engine::Vector3 bulletDirection, float distanceToShooter,
                                 engine::Ref<engine::Rigidbody> hitBodyPart, bool isExplosiveDamage) {
    if (_isDead) return;
    // Handlers below may destroy or disable things; keep handles, not pointers, across them.
    const engine::Ref<TacEnemyHealth> self(this);
    // Read once before any handler runs, so the damage and the choice of death sound agree even if
    // a handler ends the cinematic.
    const bool doingCinematic = DoingCinematic();
    const float finalDamage = PredictFinalDamage(baseDamage, bodyPart, doingCinematic);

    engine::Ref<LevelContext> handler(Handler());
    if (handler) handler->Vibrate(20.0f);

    const std::string banner(isExplosiveDamage ? kExplosionBanner : GetBodyPartName(bodyPart));
    const std::string outcome(isExplosiveDamage ? kExplosiveOutcome : GetInjuredBodyPartName(bodyPart));
    // The hit banner: its label until the in-game panels take the banner over.
    if (handler) handler->OnEnemyHit.Invoke(banner, outcome);

    engine::Log::Info(std::string(GetBodyPartName(bodyPart)));

    // Health stops at zero, but subscribers get the full damage: 10 health hit for 40 leaves 0 and
    // reports 40.
    currentHealth = std::max(0.0f, currentHealth - finalDamage);

    // A boss reacts to every hit, the fatal one included, and is left out of the injury step
    // below.
    if (IsBoss())
        if (TacEnemy* owner = enemy.Get()) owner->HandleHitReaction();

    OnDamaged.Invoke(bodyPart, finalDamage, hitPoint, bulletDirection, distanceToShooter, hitBodyPart);
    // A handler may have ended this enemy already (destroyed it, or killed it with a hit of its own).
    if (!self || _isDead) return;

    // The mission statistics: every hit, a headshot being a Head hit that did not come from an explosion.
    const bool headshot = bodyPart == EnemyBodyPart::Head && !isExplosiveDamage;
    if (MissionStatsTracker* stats = MissionStatsTracker::Instance.Get()) stats->RegisterShotHit(headshot);

    // A display only: the number shown is unrelated to the real damage.
    engine::Random& random = engine::Engine::Current().random();
    // Drawn even without a handler to show it, so the engine's random sequence advances the same
    // way in both cases.
    const int shownDamage = bodyPart == EnemyBodyPart::Head ? random.Range(50, 100) : random.Range(10, 50);
    if (handler) handler->OnDamageNumber.Invoke("-" + std::to_string(shownDamage), hitPoint);

    if (currentHealth <= 0.0f) {
        // Set before anyone is told of the death, so a hit dealt from one of the calls below
        // returns at once and the death is counted and announced once.
        _isDead = true;
        TacEnemy* owner = enemy.Get();
        if (MissionStatsTracker* stats = MissionStatsTracker::Instance.Get()) {
            // The cover status is taken before the fade request and OnDied, whose receivers may
            // change the enemy's state.
            const bool moving = owner != nullptr && owner->CurrentCoverStatus == CoverStatus::MovingToCover;
            stats->RegisterEnemyKilled(headshot, isExplosiveDamage, moving);
        }
        if (owner) owner->FadeBody();
        if (handler) handler->OnEnemyOutcome.Invoke(outcome);
        // A fatal hit makes a sound here only during a cinematic; the ordinary hit sound belongs
        // to hits the enemy survives.
        if (doingCinematic) PlaySound(AudioEventType::EnemyActionCamBodyHit);
        // Last step of a death: no member is touched afterwards, so a subscriber may destroy this
        // enemy.
        OnDied.Invoke();
        return;
    }

    PlaySound(AudioEventType::EnemyBodyHit);
    // Injury happens once per enemy. The flag is set before the event, so a further hit from a
    // subscriber can't raise it again.
    if (IsLegBodyPart(bodyPart) && !_isInjured && !IsBoss()) {
        _isInjured = true;
        OnInjured.Invoke(bodyPart, hitPoint);
    }
}

}  // namespace game
