#pragma once
// CoinFlyEffect: one coin burst for one currency. Pooled coin images pop out around a spawn point, hover for a
// moment, then fly one by one in an arc into the currency icon, leaving fading ghosts behind and punching the
// icon as each arrives. It shows a gain and never changes a balance.
//
// Every wait and animation step runs on real time: the level-complete screen stops game time before the burst
// that ends the level plays. The burst starts when the effect's object is activated, with `burstCoinCount`
// coins; activating it while it is active starts nothing. A burst ends 1 s after its last launch: a gameplay
// effect then calls `loadNextScene` and the effect deactivates itself. Deactivating the effect (at the end of a
// burst or from outside) returns every coin and ghost still out to its pool, so nothing stays stranded on
// screen. Coins and ghosts are made when the effect is created (`maxPoolSize` coins, `maxPoolSize` ×
// `trailGhostCount` ghosts); a pool that runs dry makes more. Random draws come from the engine's seeded source.
//
// References (set by the scene builder, not owned): the coin template's name, `coinParent` (the area of a
// screen-space canvas that holds the coins), `spawnAnchor`, `targetImage`. A missing one skips its step.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class CoinFlyEffect final : public engine::Behaviour {
public:
    CoinFlyEffect() : Behaviour(engine::FrameHooks::None) {}

    std::string coinTemplate;  // registered template of one coin image
    engine::Ref<engine::RectTransform> coinParent;
    engine::Ref<engine::RectTransform> spawnAnchor;
    float spawnScatterRadius = 80.0f;  // px
    float minCoinSpacing = 30.0f;      // px, 10..80
    float scatterHoldDuration = 0.9f;  // s, 0.2..2, from the burst to the first launch
    float scatterPopScale = 1.3f;      // 1..2
    float scatterPopDuration = 0.12f;  // s, 0.05..0.3
    float idleFloatAmount = 6.0f;      // px, 0..20
    float idleFloatSpeed = 2.0f;       // rad/s, 0.5..4
    float idleDriftRadius = 10.0f;     // px, 0..30
    float idleDriftSpeed = 0.6f;       // rad/s, 0.1..2
    float idleBreathScale = 0.07f;     // 0..0.15
    float idleSpinSpeed = 60.0f;       // deg/s, 0..180
    float idleSpinVariance = 25.0f;    // deg/s, 0..60
    engine::Ref<engine::RectTransform> targetImage;
    float delayBetweenCoins = 0.09f;  // s, 0.05..0.3
    float flightDuration = 0.5f;      // s, 0.3..1.2
    float arcHeight = 70.0f;          // px
    int maxPoolSize = 10;             // 3..20: coins prepared and the most one burst shows
    bool useSquashStretch = true;
    float squashDuration = 0.08f;  // s, 0.05..0.2
    float squashXAmount = 1.4f;    // 1..2
    float squashYAmount = 0.6f;    // 0.3..1
    bool useTrail = true;
    int trailGhostCount = 3;          // 2..6, per coin slot
    float trailInterval = 0.04f;      // s, 0.02..0.1
    float trailFadeDuration = 0.12f;  // s, 0.05..0.3
    float trailStartAlpha = 0.45f;    // 0.1..0.8
    float trailStartScale = 0.85f;    // 0.5..1.2
    float trailGhostSize = 60.0f;     // px
    float punchScaleAmount = 1.2f;    // 1..1.5
    float punchDuration = 0.15f;      // s, 0.1..0.4
    bool useGlowEffect = true;
    float glowScale = 1.4f;        // 1.1..2
    float glowAlpha = 0.3f;        // 0..1
    float glowPulseRange = 0.15f;  // 0..0.4
    engine::Color glowColor{1.0f, 0.85f, 0.2f, 1.0f};
    bool isGameplay = false;  // belongs to the level-complete screen
    // Called at the end of a gameplay burst (the level-complete screen's way to the next scene).
    std::function<void()> loadNextScene;
    int burstCoinCount = 10;  // coins of the burst started on activation

    // One burst of `count` coins, clamped to 1..maxPoolSize. Needs the object active.
    void PlayEffect(int count);
    // Restarts the target punch (nothing without a target).
    void OnCoinArrived();

    // For tests and the benchmark: coins and ghosts out of their pools now, and whether a burst runs.
    int coinsOut() const;
    int ghostsOut() const;
    int coinsMade() const { return static_cast<int>(_coins.size()); }
    bool bursting() const { return _bursts > 0; }

    // The scatter positions of a burst around `centre`, by rejection sampling (exposed for tests).
    std::vector<engine::Vector2> ScatterPositions(engine::Vector2 centre, int count) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Coin {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> glow;
        engine::RoutineHandle idle;
        bool out = false;
    };
    struct Ghost {
        engine::Ref<engine::Image> image;
        bool out = false;
    };

    int MakeCoin();
    int MakeGhost();
    int RentCoin();
    void ReturnCoin(int index);
    void ReturnGhost(int index);
    void StopIdle(int index);
    void StampGhost(engine::Vector2 position, float rotation, engine::Vector3 scale);
    // A rect's pivot in coinParent's own space.
    engine::Vector2 InParentSpace(const engine::RectTransform& rect) const;
    void Place(int coin, engine::Vector2 position);

    engine::Routine Burst(int count);
    engine::Routine Scatter(int coin, engine::Vector2 start, engine::Vector2 destination);
    engine::Routine Idle(int coin, float phase);
    engine::Routine Flight(int coin);
    engine::Routine Fade(int ghost);
    engine::Routine Punch();

    std::vector<Coin> _coins;
    std::deque<int> _pool;
    std::vector<Ghost> _ghosts;
    std::deque<int> _ghostPool;
    engine::Vector3 _targetOriginalScale{1.0f, 1.0f, 1.0f};
    engine::RoutineHandle _punchRoutine;
    engine::Vector2 _targetLocalPos;
    std::string _coinSprite;
    int _bursts = 0;
};

}  // namespace game
