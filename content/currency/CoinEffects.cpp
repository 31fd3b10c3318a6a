/*
 * Registers the two coin templates and assembles a burst: a stretched holder in the given area, a
 * small spawn anchor inside it and a CoinFlyEffect on the holder. The effect refers to its coin by
 * template name, so building one first makes sure the templates exist. A name already registered
 * is skipped, which lets both scenes ask for the coins.
 */
#include "content/currency/CoinEffects.h"

#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "game/currency/CoinFlyEffect.h"

namespace content {

namespace {

constexpr const char* kCashCoin = "Cash Coin";
constexpr const char* kGoldCoin = "Gold Coin";
constexpr float kCoinSize = 64.0f;

void RegisterCoin(const char* name, engine::Color colour) {
    if (engine::Templates::Has(name)) return;
    engine::Templates::Register({.name = name, .build = [colour](engine::GameObject& root) {
                                     auto& rect = root.AddComponent<engine::RectTransform>();
                                     rect.SetSizeDelta({kCoinSize, kCoinSize});
                                     auto& image = root.AddComponent<engine::Image>();
                                     image.SetSprite(menu::kCircleSprite);
                                     image.SetColor(colour);
                                     // Coins are only for show: as raycast targets they would take
                                     // clicks meant for the controls they fly over.
                                     image.SetRaycastTarget(false);
                                 }});
}

}  // namespace

void EnsureCoinTemplates() {
    menu::RegisterMenuSprites();
    RegisterCoin(kCashCoin, menu::colour::kCash);
    RegisterCoin(kGoldCoin, menu::colour::kGold);
}

game::CoinFlyEffect& BuildCoinEffect(engine::RectTransform& area, CoinKind kind, engine::Vector2 spawnAt,
                                     engine::RectTransform& target) {
    EnsureCoinTemplates();
    const bool cash = kind == CoinKind::Cash;
    engine::RectTransform& holder =
        engine::UiBuild::CreateStretched(cash ? "Cash Fly Effect" : "Gold Fly Effect", area);
    engine::RectTransform& anchor =
        engine::UiBuild::CreateElement("Spawn Anchor", holder, {0.5f, 0.5f}, spawnAt, {10.0f, 10.0f});
    // Switched off before the effect is added, so the fields below are filled in while the object
    // is inactive.
    holder.gameObject().SetActive(false);
    auto& effect = holder.gameObject().AddComponent<game::CoinFlyEffect>();
    effect.coinTemplate = cash ? kCashCoin : kGoldCoin;
    effect.coinParent = holder;
    effect.spawnAnchor = anchor;
    effect.targetImage = target;
    return effect;
}

}  // namespace content
