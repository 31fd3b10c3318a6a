#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BotAiming.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "game/encounter/TacEnemyEncounterSpawner.h"
#include "game/enemy/ITacEnemyState.h"
#include "game/enemy/TacEnemy.h"
#include "game/enemy/TacEnemyMoveToPointState.h"
#include "game/enemy/damage/TacEnemyHealth.h"
#include "game/enemy/damage/TacEnemyHitbox.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/rifle/ScopeZoomController.h"
#include "game/rifle/SniperController.h"
#include "game/rifle/SniperFireController.h"
#include "game/rifle/SniperTouchInput.h"
#include "game/rifle/SniperWeaponConfig.h"
#include "game/rifle/WeaponAimController.h"
#include "game/services/GameplayUIPanels.h"
#include "monetization/ads/AdsManager.h"

namespace game {

namespace {

using engine::Mathf::DeltaAngle;

constexpr float kScanInterval = 0.1f;         // s of real time between target searches while idle
constexpr float kAfterShotPause = 0.25f;      // s of real time between a release and the next press
constexpr float kResultPanelPatience = 5.0f;  // s of real time to wait for a result panel before moving on
constexpr float kWaitLogInterval = 5.0f;      // s of real time between "nothing to shoot" lines
constexpr int kOnTargetFramesToFire = 1;
constexpr float kRateSmoothing = 0.3f;       // share of a frame's measured target turn taken into its rate
constexpr float kLineOfSightSlack = 0.3f;    // m past the aim point a sight ray still looks
constexpr float kDiagnosticInterval = 2.0f;  // s of real time between "still on" lines while holding

// The hit zones from the largest down, the order the bot prefers them in when they hurt alike.
constexpr EnemyBodyPart kZonePreference[] = {
    EnemyBodyPart::Chest,         EnemyBodyPart::Head,          EnemyBodyPart::Hips,
    EnemyBodyPart::LeftUpperLeg,  EnemyBodyPart::RightUpperLeg, EnemyBodyPart::LeftUpperArm,
    EnemyBodyPart::RightUpperArm, EnemyBodyPart::LeftLowerLeg,  EnemyBodyPart::RightLowerLeg,
    EnemyBodyPart::LeftForearm,   EnemyBodyPart::RightForearm,
};

// "Root/Child/Button": the path GameObject::Find and the click injection take.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* parent = object.transform().parent(); parent != nullptr; parent = parent->parent())
        path = parent->gameObject().name + "/" + path;
    return path;
}

bool Active(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o != nullptr && o->activeInHierarchy();
}

// The enemy's current state, for the bot's log lines.
const char* StateName(TacEnemy& enemy) {
    const ITacEnemyState* state = enemy.StateMachine().CurrentState();
    if (state == nullptr) return "no state";
    if (state == enemy.GetIdleState()) return "idle";
    if (state == enemy.GetPatrolState()) return "patrolling";
    if (state == enemy.GetAlertState()) return "alert";
    if (state == enemy.GetTakeCoverState()) return "taking cover";
    if (state == enemy.GetCombatState()) return "in combat";
    if (state == enemy.GetInjuredRecoverState()) return "injured";
    if (state == static_cast<const ITacEnemyState*>(enemy.GetMoveToPointState())) return "escaping";
    return "busy";
}

float Pivot(const engine::Ref<engine::Transform>& pivot, bool yaw) {
    const engine::Transform* t = pivot.Get();
    if (t == nullptr) return 0.0f;
    const engine::Vector3 euler = t->localEulerAngles();
    return yaw ? euler.y : euler.x;
}

}  // namespace

engine::Ref<AutoplayBot> AutoplayBot::Install(engine::Engine& engine, AutoplayBotDef def) {
    if (engine::Engine::TryCurrent() != &engine) {
        engine::Log::Error("AutoplayBot: Install needs the current engine; no bot was installed.");
        return {};
    }
    if (!(def.maxDragPixelsPerFrame > 0.0f)) {
        engine::Log::Warning("AutoplayBot: maxDragPixelsPerFrame must be positive; 40 is used.");
        def.maxDragPixelsPerFrame = 40.0f;
    }
    engine::GameObject& object = engine::GameObject::Create("Autoplay Bot");
    engine::DontDestroyOnLoad(&object);
    auto& bot = object.AddComponent<AutoplayBot>();
    bot.def = std::move(def);
    bot.Log("installed");
    return engine::Ref<AutoplayBot>(bot);
}

void AutoplayBot::Awake() {
    const engine::Ref<AutoplayBot> self(this);
    _outcomeSubscription = GameplayLevelHandler::OutcomeDecided().SubscribeScoped([self](const LevelOutcome& outcome) {
        if (AutoplayBot* bot = self.Get()) bot->OnOutcome(outcome);
    });
}

void AutoplayBot::OnDestroy() {
    _outcomeSubscription.Reset();
}

void AutoplayBot::Log(const std::string& text) const {
    engine::Log::Info("AutoplayBot: " + text);
}

float AutoplayBot::Now() const {
    return engine::Time::realtimeSinceStartup();
}

void AutoplayBot::OnOutcome(const LevelOutcome& outcome) {
    if (_outcomeSeen) return;
    _outcomeSeen = true;
    _outcomeCompleted = outcome.completed;
    _outcomeAt = Now();
    if (outcome.completed) {
        ++_levelsCompleted;
    } else {
        ++_levelsFailed;
    }
    Log(engine::Format("level {0} {1} ({2}) after {3:0.0} s, {4} shots", outcome.globalLevel,
                       outcome.completed ? "complete" : "failed", outcome.reason, _outcomeAt - _levelStartedAt,
                       _levelShots));
    if (_holding) Release("the level is over");
    _phase = Phase::LevelOver;
}

void AutoplayBot::StartLevel(GameplayHandler* handler) {
    _handler = engine::Ref<GameplayHandler>(handler);
    _phase = Phase::Idle;
    _target = {};
    _skipped.clear();
    _holding = false;
    _onTargetFrames = 0;
    _outcomeSeen = false;
    _resultClickedAt = -1.0f;
    _askedForDoubleReward = false;
    _levelShots = 0;
    _levelStartedAt = Now();
    _waitLoggedAt = -1.0f;
}

void AutoplayBot::LateUpdate() {
    GameplayHandler* handler = GameplayHandler::Current();
    // A new gameplay scene (or none, while a level loads): the bot starts afresh.
    if (handler != _handler.Get()) StartLevel(handler);
    if (handler == nullptr) {
        _menuPilot.Tick(Now(), [this](const std::string& line) { Log(line); });
        return;
    }
    if (_phase == Phase::LevelOver) {
        HandleLevelOver(*handler);
        return;
    }
    if (HandleDialogs(*handler)) return;
    SniperController* rifle = handler->CurrentSniperController().Get();
    if (rifle == nullptr) return;
    Play(*handler, *rifle);
}

bool AutoplayBot::ClickFirstButton(engine::GameObject& panel, const char* preferred) {
    engine::Button* chosen = nullptr;
    for (engine::Button* button : panel.GetComponentsInChildren<engine::Button>()) {
        // A replay would end the bot's run for one of its own: the bot plays on instead.
        if (!button->IsInteractable() || button->name().find("Watch Replay") != std::string::npos) continue;
        if (chosen == nullptr) chosen = button;
        if (preferred != nullptr && button->name().find(preferred) != std::string::npos) {
            chosen = button;
            break;
        }
    }
    if (chosen == nullptr) return false;
    const std::string path = PathOf(chosen->gameObject());
    Log("clicking \"" + path + "\"");
    return engine::Input::InjectClickOn(path);
}

bool AutoplayBot::HandleDialogs(GameplayHandler& handler) {
    GameplayUIPanels* panels = handler.gameplayUIPanels.Get();
    if (panels == nullptr) return false;
    engine::GameObject* dialog = nullptr;
    const char* preferred = nullptr;
    if (Active(panels->PausePanel)) {
        dialog = panels->PausePanel.Get();
        preferred = "Resume";
    } else if (Active(panels->HelpPanel)) {
        dialog = panels->HelpPanel.Get();
        preferred = "OK";
    } else if (Active(panels->ObjectivePanel)) {
        dialog = panels->ObjectivePanel.Get();
        preferred = "Continue";
    }
    if (dialog == nullptr) return false;
    if (_holding) Release("a dialog opened");
    if (Now() >= _nextClick) {
        _nextClick = Now() + def.panelClickInterval;
        if (!ClickFirstButton(*dialog, preferred)) Log("\"" + PathOf(*dialog) + "\" has no button to click");
    }
    return true;
}

void AutoplayBot::HandleLevelOver(GameplayHandler& handler) {
    const float now = Now();
    GameplayUIPanels* panels = handler.gameplayUIPanels.Get();
    engine::GameObject* result = nullptr;
    if (panels != nullptr) {
        result = _outcomeCompleted ? panels->MissionCompletePanel.Get() : panels->MissionFailedPanel.Get();
        if (result != nullptr && !result->activeInHierarchy()) result = nullptr;
    }
    // The level is being left: the loading screen takes the bot on.
    if (handler.IsLeaving()) return;
    if (result == nullptr) {
        if (_resultClickedAt < 0.0f && now - _outcomeAt > kResultPanelPatience) {
            Log("no result panel appeared");
            _resultClickedAt = now;
        }
        return;
    }
    // An ad over the panel takes every touch: wait until it has gone (and paid, when it pays).
    if (monetization::AdsManager::FullScreenAdShowing()) {
        _nextClick = std::max(_nextClick, now + def.panelClickInterval);
        return;
    }
    if (now < _nextClick) return;
    _nextClick = now + def.panelClickInterval;
    // "No thanks" over the double reward, unless the bot watches ads: then it asks for the reward's ad once,
    // and whatever the ad did, goes on. After a loss it tries again.
    const char* preferred = _outcomeCompleted ? "Continue" : "Retry";
    if (_outcomeCompleted && def.watchesRewardedAds && !_askedForDoubleReward) {
        _askedForDoubleReward = true;
        preferred = "Double Reward Button";
    }
    if (!ClickFirstButton(*result, preferred)) {
        if (_resultClickedAt < 0.0f) Log("\"" + PathOf(*result) + "\" has no button to click");
    }
    _resultClickedAt = now;
}

void AutoplayBot::Press() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    _pointer = {def.pressViewport.x * width, def.pressViewport.y * height};
    engine::Input::InjectPointer(engine::PointerAction::Down, _pointer);
    _holding = true;
    _holdStart = Now();
    _onTargetFrames = 0;
}

void AutoplayBot::Release(const char* why) {
    engine::Input::InjectPointer(engine::PointerAction::Up, _pointer);
    _holding = false;
    if (why != nullptr) Log(std::string("lifting the finger: ") + why);
}

void AutoplayBot::Play(GameplayHandler& handler, SniperController& rifle) {
    SniperFireController* fire = rifle.sniperFireController.Get();
    ScopeZoomController* zoom = rifle.zoomController.Get();
    if (fire == nullptr || zoom == nullptr || !rifle.aimController || !rifle.sniperTouchInput) return;
    CheckShot(*fire);
    // The bullet camera has the view: nothing to aim with until it hands it back.
    if (handler.doingCinematic) {
        if (_holding) Release("the bullet camera took over");
        _phase = Phase::AfterShot;
        _afterShotUntil = Now() + kAfterShotPause;
        return;
    }
    switch (_phase) {
        case Phase::Idle:
            if (fire->isReloading() || zoom->AimLocked() || Now() < _nextScan) return;
            _nextScan = Now() + kScanInterval;
            if (!ChooseTarget(rifle, true)) {
                if (_waitLoggedAt < 0.0f || Now() - _waitLoggedAt >= kWaitLogInterval) {
                    _waitLoggedAt = Now();
                    Log("no enemy within reach; waiting");
                }
                return;
            }
            _waitLoggedAt = -1.0f;
            _trackedZone.Reset();
            Press();
            _visibleAimTime = 0.0f;
            _lastAimFrameTime = Now();
            _nextDiagnostic = Now() + kDiagnosticInterval;
            _phase = Phase::Holding;
            return;
        case Phase::Holding:
            Aim(rifle);
            return;
        case Phase::AfterShot:
            AfterShot();
            return;
        case Phase::LevelOver:
            return;
    }
}

void AutoplayBot::Aim(SniperController& rifle) {
    SniperFireController& fire = *rifle.sniperFireController;
    ScopeZoomController& zoom = *rifle.zoomController;
    WeaponAimController& aim = *rifle.aimController;
    SniperTouchInput& touch = *rifle.sniperTouchInput;

    // The press went somewhere else (a panel took it): start over.
    if (Now() - _holdStart > 0.2f && !touch.isHolding) {
        Log("the touch surface did not take the press");
        Release(nullptr);
        _phase = Phase::AfterShot;
        _afterShotUntil = Now() + kAfterShotPause;
        return;
    }
    const float now = Now();
    const float frameTime = now - _lastAimFrameTime;
    _lastAimFrameTime = now;
    TacEnemy* enemy = _target.enemy.Get();
    if (enemy == nullptr || enemy->IsDead() || !_target.zone) {
        _target = {};
        if (!ChooseTarget(rifle, true)) {
            Release("nobody left to aim at");
            _phase = Phase::AfterShot;
            _afterShotUntil = now + kAfterShotPause;
            return;
        }
        _visibleAimTime = 0.0f;
        enemy = _target.enemy.Get();
    }
    // Hit zones come and go behind cover: aim at the best one in sight, or wait on the last one for the enemy to
    // show itself, unless another enemy is in plain sight.
    if (engine::Collider* zone = VisibleZone(*enemy, rifle, *rifle.sniperFireController)) {
        _target.zone = engine::Ref<engine::Collider>(zone);
        _targetVisible = true;
        _visibleAimTime += frameTime;
    } else {
        _targetVisible = false;
        if (now >= _nextScan) {
            _nextScan = now + kScanInterval;
            const Target waiting = _target;
            if (ChooseTarget(rifle, false)) {
                _visibleAimTime = 0.0f;
                enemy = _target.enemy.Get();
                _targetVisible = true;
            } else {
                _target = waiting;
            }
        }
    }
    if (_visibleAimTime > def.aimTimeout) {
        Log("giving up on \"" + enemy->name() + "\" for now");
        _skipped.push_back({_target.enemy, now + def.giveUpPause});
        _target = {};
        Release(nullptr);
        _phase = Phase::AfterShot;
        _afterShotUntil = now + kAfterShotPause;
        return;
    }

    engine::Ray view;
    if (!LiveView(rifle, view)) return;
    const engine::Vector3 point = _target.zone->bounds().center;
    const bot::AimAngles toTarget = bot::DirectionAngles(point - view.origin);
    const bot::AimAngles error = bot::AngularError(view.direction, point - view.origin);
    // A moving enemy: how far it turns per frame, smoothed, seen from the rifle.
    if (_trackedZone == _target.zone) {
        const bot::AimAngles turned{DeltaAngle(_lastTargetAngles.yaw, toTarget.yaw),
                                    toTarget.pitchUp - _lastTargetAngles.pitchUp};
        _targetRate.yaw += (turned.yaw - _targetRate.yaw) * kRateSmoothing;
        _targetRate.pitchUp += (turned.pitchUp - _targetRate.pitchUp) * kRateSmoothing;
    } else {
        _trackedZone = _target.zone;
        _targetRate = {};
    }
    _lastTargetAngles = toTarget;
    // The pivots close a share `follow` of the gap to the aim target every frame. What the drags already asked
    // for and the pivots have not yet turned is still to come; a moving enemy needs the aim target that far
    // ahead of it that the pivots keep its pace (rate / follow), plus the frame before the view follows.
    const float follow = std::clamp(engine::Time::deltaTime() * aim.smoothSpeed, 0.05f, 1.0f);
    const float lead = 1.0f + 1.0f / follow;
    const float pivotYaw = Pivot(aim.yawPivot, true);
    const float pivotPitch = Pivot(aim.pitchPivot, false);
    const bot::AimAngles remaining{
        error.yaw + _targetRate.yaw * lead - DeltaAngle(pivotYaw, aim.targetYaw),
        error.pitchUp + _targetRate.pitchUp * lead + DeltaAngle(pivotPitch, aim.targetPitch)};

    const engine::Vector2 step = bot::DragStep(remaining, aim.sensitivity, def.aimGain, def.maxDragPixelsPerFrame);
    if (std::fabs(step.x) + std::fabs(step.y) > 0.01f) {
        _pointer = bot::KeepOnScreen(_pointer, step, engine::Screen::width(), engine::Screen::height(), 2.0f);
        engine::Input::InjectPointer(engine::PointerAction::Move, _pointer);
    }

    // `view` is the ray the fire control will take when the release arrives (the next frame's input, before
    // anything moves): fire when it, and the parallel line from the muzzle, enter the enemy.
    const bool ready =
        zoom.IsFullyScoped() && !zoom.AimLocked() && !fire.isReloading() && engine::Time::time() >= fire.nextFireTime();
    const bool viewReaches = _targetVisible && ReachesEnemy(view, fire.maxAimDistance, *enemy, fire);
    const engine::Transform* muzzle = fire.firePoint.Get();
    const bool muzzleReaches =
        viewReaches && (muzzle == nullptr || ReachesEnemy(engine::Ray(muzzle->position(), view.direction),
                                                          fire.maxAimDistance, *enemy, fire));
    _onTargetFrames = ready && muzzleReaches ? _onTargetFrames + 1 : 0;
    if (now >= _nextDiagnostic) {
        _nextDiagnostic = now + kDiagnosticInterval;
        const engine::Vector3 at = enemy->transform().position();
        Log(
            engine::Format("still on \"{0}\" ({1}, {2}) at ({3:0.0}, {4:0.0}, {5:0.0}): {6}, {7:0.00} / {8:0.00} "
                           "degrees off, {9}",
                           enemy->name(), _target.zone->gameObject().name, StateName(*enemy), at.x, at.y, at.z,
                           _targetVisible ? "in sight" : "behind cover", error.yaw, error.pitchUp,
                           ready ? "rifle ready" : "rifle not ready"));
    }
    if (_onTargetFrames < kOnTargetFramesToFire) return;

    _ammoBeforeRelease = fire.ammoInMag();
    Log(engine::Format("releasing on \"{0}\" ({1}, {2:0.0} m) at ({3:0.0}, {4:0.0})", enemy->name(),
                       _target.zone->gameObject().name, engine::Vector3::Distance(view.origin, point), _pointer.x,
                       _pointer.y));
    Release(nullptr);
    _phase = Phase::AfterShot;
    _afterShotUntil = Now() + kAfterShotPause;
    _target = {};
    _shotChecked = false;
    _releaseFrame = engine::Time::frameCount();
}

bool AutoplayBot::LiveView(SniperController& rifle, engine::Ray& out) const {
    // Once the brain has settled on the rifle's view, the main camera will copy that virtual camera's pose at
    // the end of this frame: the pose the next release is fired along.
    if (const engine::CameraBrain* brain = rifle.cameraBrain.Get(); brain != nullptr && !brain->isBlending()) {
        if (const engine::VirtualCamera* live = brain->activeVirtualCamera().Get()) {
            out = engine::Ray(live->transform().position(), live->transform().forward());
            return true;
        }
    }
    const SniperTouchInput* touch = rifle.sniperTouchInput.Get();
    return touch != nullptr && touch->TryGetAimRay(out);
}

void AutoplayBot::CheckShot(const SniperFireController& fire) {
    // The release was dispatched at the start of the frame after it: by now the fire control has decided.
    if (_shotChecked || engine::Time::frameCount() <= _releaseFrame) return;
    _shotChecked = true;
    if (fire.ammoInMag() < _ammoBeforeRelease || fire.isReloading()) {
        ++_shotsFired;
        ++_levelShots;
        Log(engine::Format("shot {0} fired", _levelShots));
    } else {
        Log("the rifle did not fire");
    }
}

void AutoplayBot::AfterShot() {
    if (Now() >= _afterShotUntil) _phase = Phase::Idle;
}

std::vector<TacEnemy*> AutoplayBot::LivingEnemies(GameplayHandler& handler) const {
    std::vector<TacEnemy*> enemies;
    if (TacEnemyEncounterSpawner* spawner = handler.EnemyEncounterSpawner()) {
        for (const engine::Ref<TacEnemy>& ref : spawner->AliveEnemies())
            if (TacEnemy* enemy = ref.Get()) enemies.push_back(enemy);
        return enemies;
    }
    // No encounter: whatever enemies the loaded scenes hold.
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (scene == nullptr) continue;
        for (engine::GameObject* root : scene->roots())
            for (TacEnemy* enemy : root->GetComponentsInChildren<TacEnemy>()) enemies.push_back(enemy);
    }
    return enemies;
}

bool AutoplayBot::IsSkipped(const TacEnemy& enemy) const {
    const float now = Now();
    return std::any_of(_skipped.begin(), _skipped.end(),
                       [&](const Skipped& s) { return s.enemy.Get() == &enemy && now < s.until; });
}

bool AutoplayBot::ChooseTarget(SniperController& rifle, bool allowHidden) {
    GameplayHandler* handler = _handler.Get();
    SniperFireController* fire = rifle.sniperFireController.Get();
    WeaponAimController* aim = rifle.aimController.Get();
    SniperTouchInput* touch = rifle.sniperTouchInput.Get();
    engine::Ray view;
    if (handler == nullptr || fire == nullptr || aim == nullptr || touch == nullptr || !touch->TryGetAimRay(view))
        return false;
    std::erase_if(_skipped, [now = Now()](const Skipped& s) { return !s.enemy || now >= s.until; });

    Target best;
    bool bestVisible = false;
    float bestScore = 0.0f;
    for (TacEnemy* enemy : LivingEnemies(*handler)) {
        if (enemy->IsDead() || enemy->IsInVehicleMode() || !enemy->gameObject().activeInHierarchy()) continue;
        if (IsSkipped(*enemy)) continue;
        engine::Collider* zone = VisibleZone(*enemy, rifle, *fire);
        const bool visible = zone != nullptr;
        if (!visible) {
            if (!allowHidden) continue;
            const std::vector<engine::Collider*> zones = OrderedZones(*enemy, *fire);
            if (zones.empty()) continue;
            zone = zones.front();
        }
        const bot::AimAngles error = bot::AngularError(view.direction, zone->bounds().center - view.origin);
        // Out of the rifle's turning range: it can never be aimed at from here.
        const float yawOffset = aim->yawOffset + error.yaw;
        const float pitchOffset = aim->pitchOffset - error.pitchUp;
        if (yawOffset < aim->minYawOffset - 0.5f || yawOffset > aim->maxYawOffset + 0.5f ||
            pitchOffset < aim->minPitchOffset - 0.5f || pitchOffset > aim->maxPitchOffset + 0.5f)
            continue;
        // Nearest in angle first; anyone in sight before anyone behind cover; an escaping prisoner ends the level
        // when it gets away, so it goes before everybody.
        float score = std::hypot(error.yaw, error.pitchUp);
        if (!visible) score += 500.0f;
        // Two enemies on one line fall to one round, and that shot brings the bullet camera, which ends the
        // level's countdown for good: worth a longer turn.
        if (visible && EnemiesAlong(engine::Ray(view.origin, zone->bounds().center - view.origin), *fire) > 1)
            score -= 200.0f;
        if (enemy->SpawnedToMoveToPoint()) score -= 1000.0f;
        if (!best.enemy || score < bestScore) {
            best = {engine::Ref<TacEnemy>(enemy), engine::Ref<engine::Collider>(zone)};
            bestScore = score;
            bestVisible = visible;
        }
    }
    if (!best.enemy) return false;
    if (best.enemy != _target.enemy)
        Log(engine::Format("aiming at \"{0}\" ({1}{2})", best.enemy->name(), best.zone->gameObject().name,
                           bestVisible ? "" : ", behind cover"));
    _target = best;
    _targetVisible = bestVisible;
    return true;
}

std::vector<engine::Collider*> AutoplayBot::OrderedZones(const TacEnemy& enemy, const SniperFireController& fire) {
    struct Candidate {
        engine::Collider* collider;
        bool kills;
        float damage;
        int preference;
    };
    const float baseDamage = fire.weapon ? fire.weapon->baseDamage : 0.0f;
    std::vector<Candidate> candidates;
    for (TacEnemyHitbox* zone : enemy.gameObject().GetComponentsInChildren<TacEnemyHitbox>()) {
        engine::Collider* collider = zone->GetComponent<engine::Collider>();
        if (collider == nullptr || !collider->enabled()) continue;
        const auto* rank = std::find(std::begin(kZonePreference), std::end(kZonePreference), zone->bodyPart);
        const TacEnemyHealth* health = zone->health.Get();
        candidates.push_back({collider, zone->WillDieFromDamage(baseDamage, false),
                              health != nullptr ? health->PredictFinalDamage(baseDamage, zone->bodyPart, false) : 0.0f,
                              static_cast<int>(rank - std::begin(kZonePreference))});
    }
    // A zone that kills with one round first (the chest before the head: it is larger); with none, the zone
    // that hurts most, so a heavy goes down in the fewest shots.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.kills != b.kills) return a.kills;
        if (!a.kills && a.damage != b.damage) return a.damage > b.damage;
        return a.preference < b.preference;
    });
    std::vector<engine::Collider*> ordered;
    ordered.reserve(candidates.size());
    for (const Candidate& candidate : candidates) ordered.push_back(candidate.collider);
    return ordered;
}

engine::Collider* AutoplayBot::VisibleZone(const TacEnemy& enemy, SniperController& rifle,
                                           const SniperFireController& fire) {
    engine::Ray view;
    const SniperTouchInput* touch = rifle.sniperTouchInput.Get();
    if (touch == nullptr || !touch->TryGetAimRay(view)) return nullptr;
    const engine::Vector3 origin = view.origin;
    const engine::Transform* muzzle = fire.firePoint.Get();
    for (engine::Collider* collider : OrderedZones(enemy, fire)) {
        const engine::Vector3 point = collider->bounds().center;
        const engine::Vector3 toZone = point - origin;
        const float distance = toZone.Magnitude();
        if (distance <= 0.0f || distance > fire.maxAimDistance) continue;
        const engine::Vector3 direction = toZone / distance;
        if (!ReachesEnemy(engine::Ray(origin, direction), distance + kLineOfSightSlack, enemy, fire)) continue;
        // The bullet leaves the muzzle parallel to the view: a low wall may stop it where the eye sees over.
        if (muzzle != nullptr &&
            !ReachesEnemy(engine::Ray(muzzle->position(), direction), fire.maxAimDistance, enemy, fire))
            continue;
        return collider;
    }
    return nullptr;
}

int AutoplayBot::EnemiesAlong(const engine::Ray& ray, const SniperFireController& fire) {
    engine::Physics::RaycastAll(ray, _hits, fire.maxAimDistance, fire.aimMask | fire.enemyMask,
                                engine::QueryTriggerInteraction::Ignore);
    int count = 0;
    const TacEnemy* last = nullptr;
    for (const engine::RaycastHit& hit : _hits) {
        const engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr || collider->GetComponentInParent<SniperController>() != nullptr) continue;
        const TacEnemy* owner = collider->GetComponentInParent<TacEnemy>();
        if (owner == nullptr) break;
        if (owner == last || owner->IsDead() || collider->GetComponent<TacEnemyHitbox>() == nullptr) continue;
        last = owner;
        ++count;
    }
    return count;
}

bool AutoplayBot::ReachesEnemy(const engine::Ray& ray, float maxDistance, const TacEnemy& target,
                               const SniperFireController& fire) {
    engine::Physics::RaycastAll(ray, _hits, maxDistance, fire.aimMask | fire.enemyMask,
                                engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : _hits) {
        const engine::Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        // The rifle's own body is no obstacle.
        if (collider->GetComponentInParent<SniperController>() != nullptr) continue;
        const TacEnemy* owner = collider->GetComponentInParent<TacEnemy>();
        if (owner == &target) {
            if (collider->GetComponent<TacEnemyHitbox>() != nullptr) return true;
            continue;
        }
        // The bullet passes through other enemies; anything else (scenery, cover, a captive) stops it.
        if (owner != nullptr) continue;
        return false;
    }
    return false;
}

}  // namespace game
