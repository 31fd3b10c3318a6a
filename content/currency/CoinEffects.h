#pragma once
// The coin bursts of both scenes: the coin templates ("Cash Coin", "Gold Coin": a round image in the
// currency's colour, registered on first use) and a builder for one currency's CoinFlyEffect, placed over a
// screen area with its spawn point and the icon it flies to.

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace game {
class CoinFlyEffect;
}

namespace content {

enum class CoinKind { Cash, Gold };

// Registers the coin templates in the current Engine when they are not there yet.
void EnsureCoinTemplates();

// An inactive effect object over `area` (which holds the coins), bursting at `spawnAt` (anchored position in
// `area`, from its centre) and flying to `target`.
game::CoinFlyEffect& BuildCoinEffect(engine::RectTransform& area, CoinKind kind, engine::Vector2 spawnAt,
                                     engine::RectTransform& target);

}  // namespace content
