/*
 * Plays a burst of UI coins that pop out from a point, hover, then fly one after another to a
 * target image, which punches as each lands. Enabling the object starts Burst, which launches the
 * Scatter, Idle and Flight routines and switches the object off when the last burst ends. Coins
 * and ghosts are known by their index in _coins and _ghosts, which keep their entries until
 * destruction; the two pools hold the free indices. Timing uses unscaled time, so the effect goes
 * on while game time is stopped.
 */
#include "game/currency/CoinFlyEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace game {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Starts fast and slows towards the end: 0.5 gives 0.75.
float EaseOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}

engine::Random& Rng() {
    return engine::Engine::Current().random();
}

}  // namespace

void CoinFlyEffect::Awake() {
    // Read before a punch can change it; Punch and OnDisable bring the target back to this scale.
    if (engine::RectTransform* target = targetImage.Get()) _targetOriginalScale = target->localScale();
    // Coins come before ghosts because MakeCoin picks up the sprite that MakeGhost gives to the
    // trail.
    for (int i = 0; i < maxPoolSize; ++i) _pool.push_back(MakeCoin());
    if (useTrail)
        for (int i = 0; i < maxPoolSize * trailGhostCount; ++i) _ghostPool.push_back(MakeGhost());
    // Coins that could not be made (no template or parent) are not pooled.
    std::erase_if(_pool, [](int index) { return index < 0; });
    std::erase_if(_ghostPool, [](int index) { return index < 0; });
}

// Burst deactivates the object when it is done, so activating it again replays the effect.
void CoinFlyEffect::OnEnable() {
    PlayEffect(burstCoinCount);
}

void CoinFlyEffect::OnDisable() {
    // Deactivation stopped every routine: whatever was out goes home.
    for (int i = 0; i < static_cast<int>(_coins.size()); ++i)
        if (_coins[static_cast<std::size_t>(i)].out) ReturnCoin(i);
    for (int i = 0; i < static_cast<int>(_ghosts.size()); ++i)
        if (_ghosts[static_cast<std::size_t>(i)].out) ReturnGhost(i);
    // A punch cut off halfway would otherwise leave the target enlarged.
    if (engine::RectTransform* target = targetImage.Get()) target->SetLocalScale(_targetOriginalScale);
    // Interrupted bursts don't reach their own decrement. Without this reset the count would stay
    // above 0 and later bursts would not switch the object off.
    _bursts = 0;
}

void CoinFlyEffect::OnDestroy() {
    // The routines index into the vectors cleared below, so they have to stop first.
    StopAllRoutines();
    _pool.clear();
    _ghostPool.clear();
    _coins.clear();
    _ghosts.clear();
}

int CoinFlyEffect::coinsOut() const {
    return static_cast<int>(std::count_if(_coins.begin(), _coins.end(), [](const Coin& c) { return c.out; }));
}

int CoinFlyEffect::ghostsOut() const {
    return static_cast<int>(std::count_if(_ghosts.begin(), _ghosts.end(), [](const Ghost& g) { return g.out; }));
}

// Returns the new coin's index, or -1 when there is no parent, template or RectTransform. The coin
// is inactive and not yet in _pool: Awake adds it there, while RentCoin hands it straight out.
int CoinFlyEffect::MakeCoin() {
    engine::RectTransform* parent = coinParent.Get();
    if (parent == nullptr || coinTemplate.empty()) return -1;
    engine::GameObject* copy = engine::Instantiate(coinTemplate, &parent->transform());
    if (copy == nullptr) return -1;
    copy->name = "PooledCoin";
    auto* rect = copy->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        engine::Destroy(copy);
        return -1;
    }
    // Coins are placed in the parent's own space, so they hang from its pivot.
    rect->SetAnchors(parent->pivot(), parent->pivot());
    Coin coin;
    coin.rect = rect;
    auto* image = copy->GetComponent<engine::Image>();
    if (image != nullptr) {
        image->SetRaycastTarget(false);
        // The first sprite found is kept for the trail ghosts, which have no template of their
        // own.
        if (_coinSprite.empty()) _coinSprite = image->sprite();
    }
    if (useGlowEffect && image != nullptr) {
        // As a child of the coin, the glow follows its movement, spin and scale without code of
        // its own.
        engine::RectTransform& glowRect = engine::UiBuild::CreateStretched("Glow", *rect);
        glowRect.SetLocalScale({glowScale, glowScale, 1.0f});
        glowRect.SetAsFirstSibling();
        auto& glow = glowRect.gameObject().AddComponent<engine::Image>();
        glow.SetSprite(image->sprite());
        glow.SetColor(engine::Color{glowColor.r, glowColor.g, glowColor.b, glowAlpha});
        glow.SetRaycastTarget(false);
        coin.glow = glow;
    }
    copy->SetActive(false);
    _coins.push_back(coin);
    return static_cast<int>(_coins.size()) - 1;
}

int CoinFlyEffect::MakeGhost() {
    engine::RectTransform* parent = coinParent.Get();
    if (parent == nullptr) return -1;
    // Anchored at the parent's pivot like the coins, so a coin's anchored position puts a ghost on
    // the same spot.
    engine::RectTransform& rect = engine::UiBuild::CreateElement("TrailGhost", *parent, parent->pivot(), {0.0f, 0.0f},
                                                                 {trailGhostSize, trailGhostSize});
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(_coinSprite);
    image.SetColor(engine::Color{1.0f, 0.9f, 0.5f, 0.0f});
    image.SetRaycastTarget(false);
    rect.SetAsFirstSibling();
    rect.gameObject().SetActive(false);
    _ghosts.push_back({engine::Ref<engine::Image>(image), false});
    return static_cast<int>(_ghosts.size()) - 1;
}

// Takes the coin that has been free longest and makes a new one when the pool runs dry.
// maxPoolSize is therefore a starting stock, not a cap on coins: with 10 pooled, two overlapping
// bursts of 8 that are out together need 6 more.
int CoinFlyEffect::RentCoin() {
    int index = -1;
    while (!_pool.empty() && index < 0) {
        index = _pool.front();
        _pool.pop_front();
        if (!_coins[static_cast<std::size_t>(index)].rect) index = -1;  // destroyed from outside
    }
    if (index < 0) index = MakeCoin();
    if (index < 0) return -1;
    // Taken after MakeCoin, which may grow _coins and so invalidate an earlier reference.
    Coin& coin = _coins[static_cast<std::size_t>(index)];
    // Zero scale keeps the coin unseen until Scatter grows it.
    coin.rect->SetLocalScale({0.0f, 0.0f, 1.0f});
    coin.rect->SetLocalRotation(0.0f);
    coin.rect->gameObject().SetActive(true);
    // Flight switched the glow off on the coin's previous trip.
    if (engine::Image* glow = coin.glow.Get()) glow->gameObject().SetActive(true);
    coin.out = true;
    return index;
}

void CoinFlyEffect::ReturnCoin(int index) {
    Coin& coin = _coins[static_cast<std::size_t>(index)];
    // Drops the handle without stopping the routine: before a flight StopIdle has done that, and
    // on disable the deactivation has.
    coin.idle = {};
    // A second return must not queue the index again, or two renters would share one coin.
    if (!coin.out) return;
    coin.out = false;
    if (engine::RectTransform* rect = coin.rect.Get()) rect->gameObject().SetActive(false);
    _pool.push_back(index);
}

void CoinFlyEffect::ReturnGhost(int index) {
    Ghost& ghost = _ghosts[static_cast<std::size_t>(index)];
    if (!ghost.out) return;
    ghost.out = false;
    if (engine::Image* image = ghost.image.Get()) image->gameObject().SetActive(false);
    _ghostPool.push_back(index);
}

// Undoes the spin and breathing so that Flight starts upright at scale 1. The position stays where
// the hover left it, and Flight sets off from there.
void CoinFlyEffect::StopIdle(int index) {
    Coin& coin = _coins[static_cast<std::size_t>(index)];
    coin.idle.Stop();
    coin.idle = {};
    if (engine::RectTransform* rect = coin.rect.Get()) {
        rect->SetLocalRotation(0.0f);
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

// Brings elements with different parents, such as the spawn anchor and the target, into the coins'
// coordinates. The world x and y are passed as the screen point, so this relies on a UI whose
// world units are screen pixels. Without a coin parent the default vector comes back.
engine::Vector2 CoinFlyEffect::InParentSpace(const engine::RectTransform& rect) const {
    engine::Vector2 local;
    if (const engine::RectTransform* parent = coinParent.Get()) {
        const engine::Vector3 world = rect.position();
        parent->ScreenPointToLocalPoint({world.x, world.y}, local);
    }
    return local;
}

void CoinFlyEffect::Place(int coin, engine::Vector2 position) {
    if (engine::RectTransform* rect = _coins[static_cast<std::size_t>(coin)].rect.Get())
        rect->SetAnchoredPosition(position);
}

// Draws random points in a disc and rejects those too near the centre or an accepted point. The
// result has `count` entries, but the spacing is given up when it can't be met in time.
std::vector<engine::Vector2> CoinFlyEffect::ScatterPositions(engine::Vector2 centre, int count) const {
    std::vector<engine::Vector2> accepted;
    accepted.reserve(static_cast<std::size_t>(std::max(count, 0)));
    engine::Random& random = Rng();
    for (int i = 0; i < count; ++i) {
        int attempts = 0;
        while (true) {
            // The square root spreads points evenly over the area: a draw of 0.25 lands at half
            // the radius, and the disc inside that holds a quarter of the area. Without it coins
            // would crowd the centre.
            const float r = std::sqrt(random.Value()) * spawnScatterRadius;
            const float angle = random.Value() * kTwoPi;
            const engine::Vector2 candidate{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
            // Ends the search when the disc is too full. For 10 coins, 400 candidates are tested
            // for a place and the next is taken as it is.
            bool accept = attempts == count * 40;
            if (!accept) {
                // With four or more coins the inner 30% stays empty: at radius 100, points nearer
                // than 30 are rejected.
                accept = !(count > 3 && r < 0.3f * spawnScatterRadius);
                for (const engine::Vector2& other : accepted) {
                    if (!accept) break;
                    const float dx = candidate.x - other.x;
                    const float dy = candidate.y - other.y;
                    if (std::sqrt(dx * dx + dy * dy) < minCoinSpacing) accept = false;
                }
            }
            if (accept) {
                accepted.push_back(candidate);
                break;
            }
            ++attempts;
        }
    }
    return accepted;
}

// Ignored while the object is inactive. The count is held within 1 and maxPoolSize, so 0 plays one
// coin and 50 with a pool of 20 plays 20. A running burst isn't cancelled; the new one overlaps
// it.
void CoinFlyEffect::PlayEffect(int count) {
    if (!gameObject().activeInHierarchy()) return;
    count = std::clamp(count, 1, std::max(maxPoolSize, 1));
    StartRoutine(Burst(count));
}

void CoinFlyEffect::OnCoinArrived() {
    if (!targetImage) return;
    // Two punches at once would fight over the target's scale. Restarting does not add up, because
    // Punch works from the stored resting scale.
    _punchRoutine.Stop();
    _punchRoutine = StartRoutine(Punch());
}

engine::Routine CoinFlyEffect::Burst(int count) {
    // Counts overlapping bursts, so that an earlier one doesn't switch the object off under a
    // later one.
    ++_bursts;
    const engine::Vector2 centre = spawnAnchor ? InParentSpace(*spawnAnchor) : engine::Vector2{};
    const std::vector<engine::Vector2> positions = ScatterPositions(centre, count);
    std::vector<int> coins;
    for (const engine::Vector2& position : positions) {
        const int coin = RentCoin();
        if (coin < 0) continue;
        Place(coin, centre);
        coins.push_back(coin);
        StartRoutine(Scatter(coin, centre, position));
    }
    // Scatter takes 1.8 pop durations, one to pop and 0.8 to settle. At 0.25 s that is 0.45 s of
    // the 0.5 s waited, a small margin before Idle begins to write the same position and scale.
    co_await engine::WaitRealSeconds{2.0f * scatterPopDuration};
    const int n = static_cast<int>(coins.size());
    for (int i = 0; i < n; ++i) {
        const int coin = coins[static_cast<std::size_t>(i)];
        // Phases are spread around a full circle so the coins hover out of step: four coins get 0,
        // 90, 180 and 270 degrees, in radians.
        _coins[static_cast<std::size_t>(coin)].idle = StartRoutine(Idle(coin, kTwoPi / static_cast<float>(n) * i));
    }
    // scatterHoldDuration counts from the start of the burst: a hold of 1 s with a 0.2 s pop
    // leaves 0.6 s here. A hold shorter than two pops adds no wait.
    co_await engine::WaitRealSeconds{std::max(scatterHoldDuration - 2.0f * scatterPopDuration, 0.0f)};
    // Measured just before the launches, so a target that moved during the hover is met at its new
    // place.
    _targetLocalPos = targetImage ? InParentSpace(*targetImage) : engine::Vector2{};
    const engine::WaitRealSeconds coinDelay{delayBetweenCoins};
    // Coins still waiting for their turn keep hovering; each Idle stops only as its own coin
    // leaves.
    for (int coin : coins) {
        StopIdle(coin);
        StartRoutine(Flight(coin));
        co_await coinDelay;
    }
    // The last coin has this second, on top of delayBetweenCoins, to land and let its trail fade.
    // Whatever is still out when the object is switched off goes home through OnDisable.
    co_await engine::WaitRealSeconds{1.0f};
    // Must precede the callback: if that deactivates the object, OnDisable sets the count to 0,
    // and a later decrement would make it -1.
    --_bursts;
    // The handle outlives this object's routines: the callback may load a scene or destroy us.
    const engine::Ref<CoinFlyEffect> self(this);
    if (isGameplay && loadNextScene) loadNextScene();
    // `self` is tested first because _bursts can't be read once the object is destroyed.
    if (self && _bursts == 0) gameObject().SetActive(false);
}

// Moves the coin to its place while growing it to scatterPopScale, then shrinks it to 1 on the
// spot.
engine::Routine CoinFlyEffect::Scatter(int coin, engine::Vector2 start, engine::Vector2 destination) {
    engine::RectTransform* rect = _coins[static_cast<std::size_t>(coin)].rect.Get();
    if (rect == nullptr) co_return;
    const engine::Ref<engine::RectTransform> handle(rect);
    float elapsed = 0.0f;
    // The floor avoids dividing by zero when the duration is set to 0.
    const float pop = std::max(scatterPopDuration, 1e-4f);
    while (elapsed < pop) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float e = EaseOut(std::min(elapsed / pop, 1.0f));
        // The coin may have been destroyed while the routine waited for the frame, so the handle
        // is tested before each use.
        if (!handle) co_return;
        handle->SetLocalScale({scatterPopScale * e, scatterPopScale * e, 1.0f});
        handle->SetAnchoredPosition({start.x + (destination.x - start.x) * e, start.y + (destination.y - start.y) * e});
        co_await engine::NextFrame{};
    }
    const float settle = std::max(0.8f * scatterPopDuration, 1e-4f);
    elapsed = 0.0f;
    while (elapsed < settle) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float e = EaseOut(std::min(elapsed / settle, 1.0f));
        // A pop scale of 1.3 is down to 1.075 halfway through the settling time.
        const float s = scatterPopScale + (1.0f - scatterPopScale) * e;
        if (!handle) co_return;
        handle->SetLocalScale({s, s, 1.0f});
        co_await engine::NextFrame{};
    }
    if (!handle) co_return;
    handle->SetLocalScale({1.0f, 1.0f, 1.0f});
    handle->SetAnchoredPosition(destination);
}

// Hovers the coin until StopIdle or deactivation ends the routine, or the coin is destroyed.
// Positions are offsets from the resting place read at the start, so the coin doesn't wander off,
// but Scatter has to be finished by then.
engine::Routine CoinFlyEffect::Idle(int coin, float phase) {
    const engine::Ref<engine::RectTransform> rect = _coins[static_cast<std::size_t>(coin)].rect;
    const engine::Ref<engine::Image> glow = _coins[static_cast<std::size_t>(coin)].glow;
    if (!rect) co_return;
    engine::Random& random = Rng();
    const engine::Vector2 rest = rect->anchoredPosition();
    // Small random differences in rate and radius keep the coins from moving as one group.
    const float floatRate = idleFloatSpeed + random.Range(-0.3f, 0.3f);
    const float driftRate = idleDriftSpeed + random.Range(-0.15f, 0.15f);
    const float spinRate = idleSpinSpeed + random.Range(-idleSpinVariance, idleSpinVariance);
    const float driftX = idleDriftRadius * random.Range(0.5f, 1.5f);
    const float driftY = idleDriftRadius * random.Range(0.3f, 1.0f);
    float spin = rect->localRotation();
    float t = 0.0f;
    while (rect) {
        const float dt = engine::Time::unscaledDeltaTime();
        t += dt;
        spin += spinRate * dt;
        rect->SetLocalRotation(spin);
        const float b = t * floatRate + phase;
        const float a = phase + t * driftRate;
        // The vertical drift runs at 0.7 of the horizontal rate, so the path keeps changing
        // instead of retracing one ellipse. The faster bob is added on top.
        rect->SetAnchoredPosition(
            {rest.x + std::cos(a) * driftX, rest.y + std::sin(b) * idleFloatAmount + std::sin(0.7f * a) * driftY});
        const float breath = 1.0f + std::sin(0.7f * b) * idleBreathScale;
        rect->SetLocalScale({breath, breath, 1.0f});
        // Dividing by the breath scale recovers the sine, -1 to 1, so the glow pulses with the
        // coin's size: alpha 0.4 with a range of 0.1 swings between 0.3 and 0.5.
        if (useGlowEffect && glow)
            glow->SetAlpha(glowAlpha + (breath - 1.0f) / std::max(idleBreathScale, 0.001f) * glowPulseRange);
        co_await engine::NextFrame{};
    }
}

// Squashes the coin, flies it along an arc to the target, returns it to the pool and punches the
// target. A coin destroyed on the way ends the routine without a punch.
engine::Routine CoinFlyEffect::Flight(int coin) {
    const engine::Ref<engine::RectTransform> rect = _coins[static_cast<std::size_t>(coin)].rect;
    if (engine::Image* glow = _coins[static_cast<std::size_t>(coin)].glow.Get()) glow->gameObject().SetActive(false);
    if (!rect) co_return;
    if (useSquashStretch) {
        const float half = std::max(squashDuration * 0.5f, 1e-4f);
        const engine::Vector2 squash{squashXAmount, squashYAmount};
        // The same amounts with the axes swapped: 1.3 by 0.7 is wide and flat first, then 0.7 by
        // 1.3 is tall and thin.
        const engine::Vector2 stretch{squashYAmount, squashXAmount};
        for (int step = 0; step < 2; ++step) {
            const engine::Vector2 from = step == 0 ? engine::Vector2{1.0f, 1.0f} : squash;
            const engine::Vector2 to = step == 0 ? squash : stretch;
            float elapsed = 0.0f;
            while (elapsed < half) {
                elapsed += engine::Time::unscaledDeltaTime();
                const float e = EaseOut(std::min(elapsed / half, 1.0f));
                if (!rect) co_return;
                rect->SetLocalScale({from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e, 1.0f});
                co_await engine::NextFrame{};
            }
        }
    }
    if (!rect) co_return;
    const engine::Vector2 s = rect->anchoredPosition();
    const engine::Vector2 g = _targetLocalPos;
    const float duration = std::max(flightDuration, 1e-4f);
    float elapsed = 0.0f;
    float ghostTimer = 0.0f;
    while (elapsed < duration) {
        const float dt = engine::Time::unscaledDeltaTime();
        elapsed += dt;
        const float t = std::min(elapsed / duration, 1.0f);
        // Progress accelerates while the arc follows plain time. Halfway through, the coin has
        // covered a quarter of the distance but is lifted by the full arcHeight; the lift is 0 at
        // both ends.
        const float p = t * t;
        if (!rect) co_return;
        const engine::Vector2 position{s.x + (g.x - s.x) * p,
                                       s.y + (g.y - s.y) * p + std::sin(std::numbers::pi_v<float> * t) * arcHeight};
        // Degrees grow with progress and elapsed seconds, so a half-second flight ends near 180
        // and a one-second flight near 360.
        const float rotation = p * elapsed * 360.0f;
        const float scale = 1.0f - 0.7f * p;
        rect->SetAnchoredPosition(position);
        rect->SetLocalRotation(rotation);
        rect->SetLocalScale({scale, scale, 1.0f});
        ghostTimer += dt;
        if (useTrail && ghostTimer >= trailInterval) {
            // Reset rather than reduced by the interval, so a long frame leaves one ghost and no
            // backlog.
            ghostTimer = 0.0f;
            StampGhost(position, rotation, {scale, scale, 1.0f});
        }
        co_await engine::NextFrame{};
    }
    if (rect) rect->SetAnchoredPosition(g);
    ReturnCoin(coin);
    OnCoinArrived();
}

// Leaves a fading copy of the coin at its current place, taken from the pool or newly made when
// that is empty.
void CoinFlyEffect::StampGhost(engine::Vector2 position, float rotation, engine::Vector3 scale) {
    int index = -1;
    while (!_ghostPool.empty() && index < 0) {
        index = _ghostPool.front();
        _ghostPool.pop_front();
        if (!_ghosts[static_cast<std::size_t>(index)].image) index = -1;
    }
    if (index < 0) index = MakeGhost();
    if (index < 0) return;
    Ghost& ghost = _ghosts[static_cast<std::size_t>(index)];
    engine::Image& image = *ghost.image;
    ghost.out = true;
    image.gameObject().SetActive(true);
    auto* rect = image.GetComponent<engine::RectTransform>();
    // Repeated at each stamp because ghosts and coins share one parent, and the ghosts belong
    // ahead of the coins in sibling order.
    rect->SetAsFirstSibling();
    rect->SetAnchoredPosition(position);
    rect->SetLocalRotation(rotation);
    rect->SetLocalScale({trailStartScale * scale.x, trailStartScale * scale.y, 1.0f});
    image.SetAlpha(trailStartAlpha);
    StartRoutine(Fade(index));
}

// Fades from the alpha StampGhost has just set, slowly at first: halfway through, 0.4 is still
// 0.3. The ghost then goes back to its pool.
engine::Routine CoinFlyEffect::Fade(int ghost) {
    const engine::Ref<engine::Image> image = _ghosts[static_cast<std::size_t>(ghost)].image;
    const float start = image ? image->color().a : 0.0f;
    const float duration = std::max(trailFadeDuration, 1e-4f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::unscaledDeltaTime();
        const float t = std::min(elapsed / duration, 1.0f);
        if (!image) co_return;
        image->SetAlpha(start * (1.0f - t * t));
        co_await engine::NextFrame{};
    }
    ReturnGhost(ghost);
}

// Swells the target to punchScaleAmount times its resting scale and back, each in half the
// duration. The two curves mirror each other: with 1.2, the scale is 1.05 midway through both
// halves.
engine::Routine CoinFlyEffect::Punch() {
    const engine::Ref<engine::RectTransform> target = targetImage;
    const float half = std::max(punchDuration * 0.5f, 1e-4f);
    const engine::Vector3 normal = _targetOriginalScale;
    const engine::Vector3 big = normal * punchScaleAmount;
    for (int step = 0; step < 2; ++step) {
        float elapsed = 0.0f;
        while (elapsed < half) {
            elapsed += engine::Time::unscaledDeltaTime();
            const float t = std::min(elapsed / half, 1.0f);
            const float e = step == 0 ? t * t : EaseOut(t);
            if (!target) co_return;
            target->SetLocalScale(step == 0 ? normal + (big - normal) * e : big + (normal - big) * e);
            co_await engine::NextFrame{};
        }
    }
    if (target) target->SetLocalScale(normal);
}

}  // namespace game
