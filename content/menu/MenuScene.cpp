/*
 * Builds the whole menu in code when the scene starts. BuildMenu makes the canvas with its
 * navigator, lays down the layers from back to front, and then runs the panel builders, which pass
 * controllers to one another through a single local MenuBuild. The order of the calls matters
 * twice: siblings made later are drawn on top, and a builder may read what an earlier one has set.
 * MenuPanel, DialogBox and CloseButton, at the end, are shared with the other menu builders; each
 * panel from MenuPanel joins the list the navigator receives last.
 */
#include "content/menu/MenuScene.h"

#include <array>
#include <string>

#include "content/currency/CoinEffects.h"
#include "content/level/LevelContent.h"
#include "content/level/LevelContentData.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuSound.h"
#include "content/menu/MenuStyle.h"
#include "content/menu/RatePrompt.h"
#include "content/menu/SettingsPanel.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/currency/CoinFlyEffect.h"
#include "game/currency/CurrencyAnimatorUI.h"
#include "game/currency/CurrencyRewardManager.h"
#include "game/level/MissionData.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/TabBarManager.h"
#include "game/menu/UIButtons.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPanel.h"

namespace content {

namespace menu {

namespace {

using engine::RectTransform;
using engine::Vector2;
using game::UIPanelID;
using game::UIPanelType;

// Both heights also serve MenuPanel as insets, so a change here moves the edges of the main panels
// along with the bars.
constexpr float kTopBarHeight = 110.0f;
constexpr float kTabBarHeight = 150.0f;

// Keeps the missions in the order of the gameplay file's list.
game::MissionList LoadMissions() {
    game::MissionList missions;
    std::shared_ptr<GameplaySceneData> data = engine::Assets::Load<GameplaySceneData>(kGameplayDataFile);
    for (const std::string& file : data->missions) missions.push_back(engine::Assets::Load<game::MissionDataSO>(file));
    return missions;
}

// The top bar: the title and the two balances, counted by the menu's counters; their icons are where the coin
// bursts fly to.
void BuildTopBar(RectTransform& root, MenuBuild& build) {
    RectTransform& bar = engine::UiBuild::CreateElement("Top Bar", root);
    // Anchored to both ends of the top edge with the pivot on it: a width delta of 0 then means
    // the full width of the root, and the height hangs down from the edge.
    bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bar.SetPivot({0.5f, 1.0f});
    bar.SetSizeDelta({0.0f, kTopBarHeight});
    bar.SetAnchoredPosition({0.0f, 0.0f});
    bar.gameObject().AddComponent<engine::SafeArea>().SetPlaceInside(true);
    bar.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.03f, 0.04f, 0.06f, 0.85f});
    Label(bar, "Title", {0.0f, 0.5f}, {190.0f, 0.0f}, {320.0f, 80.0f}, 54, "SNIPER", colour::kText,
          engine::TextAnchor::MiddleLeft, true);

    // Filled by the two `balance` calls below, slot 0 for cash and slot 1 for gold.
    RectTransform* icons[2] = {nullptr, nullptr};
    // Makes one balance pill, stores its icon in the given slot and returns the amount label. The
    // pills are 300 wide and placed at -520 and -190 from the right, which leaves 30 between them.
    auto balance = [&bar, &icons](const char* name, float x, engine::Color tint, const char* icon,
                                  int slot) -> engine::Text& {
        RectTransform& pill = engine::UiBuild::CreateElement(name, bar, {1.0f, 0.5f}, {x, 0.0f}, {300.0f, 76.0f});
        Box(pill, colour::kPanelLight);
        RectTransform& coin = *Icon(pill, "Icon", {0.0f, 0.5f}, {40.0f, 0.0f}, 56.0f, icon, tint).rectTransform();
        icons[slot] = &coin;
        return Label(pill, "Amount", {0.5f, 0.5f}, {30.0f, 0.0f}, {200.0f, 70.0f}, 40, "0", tint,
                     engine::TextAnchor::MiddleRight, true);
    };
    engine::GameObject& counters = engine::UiBuild::CreateElement("Balances", bar).gameObject();
    auto& counter = counters.AddComponent<game::CurrencyAnimatorUI>();
    counter.cashText = balance("Cash", -520.0f, colour::kCash, kCashIcon, 0);
    counter.goldText = balance("Gold", -190.0f, colour::kGold, kGoldIcon, 1);
    auto& rewards = counters.AddComponent<game::CurrencyRewardManager>();
    rewards.currencyUI = counter;
    // The slots hold null until both `balance` calls have run, so these two lines must stay below
    // them.
    rewards.targetImageCash = *icons[0];
    rewards.targetGoldCash = *icons[1];
    // Plain pointers: the components belong to the "Balances" object, and `build` only lends them
    // to later builders.
    build.counters = &counter;
    build.rewards = &rewards;
}

// Over everything: the coin bursts, which let every touch through.
void BuildCoinLayer(RectTransform& root, MenuBuild& build) {
    // Needs `build.rewards` and its two target images, so the top bar must be built first. Made
    // after the overlays, the layer lies above the dialogs too.
    RectTransform& layer = engine::UiBuild::CreateStretched("Coin Layer", root);
    game::CurrencyRewardManager& rewards = *build.rewards;
    rewards.cashFlyEffect = BuildCoinEffect(layer, CoinKind::Cash, {0.0f, 0.0f}, *rewards.targetImageCash);
    rewards.goldFlyEffect = BuildCoinEffect(layer, CoinKind::Gold, {0.0f, 0.0f}, *rewards.targetGoldCash);
}

void BuildTabBar(RectTransform& root, game::UIManager& manager) {
    RectTransform& bar = engine::UiBuild::CreateElement("Tab Bar", root);
    bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.SetPivot({0.5f, 0.0f});
    bar.SetSizeDelta({0.0f, kTabBarHeight});
    bar.SetAnchoredPosition({0.0f, 0.0f});
    bar.gameObject().AddComponent<engine::SafeArea>().SetPlaceInside(true);
    bar.gameObject().AddComponent<engine::Image>().SetColor(engine::Color{0.03f, 0.04f, 0.06f, 0.92f});
    auto& layout = bar.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout.SetSpacing(16.0f);
    layout.SetPadding({0, 0, 10, 10});
    // Tabs keep the width their LayoutElement asks for instead of sharing out the spare room; the
    // group stays centred. The height is stretched to fill the bar less 10 of padding above and
    // below.
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(true);
    auto& tabs = bar.gameObject().AddComponent<game::TabBarManager>();

    struct Tab {
        const char* name;
        const char* caption;
        UIPanelID panel;
    };
    // The position in this array is the index given to OnTabClicked, so Home is 2. Moving a row
    // moves the tab on screen and changes its index.
    constexpr std::array<Tab, 5> kTabs = {{{"Settings Tab", "SETTINGS", UIPanelID::Settings},
                                           {"Shop Tab", "SHOP", UIPanelID::ShopPanel},
                                           {"Home Tab", "HOME", UIPanelID::MainMenu},
                                           {"Arsenal Tab", "ARSENAL", UIPanelID::WeaponPanel},
                                           {"Profile Tab", "PROFILE", UIPanelID::PlayerProfile}}};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        RectTransform& tab = engine::UiBuild::CreateElement(kTabs[i].name, bar);
        Box(tab, colour::kPanelLight);
        auto& element = tab.gameObject().AddComponent<engine::LayoutElement>();
        auto& button = tab.gameObject().AddComponent<game::TabButton>();
        // Starts every tab at its unselected width. The TabButton also gets the layout element,
        // through which that width can be changed later.
        element.SetPreferredWidth(button.unselectedWidth);
        button.layoutElement = element;
        // Made before the caption, so the highlight is drawn behind the text; it starts hidden.
        RectTransform& selected = engine::UiBuild::CreateStretched("Selected", tab);
        Box(selected, colour::kAccent).SetRaycastTarget(false);
        selected.gameObject().SetActive(false);
        button.SelectedImage = selected.gameObject();
        RectTransform& caption = engine::UiBuild::CreateStretched("Label", tab);
        auto& text = caption.gameObject().AddComponent<engine::Text>();
        text.SetFont(HeadingFont());
        text.SetEffect(kTextOutline);
        text.SetText(kTabs[i].caption);
        text.SetFontSize(30);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetRaycastTarget(false);

        // A tab carries two click parts: this one tells the tab bar which index was pressed, and
        // UIButtonOpenPanel holds the panel to open. `index` is captured by value because `i` does
        // not outlive the loop.
        tab.gameObject().AddComponent<engine::Button>().onClick.Subscribe(
            engine::OwnerRef(&tabs), [&tabs, index = static_cast<int>(i)] { tabs.OnTabClicked(index); });
        tab.gameObject().AddComponent<game::UIButtonOpenPanel>().targetPanel = kTabs[i].panel;
        // Pushed in loop order, so that `tabButtons[i]` matches the index sent by the click.
        tabs.tabButtons.push_back(button);
    }
    manager.tabBarManager = tabs;
}

// A main panel that is not built yet: its title and a line saying so.
void TitledPanel(MenuBuild& build, UIPanelID id, const char* title, const char* line) {
    // A main panel never gets a shade, whatever is passed here.
    RectTransform& panel = MenuPanel(build, id, UIPanelType::Main, false);
    RectTransform& card = engine::UiBuild::CreateElement("Card", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 560.0f});
    Box(card, colour::kPanel);
    Label(card, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {1100.0f, 100.0f}, 72, title, colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    Label(card, "Line", {0.5f, 0.5f}, {0.0f, -20.0f}, {1000.0f, 80.0f}, 36, line, colour::kMuted);
    engine::Button& back =
        CaptionButton(card, "Back Button", {0.5f, 0.0f}, {0.0f, 100.0f}, {360.0f, 110.0f}, "BACK", colour::kPanelLight);
    back.gameObject().AddComponent<game::UIButtonBack>();
}

void BuildMenu(engine::Scene&) {
    // Registered before any element is made, since the boxes and icons below refer to sprites by
    // name.
    RegisterMenuSprites();
    MenuBuild build;
    build.missionData = LoadMissions();

    engine::Canvas& canvas = engine::UiBuild::CreateCanvas("Menu Canvas");
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    auto& manager = root.gameObject().AddComponent<game::UIManager>();

    RectTransform& backdrop = engine::UiBuild::CreateStretched("Backdrop", root);
    backdrop.gameObject().AddComponent<engine::Image>().SetColor(colour::kBackdrop);
    // Everything but the backdrop keeps inside the safe area (a notched phone's).
    RectTransform& mains = engine::UiBuild::CreateStretched("Main Panels", root);
    mains.gameObject().AddComponent<engine::SafeArea>();
    build.mainLayer = &mains;
    // Both bars are made between the main panels and the overlays, so dialogs cover them. The top
    // bar also sets the counters and rewards that the arsenal and the shop need.
    BuildTopBar(root, build);
    BuildTabBar(root, manager);
    RectTransform& overlays = engine::UiBuild::CreateStretched("Overlays", root);
    overlays.gameObject().AddComponent<engine::SafeArea>();
    build.overlayLayer = &overlays;

    BuildArsenalPanel(build);
    // Possible only here: the arsenal handler exists once its panel is built, and the counters
    // came with the top bar.
    build.arsenal->currencyAnimatorUI = build.counters;
    BuildHomePanel(build);
    TitledPanel(build, UIPanelID::PlayerProfile, "PROFILE", "Your name and your record.");
    BuildShopPanel(build);
    BuildSettingsPanel(build);
    // Comes after the arsenal, home and shop panels, because the dialogs copy their controllers.
    BuildMenuDialogs(build);
    BuildMenuSound(root);
    BuildRatePrompt(root, manager);
    BuildCoinLayer(root, build);
    // Takes the list as it stands, so a panel added to `build` after this line would be unknown to
    // the navigator.
    manager.panels = build.panels;
}

}  // namespace

// Names the object after its panel id and chooses the layer by type. The caller gets the panel
// back inactive and fills it in that state.
RectTransform& MenuPanel(MenuBuild& build, UIPanelID id, UIPanelType type, bool shade) {
    const bool main = type == UIPanelType::Main;
    RectTransform& panel =
        engine::UiBuild::CreateStretched(game::UIPanelIDName(id), main ? *build.mainLayer : *build.overlayLayer);
    if (main) {
        // On a layer 1080 high the panel runs from 150 above the bottom to 110 below the top,
        // which leaves 1080 - 150 - 110 = 820.
        panel.SetOffsetMin({0.0f, kTabBarHeight});
        panel.SetOffsetMax({0.0f, -kTopBarHeight});
    } else if (shade) {
        panel.gameObject().AddComponent<engine::Image>().SetColor(colour::kShade);
    }
    auto& component = panel.gameObject().AddComponent<game::UIPanel>();
    component.panelID = id;
    component.panelType = type;
    build.panels.push_back(component);
    // Built hidden: the navigator shows the start panel.
    panel.gameObject().SetActive(false);
    return panel;
}

// The header and title widths follow from the box: 1000 wide gives a header of 960 and a title of
// 840. A box of 160 or less would leave the title no width.
RectTransform& DialogBox(RectTransform& panel, Vector2 size, std::string title) {
    RectTransform& box = engine::UiBuild::CreateElement("Box", panel, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Box(box, colour::kDialog);
    RectTransform& header =
        engine::UiBuild::CreateElement("Header", box, {0.5f, 1.0f}, {0.0f, -60.0f}, {size.x - 40.0f, 100.0f});
    Box(header, colour::kPanelLight).SetRaycastTarget(false);
    Label(header, "Title", {0.5f, 0.5f}, {0.0f, 0.0f}, {size.x - 160.0f, 90.0f}, 52, std::move(title), colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    return box;
}

// No click handler is bound here; the id stored in UIButtonClosePanel says what to close, so it
// must be the id of the overlay that holds `box`.
void CloseButton(RectTransform& box, UIPanelID id) {
    engine::Button& close =
        CaptionButton(box, "Close Button", {1.0f, 1.0f}, {-70.0f, -60.0f}, {96.0f, 96.0f}, "X", colour::kDanger, 44);
    close.gameObject().AddComponent<game::UIButtonClosePanel>().targetPanel = id;
}

}  // namespace menu

// Only stores the builder under the scene's name; nothing is made until the scene is loaded, so
// this has to run before the first load by that name.
void RegisterMenuScene() {
    engine::SceneManager::RegisterScene(std::string(kMenuSceneName), menu::BuildMenu);
}

}  // namespace content
