#pragma once
// AutoplayBot: plays the game the way a player does, through the pointer alone. It presses the touch surface to
// raise the scope, drags towards a living enemy it can see (a bounded number of pixels per frame, as a thumb
// would), lifts the finger once the rifle's aim ray would put the bullet into that enemy, then waits out the
// reload and the bullet camera and picks the next one. It dismisses the level's dialogs by clicking their
// buttons, and when a level ends it goes on through the result panel's buttons as a player does: Continue
// after a win (unless told to watch ads: then it first asks once for the double reward), Retry after a loss;
// the screens then load what comes next. Every decision is logged with the prefix "AutoplayBot: ", so a run's
// trace tells what the bot did and how each level ended.
//
// Reads: the current level through GameplayHandler::Current() (rifle parts, panels, encounter), the enemies'
// hit zones and the physics world for line of sight; it never calls a gameplay operation itself.
//
// Ownership: Install creates one persistent object (kept across scene loads) that owns the bot; everything
// the bot looks at is held by checked handle and re-read every frame.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotAiming.h"
#include "app/bot/MenuPilot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class GameplayHandler;
class SniperController;
class SniperFireController;
class TacEnemy;
struct LevelOutcome;

struct AutoplayBotDef {
    float maxDragPixelsPerFrame = 40.0f;         // > 0: the longest drag of one frame
    float aimGain = 0.8f;                        // 0..1: share of the remaining turn asked for in one frame
    engine::Vector2 pressViewport{0.5f, 0.42f};  // where the finger goes down, viewport 0..1 (bottom left 0, 0)
    float aimTimeout = 4.0f;                     // s of real time in sight without a release before the bot gives up
    float giveUpPause = 3.0f;                    // s of real time a given-up target is left alone
    float panelClickInterval = 0.6f;             // s of real time between clicks on dialogs
    bool watchesRewardedAds = false;             // after a win, asks once for the double reward's ad
};

class AutoplayBot final : public engine::Behaviour {
public:
    AutoplayBot() : Behaviour(engine::FrameHooks::LateUpdate) {}

    // Creates the persistent "Autoplay Bot" object with the bot in `engine`, which must be the current
    // Engine (otherwise logs an error and returns an empty handle). Call before the first scene loads.
    static engine::Ref<AutoplayBot> Install(engine::Engine& engine, AutoplayBotDef def = {});

    AutoplayBotDef def;

    // Levels won and lost since Install, and releases on which the rifle fired.
    int levelsCompleted() const { return _levelsCompleted; }
    int levelsFailed() const { return _levelsFailed; }
    int shotsFired() const { return _shotsFired; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Phase { Idle, Holding, AfterShot, LevelOver };

    struct Target {
        engine::Ref<TacEnemy> enemy;
        engine::Ref<engine::Collider> zone;  // the hit zone aimed at
    };
    struct Skipped {
        engine::Ref<TacEnemy> enemy;
        float until = 0.0f;  // real time
    };

    void OnOutcome(const LevelOutcome& outcome);
    void StartLevel(GameplayHandler* handler);
    // True while a dialog covers the level (the bot clicks it away).
    bool HandleDialogs(GameplayHandler& handler);
    void HandleLevelOver(GameplayHandler& handler);
    void Play(GameplayHandler& handler, SniperController& rifle);
    void Aim(SniperController& rifle);
    void AfterShot();
    // Once the release has reached the fire control: counts and logs whether the rifle fired.
    void CheckShot(const SniperFireController& fire);
    // The ray the fire control will aim along at the next release.
    bool LiveView(SniperController& rifle, engine::Ray& out) const;

    // Picks the enemy to aim at (one in sight first; with allowHidden also one behind cover, to wait for).
    bool ChooseTarget(SniperController& rifle, bool allowHidden);
    std::vector<TacEnemy*> LivingEnemies(GameplayHandler& handler) const;
    bool IsSkipped(const TacEnemy& enemy) const;
    // The first hit zone of the enemy that a bullet from the rifle's view could reach, preferring the chest.
    engine::Collider* VisibleZone(const TacEnemy& enemy, SniperController& rifle, const SniperFireController& fire);
    // The enemy's hit zones, best first: those one round kills (largest first), then by the damage a round does.
    static std::vector<engine::Collider*> OrderedZones(const TacEnemy& enemy, const SniperFireController& fire);
    // Whether a bullet along `ray` passes everything else and enters one of the target's hit zones.
    bool ReachesEnemy(const engine::Ray& ray, float maxDistance, const TacEnemy& target,
                      const SniperFireController& fire);
    // Living enemies a bullet along `ray` would strike before scenery stops it.
    int EnemiesAlong(const engine::Ray& ray, const SniperFireController& fire);
    bool ClickFirstButton(engine::GameObject& panel, const char* preferred);

    void Press();
    void Release(const char* why);
    void Log(const std::string& text) const;
    float Now() const;

    Phase _phase = Phase::Idle;
    engine::Ref<GameplayHandler> _handler;
    Target _target;
    std::vector<Skipped> _skipped;
    engine::Vector2 _pointer;
    bool _holding = false;
    float _holdStart = 0.0f;
    engine::Ref<engine::Collider> _trackedZone;  // the zone the rate below belongs to
    bot::AimAngles _lastTargetAngles;
    bot::AimAngles _targetRate;  // degrees per frame
    int _onTargetFrames = 0;
    bool _targetVisible = false;
    float _visibleAimTime = 0.0f;  // s of real time the target was in sight during this hold
    float _lastAimFrameTime = 0.0f;
    float _nextDiagnostic = 0.0f;
    int _ammoBeforeRelease = 0;
    bool _shotChecked = true;
    std::int64_t _releaseFrame = 0;
    float _afterShotUntil = 0.0f;
    float _nextClick = 0.0f;
    float _nextScan = 0.0f;
    float _waitLoggedAt = -1.0f;
    // Outcome of the level in play.
    bool _outcomeSeen = false;
    bool _outcomeCompleted = false;
    float _outcomeAt = 0.0f;
    float _resultClickedAt = -1.0f;
    bool _askedForDoubleReward = false;
    // Statistics.
    float _levelStartedAt = 0.0f;
    int _levelShots = 0;
    int _levelsCompleted = 0;
    int _levelsFailed = 0;
    int _shotsFired = 0;
    std::vector<engine::RaycastHit> _hits;  // ray scratch, reused
    bot::MenuPilot _menuPilot;              // between levels, in the menu
    engine::ScopedSubscription _outcomeSubscription;
};

}  // namespace game
