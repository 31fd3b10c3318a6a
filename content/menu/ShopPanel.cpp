// The shop (ShopPanel): one vertical scroll with, from the top, the store's gold packs, the gold mine's row of
// rewards behind rewarded ads with its countdown, and the cash treasure (the free cash and five exchanges of
// gold for cash).

#include <array>
#include <string>

#include "content/menu/MenuBuild.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/menu/CashTreasure.h"
#include "game/menu/GoldMine.h"
#include "game/menu/ShopManager.h"
#include "monetization/purchasing/InAppButton.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

constexpr Vector2 kCentre{0.5f, 0.5f};
// Holds the three sections with 40 px between them and at both ends: 40 to 380, 420 to 900 and 940
// to 1460. A taller or additional section needs a new height here, or the scroll will not reach
// its end.
constexpr float kContentHeight = 1500.0f;

// Builds a titled box and returns it as the parent for a section's contents. `top` is the distance
// from the content's top to the box's upper edge.
RectTransform& Section(RectTransform& content, const char* name, const char* title, float top, float height) {
    // The element is placed by its centre, hence the half height: the gold packs, with top 40 and
    // height 340, are centred at -210.
    RectTransform& section =
        engine::UiBuild::CreateElement(name, content, {0.5f, 1.0f}, {0.0f, -top - height * 0.5f}, {1600.0f, height});
    Box(section, colour::kPanel);
    Label(section, "Title", {0.5f, 1.0f}, {0.0f, -45.0f}, {1400.0f, 60.0f}, 44, title, colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    return section;
}

// Builds the reward row and its countdown, and fills the GoldMine component that runs them. Clicks
// are not subscribed here; the component gets each button in its entry.
void BuildGoldMine(RectTransform& content, game::ShopManager& shop) {
    RectTransform& section = Section(content, "Gold Mine", "GOLD MINE", 420.0f, 480.0f);
    Label(section, "Line", {0.5f, 1.0f}, {0.0f, -100.0f}, {1400.0f, 44.0f}, 30,
          "Watch a short video for each reward, in order. The mine refills every day.", colour::kMuted);
    auto& mine = section.gameObject().AddComponent<game::GoldMine>();
    mine.shopManager = shop;
    for (int i = 0; i < 4; ++i) {
        // Centres four buttons around the middle at -540, -180, 180 and 540; at 320 px wide they
        // leave 40 px between them.
        const float x = (static_cast<float>(i) - 1.5f) * 360.0f;
        game::GoldMineButtonUI entry;
        entry.name = "Reward " + std::to_string(i + 1);
        // The caption stays empty because the button carries several labels of its own.
        engine::Button& button =
            CaptionButton(section, entry.name, kCentre, {x, -40.0f}, {320.0f, 220.0f}, "", colour::kPanelLight);
        RectTransform& rect = *button.GetComponent<RectTransform>();
        entry.button = button;
        // Made before the labels so that the tint lies behind the text.
        RectTransform& glow = engine::UiBuild::CreateStretched("Highlighter", rect);
        Box(glow, Color{1.0f, 0.80f, 0.20f, 0.25f}).SetRaycastTarget(false);
        entry.highlighter = glow.gameObject();
        entry.goldValueText = Label(rect, "Gold", kCentre, {0.0f, 40.0f}, {280.0f, 70.0f}, 56, "0", colour::kGold,
                                    engine::TextAnchor::MiddleCenter, true);
        // This label and the next two share one spot at the button's foot. None is hidden here;
        // the mine receives the three objects separately, so it can show the one that fits the
        // reward's state.
        engine::Text& claim = Label(rect, "Claim", {0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 50.0f}, 30, "WATCH & CLAIM",
                                    colour::kText, engine::TextAnchor::MiddleCenter, true);
        entry.claimButtonImage = claim.gameObject();
        engine::Text& previous = Label(rect, "Claim Previous", {0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 50.0f}, 26,
                                       "COMING UP", colour::kMuted);
        entry.claimPreviousObject = previous.gameObject();
        engine::Text& claimed = Label(rect, "Claimed", {0.5f, 0.0f}, {0.0f, 40.0f}, {280.0f, 50.0f}, 30, "CLAIMED",
                                      colour::kCash, engine::TextAnchor::MiddleCenter, true);
        entry.claimedObject = claimed.gameObject();
        // The entry is copied into the list, so its fields must be filled before this point. The
        // order of the list is the order of the rewards.
        mine.goldButtons.push_back(entry);
    }
    RectTransform& timer =
        engine::UiBuild::CreateElement("Timer", section, {0.5f, 0.0f}, {0.0f, 50.0f}, {600.0f, 60.0f});
    Box(timer, colour::kPanelLight);
    mine.timerText = Label(timer, "Text", kCentre, {0.0f, 0.0f}, {580.0f, 56.0f}, 34, "Get Free", colour::kText,
                           engine::TextAnchor::MiddleCenter, true);
    // The panel is handed over besides its text, so the box and the label can be hidden together.
    mine.timerPanel = timer.gameObject();
}

// Builds six offers in two rows of three, each calling its own CashTreasure method. The component
// is created first because the price labels read the costs from its fields.
void BuildCashTreasure(RectTransform& content, game::ShopManager& shop) {
    RectTransform& section = Section(content, "Cash Treasure", "CASH TREASURE", 940.0f, 520.0f);
    auto& treasure = section.gameObject().AddComponent<game::CashTreasure>();
    treasure.shopManager = shop;
    // One row of the table below. `cash` is just the text shown; the amount paid out is up to the
    // method in `buy`, so the two have to be kept in step by hand.
    struct Offer {
        const char* name;
        const char* cash;
        int gold;
        void (game::CashTreasure::*buy)();
    };
    // The costs are read once, while the panel is built; changing a cost field afterwards does not
    // alter the printed price.
    const std::array<Offer, 6> offers = {
        {{"Free Cash", "100", 0, &game::CashTreasure::BuyFreeCash},
         {"Cash 450", "450", treasure.cash450CostGold, &game::CashTreasure::Buy450Cash},
         {"Cash 1500", "1500", treasure.cash1500CostGold, &game::CashTreasure::Buy1500Cash},
         {"Cash 3500", "3500", treasure.cash3500CostGold, &game::CashTreasure::Buy3500Cash},
         {"Cash 7000", "7000", treasure.cash7000CostGold, &game::CashTreasure::Buy7000Cash},
         {"Cash 14000", "14000", treasure.cash14000CostGold, &game::CashTreasure::Buy14000Cash}}};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Offer& offer = offers[i];
        // Offer 4, the 7000 cash, has 4 % 3 = 1 and so x = 0, in the second row at y = -150. The
        // rows are 210 apart for 180 px high buttons.
        const float x = (static_cast<float>(i % 3) - 1.0f) * 500.0f;
        const float y = i < 3 ? 60.0f : -150.0f;
        engine::Button& button = CaptionButton(section, std::string(offer.name) + " Button", kCentre, {x, y},
                                               {440.0f, 180.0f}, "", colour::kPanelLight);
        RectTransform& rect = *button.GetComponent<RectTransform>();
        Label(rect, "Cash", kCentre, {0.0f, 30.0f}, {400.0f, 70.0f}, 56, offer.cash, colour::kCash,
              engine::TextAnchor::MiddleCenter, true);
        // A cost of 0 is what turns the price into a white "FREE"; the first offer sets it so.
        Label(rect, "Price", kCentre, {0.0f, -45.0f}, {400.0f, 50.0f}, 32,
              offer.gold == 0 ? std::string("FREE") : std::to_string(offer.gold) + " GOLD",
              offer.gold == 0 ? colour::kText : colour::kGold, engine::TextAnchor::MiddleCenter, true);
        // Copied out because `offer` refers into a local array that is gone by the time of a
        // click; the lambda captures this copy by value.
        const auto buy = offer.buy;
        button.onClick.Subscribe(engine::OwnerRef(&treasure), [&treasure, buy] { (treasure.*buy)(); });
        // The free cash alone has a claimed state. Its shade is created after the cash and price
        // labels, so it darkens them when shown.
        if (i == 0) {
            RectTransform& claimed = engine::UiBuild::CreateStretched("Claimed", rect);
            Box(claimed, Color{0.0f, 0.0f, 0.0f, 0.65f});
            Label(claimed, "Text", kCentre, {0.0f, 0.0f}, {400.0f, 60.0f}, 40, "CLAIMED", colour::kMuted,
                  engine::TextAnchor::MiddleCenter, true);
            claimed.gameObject().SetActive(false);
            treasure.claimedObjectForFreeBtn = claimed.gameObject();
        }
    }
}

}  // namespace

// Builds the shop panel: the scroll first, then the ShopManager that the sections refer to, then
// the three sections from top to bottom. It reads build.rewards and leaves the manager and the
// gold pack section in `build` for the other builders.
void BuildShopPanel(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, game::UIPanelID::ShopPanel, game::UIPanelType::Main, false);
    RectTransform& view = engine::UiBuild::CreateStretched("Shop Scroll", panel);
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    RectTransform& viewport = engine::UiBuild::CreateStretched("Viewport", view);
    // Gives the mask its shape; its white is not drawn, as the next line turns the mask's graphic
    // off.
    Box(viewport, Color{1.0f, 1.0f, 1.0f, 1.0f});
    viewport.gameObject().AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    RectTransform& content = engine::UiBuild::CreateElement("Content", viewport);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({0.0f, kContentHeight});
    content.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);

    // Sits on the panel, and must exist before BuildGoldMine and BuildCashTreasure, which store it
    // in their components.
    auto& shop = panel.gameObject().AddComponent<game::ShopManager>();
    shop.scrollRect = scroll;
    shop.currencyRewardManager = build.rewards;
    build.shop = &shop;

    // The store's products: each button shows its price and buys through the store.
    RectTransform& packs = Section(content, "Gold Packs", "GOLD PACKS", 40.0f, 340.0f);
    // `name` labels the object, `title` is what the player reads, and `productId` has to match the
    // id the store knows the product by.
    struct Pack {
        const char* name;
        const char* title;
        const char* productId;
    };
    const std::array<Pack, 4> products = {{{"Gold 85", "85 GOLD", "gold_85"},
                                           {"Gold 550", "550 GOLD", "gold_550"},
                                           {"Gold 1400", "1400 GOLD", "gold_1400"},
                                           {"Remove Ads", "NO ADS", "remove_ads"}}};
    for (std::size_t i = 0; i < products.size(); ++i) {
        // Same centring as in the gold mine with a wider step: -555, -185, 185 and 555.
        const float x = (static_cast<float>(i) - 1.5f) * 370.0f;
        engine::Button& button = CaptionButton(packs, std::string(products[i].name) + " Button", kCentre, {x, -30.0f},
                                               {330.0f, 200.0f}, "", colour::kPanelLight);
        RectTransform& rect = *button.GetComponent<RectTransform>();
        // The first three packs sell gold and get its colour; the fourth, which removes the ads,
        // stays white.
        Label(rect, "Title", kCentre, {0.0f, 35.0f}, {300.0f, 70.0f}, 44, products[i].title,
              i < 3 ? colour::kGold : colour::kText, engine::TextAnchor::MiddleCenter, true);
        // Empty at first, because the price belongs to the store; InAppButton gets this label
        // along with the button.
        engine::Text& price = Label(rect, "Price", kCentre, {0.0f, -45.0f}, {300.0f, 56.0f}, 34, "", colour::kText,
                                    engine::TextAnchor::MiddleCenter, true);
        auto& buy = rect.gameObject().AddComponent<monetization::InAppButton>();
        buy.productId = products[i].productId;
        buy._button = button;
        buy._text = price;
    }
    build.goldPacks = &packs;
    BuildGoldMine(content, shop);
    BuildCashTreasure(content, shop);
}

}  // namespace content::menu
