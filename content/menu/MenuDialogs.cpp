// The menu's overlays: the dialogs of the upgrade loop, the defend offer, the chapter-complete reveal, the
// tutorial hands, the purchase confirmations, the offers whose screens come later, and the loading panel.

#include <string>

#include "content/menu/LoadingPanel.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/ChapterCompleteDialogueBox.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MissionManager.h"
#include "game/menu/NotEnoughCashPanel.h"
#include "game/menu/ReadyToPlayPanel.h"
#include "game/menu/ShopManager.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPanel.h"
#include "game/menu/UpgradeDialogs.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using game::UIPanelID;
using game::UIPanelType;

// Shared by every dialog here. Body takes its text width from it: 1000 - 120 = 880.
constexpr Vector2 kDialogSize{1000.0f, 620.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
// Buttons anchored here need a positive y to sit above the box's lower edge.
constexpr Vector2 kBottom{0.5f, 0.0f};

// Where an action captures a component, that same component is passed as `owner`, so the
// subscription is tied to the object the action uses. Keep the two matched when adding a button.
void Bind(engine::Button& button, engine::Object& owner, std::function<void()> action) {
    button.onClick.Subscribe(engine::OwnerRef(&owner), std::move(action));
}

// Looks the navigator up at the moment of the click, not while the menu is built, and does nothing
// when there is none. The parameter is a plain function pointer, so only lambdas without captures
// can be passed.
void WithNavigator(void (*action)(game::UIManager&)) {
    if (game::UIManager* manager = game::UIManager::Instance.Get()) action(*manager);
}

// `y` is measured from the centre of the box. Dialogs with more content in the middle pass a
// larger value to lift the text, such as 110 above a price or 130 above an icon.
engine::Text& Body(RectTransform& box, std::string text, float y = 40.0f) {
    engine::Text& label =
        Label(box, "Body", kCentre, {0.0f, y}, {kDialogSize.x - 120.0f, 160.0f}, 36, std::move(text), colour::kMuted);
    label.SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    return label;
}

// An offer or screen still to come: a title, a line and the close button.
void PlaceholderOverlay(MenuBuild& build, UIPanelID id, const char* title, const char* line) {
    // No controller is added: the close button is the only control, so nothing can be bought or
    // started from here.
    RectTransform& panel = MenuPanel(build, id, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, title);
    Body(box, line);
    CloseButton(box, id);
}

// Copies the arsenal, mission and shop controllers out of `build`, so they must have been set
// before this runs; a later change to `build` would not reach the dialog.
void NotEnoughCash(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::NotEnoughCashPanel, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, "NOT ENOUGH CASH");
    Body(box, "This upgrade costs", 110.0f);
    auto& dialog = panel.gameObject().AddComponent<game::NotEnoughCashPanel>();
    dialog.arsenalHandler = build.arsenal;
    dialog.missionManager = build.missions;
    dialog.shopManager = build.shop;
    // The dialog keeps this label to write the price into; "0" is only the text it is built with.
    dialog.cashPriceForSelectedPart = Label(box, "Price", kCentre, {0.0f, 30.0f}, {600.0f, 90.0f}, 72, "0",
                                            colour::kCash, engine::TextAnchor::MiddleCenter, true);
    // The three buttons are 290 wide and stand 310 apart, which leaves gaps of 20 and makes a row
    // of 910 inside the 1000 wide box. A longer caption or a fourth button needs new numbers.
    Bind(CaptionButton(box, "Gold Button", kBottom, {-310.0f, 110.0f}, {290.0f, 120.0f}, "5 GOLD", colour::kAccent),
         dialog, [&dialog] { dialog.BuyWithGold(); });
    Bind(CaptionButton(box, "Shop Button", kBottom, {0.0f, 110.0f}, {290.0f, 120.0f}, "SHOP", colour::kPanelLight),
         dialog, [&dialog] { dialog.OpenShop(); });
    Bind(CaptionButton(box, "Defend Button", kBottom, {310.0f, 110.0f}, {290.0f, 120.0f}, "DEFEND", colour::kDanger),
         dialog, [&dialog] { dialog.SelectDefendMission(); });
    CloseButton(box, UIPanelID::NotEnoughCashPanel);
}

// The box sits on an extra stretched layer, which the ReadyToPlayPanel component receives as
// `innerPanel`. The shade is on the outer panel, so switching the inner one off hides the box but
// not the shade.
void ReadyToPlay(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::ReadyToPlayPanel, UIPanelType::Overlay);
    RectTransform& inner = engine::UiBuild::CreateStretched("Inner Panel", panel);
    RectTransform& box = DialogBox(inner, kDialogSize, "READY TO PLAY");
    Body(box, "Your rifle now meets the level's requirement.");
    game::MissionManager* missions = build.missions;
    // The pointer is dereferenced here to name the owner, so `build.missions` must be set by now.
    // The lambda captures the pointer by value, because `build` itself is gone once the scene is
    // built.
    Bind(CaptionButton(box, "Play Button", kBottom, {0.0f, 110.0f}, {420.0f, 130.0f}, "PLAY"), *missions,
         [missions] { missions->PressPlay(); });
    CloseButton(box, UIPanelID::ReadyToPlayPanel);
    panel.gameObject().AddComponent<game::ReadyToPlayPanel>().innerPanel = inner.gameObject();
}

// Offers two ways on: upgrade the chosen part all the same, or be taken to the recommended one.
// Both go to the dialog component, which works through the arsenal handler given to it here.
void RecommendedUpgrade(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::RecommendedUpgradePanel, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, "RECOMMENDED UPGRADE");
    Body(box, "The next level asks for another part. Upgrade this one anyway?");
    auto& dialog = panel.gameObject().AddComponent<game::RecommendedUpgradePanel>();
    dialog.arsenalHandler = build.arsenal;
    // Two buttons of 420 at -230 and 230 leave a gap of 40 between them.
    Bind(CaptionButton(box, "Upgrade Button", kBottom, {-230.0f, 110.0f}, {420.0f, 120.0f}, "UPGRADE ANYWAY",
                       colour::kAccent, 34),
         dialog, [&dialog] { dialog.StillUpgrade(); });
    Bind(
        CaptionButton(box, "Recommended Button", kBottom, {230.0f, 110.0f}, {420.0f, 120.0f}, "SHOW ME", colour::kPlay),
        dialog, [&dialog] { dialog.RecommendedUpgrade(); });
}

// The component gets everything it changes later: the icon image, the sprite for the whole weapon,
// one icon entry per part, and the hand. They must all be assigned here, since it is given no
// other link to these elements.
void UpgradeRequired(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::UpgradeRequiredPanel, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, "UPGRADE REQUIRED");
    Body(box, "This level needs a stronger rifle.", 130.0f);
    auto& dialog = panel.gameObject().AddComponent<game::UpgradeRequiredPanel>();
    dialog.arsenalHandler = build.arsenal;
    RectTransform& icon = engine::UiBuild::CreateElement("Part Icon", box, kCentre, {0.0f, 10.0f}, {160.0f, 160.0f});
    dialog.partIconImage = Box(icon, colour::kAccent, kCircleSprite);
    dialog.weaponIconSprite = kCircleSprite;
    // Walks the enum by number, so the weapon parts must run from 0 to WeaponPartCount - 1 without
    // holes. Each entry pairs the part with its name and, for now, the same ring sprite.
    for (int part = 0; part < game::WeaponPartCount; ++part) {
        const auto weaponPart = static_cast<game::WeaponPart>(part);
        dialog.partIcons.push_back({std::string(game::WeaponPartName(weaponPart)), weaponPart, kRingSprite});
    }
    engine::Button& open =
        CaptionButton(box, "Upgrade Button", kBottom, {0.0f, 110.0f}, {420.0f, 130.0f}, "UPGRADE", colour::kAccent);
    Bind(open, dialog, [&dialog] { dialog.OpenPanel(); });
    // A child of the button, anchored to the middle of its right edge, so the hand moves along if
    // the button is placed elsewhere.
    RectTransform& hand = engine::UiBuild::CreateElement("Hand", *open.GetComponent<RectTransform>(), {1.0f, 0.5f},
                                                         {40.0f, -40.0f}, {110.0f, 110.0f});
    // The hand overlaps the button; with raycasts off here and on its label, a tap on it is not
    // caught before it reaches the button.
    Box(hand, Color{1.0f, 1.0f, 1.0f, 0.9f}, kCircleSprite).SetRaycastTarget(false);
    Label(hand, "Glyph", kCentre, {0.0f, 0.0f}, {110.0f, 110.0f}, 30, "TAP", colour::kBackdrop,
          engine::TextAnchor::MiddleCenter, true);
    // Starts hidden; the dialog holds the reference through which it can be shown.
    hand.gameObject().SetActive(false);
    dialog.HandIconPanel = hand.gameObject();
    CloseButton(box, UIPanelID::UpgradeRequiredPanel);
}

void DefendOffer(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::DefendMissionDialogueBox, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, "DEFEND MISSION");
    Body(box, "Hold the compound against the waves and keep your allies alive. Earns cash at any level.");
    game::MissionManager* missions = build.missions;
    Bind(CaptionButton(box, "Select Button", kBottom, {0.0f, 110.0f}, {420.0f, 130.0f}, "SELECT", colour::kDanger),
         *missions, [missions] {
             // The level is selected first and the overlay closed after. Closing goes through the
             // navigator rather than by hiding the panel directly, so that the navigator knows of
             // it.
             missions->SelectDefendLevel();
             WithNavigator([](game::UIManager& m) { m.CloseOverlay(UIPanelID::DefendMissionDialogueBox); });
         });
    CloseButton(box, UIPanelID::DefendMissionDialogueBox);
}

// Has no close button: Continue is the only way out built here. Both the stars and that button
// start hidden, so the dialog has to switch on ContinuePanel before the player can leave.
void ChapterComplete(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::ChapterCompleteDialogueBox, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, "CHAPTER COMPLETE");
    auto& dialog = panel.gameObject().AddComponent<game::ChapterCompleteDialogueBox>();
    dialog.missionInfoText = Label(box, "Mission Info", kCentre, {0.0f, 110.0f}, {800.0f, 90.0f}, 64, "", colour::kGold,
                                   engine::TextAnchor::MiddleCenter, true);
    RectTransform& animation =
        engine::UiBuild::CreateElement("Animation", box, kCentre, {0.0f, -40.0f}, {600.0f, 160.0f});
    for (int star = 0; star < 3; ++star) {
        // `star - 1` runs over -1, 0 and 1, which puts the stars at x -180, 0 and 180. At 130 wide
        // they stand 50 apart, and they are named "Star 1" to "Star 3".
        RectTransform& s =
            engine::UiBuild::CreateElement("Star " + std::to_string(star + 1), animation, kCentre,
                                           {static_cast<float>(star - 1) * 180.0f, 0.0f}, {130.0f, 130.0f});
        Box(s, colour::kGold, kCircleSprite).SetRaycastTarget(false);
    }
    animation.gameObject().SetActive(false);
    // The button sits in a holder of the same size, and the dialog is given the holder to switch
    // on and off.
    RectTransform& cont = engine::UiBuild::CreateElement("Continue", box, kBottom, {0.0f, 110.0f}, {420.0f, 130.0f});
    Bind(CaptionButton(cont, "Continue Button", kCentre, {0.0f, 0.0f}, {420.0f, 130.0f}, "CONTINUE"), dialog,
         [&dialog] { dialog.Continue(); });
    cont.gameObject().SetActive(false);
    dialog.AnimationPanel = animation.gameObject();
    dialog.ContinuePanel = cont.gameObject();
}

// Stands in for the hidden play button at global level 2 (and 3 before the first upgrade): the same button
// in the same place, with a hand pointing at it. No shade, so the rest of the menu stays usable.
void PlayTutorial(MenuBuild& build) {
    // Passing false for `shade` leaves the panel without an image, so only the button drawn on it
    // is there to take touches.
    RectTransform& panel = MenuPanel(build, UIPanelID::PlayBtnAnimationAfterLevel1, UIPanelType::Overlay, false);
    game::MissionManager* missions = build.missions;
    engine::Button& play = CaptionButton(panel, "Play Button", {1.0f, 0.0f}, {-340.0f, 310.0f}, {480.0f, 150.0f},
                                         "PLAY", colour::kPlay, 72);
    Bind(play, *missions, [missions] { missions->PressPlay(); });
    RectTransform& hand =
        engine::UiBuild::CreateElement("Hand", panel, {1.0f, 0.0f}, {-150.0f, 230.0f}, {120.0f, 120.0f});
    // Lets touches through, so the hand does not block the play button it points at.
    Box(hand, Color{1.0f, 1.0f, 1.0f, 0.92f}, kCircleSprite).SetRaycastTarget(false);
    Label(hand, "Glyph", kCentre, {0.0f, 0.0f}, {120.0f, 120.0f}, 32, "TAP", colour::kBackdrop,
          engine::TextAnchor::MiddleCenter, true);
}

// Purely a hint: there is no shade, no button and no controller, and both the tip and its text let
// touches through. It stands 250 above the lower edge, clear of the tab bar's 150.
void ArsenalTutorial(MenuBuild& build) {
    RectTransform& panel = MenuPanel(build, UIPanelID::PlayBtnUpgradeOnArsenalAfterLevel2, UIPanelType::Overlay, false);
    RectTransform& tip = engine::UiBuild::CreateElement("Tip", panel, {0.5f, 0.0f}, {280.0f, 250.0f}, {560.0f, 90.0f});
    Box(tip, colour::kAccent).SetRaycastTarget(false);
    Label(tip, "Text", kCentre, {0.0f, 0.0f}, {540.0f, 80.0f}, 34, "UPGRADE YOUR RIFLE", colour::kBackdrop,
          engine::TextAnchor::MiddleCenter, true);
}

// OK is the only control. There is no dialog component to own the click, so the panel's game
// object does. `ok` is a plain function pointer, copied into the lambda, and so stays valid after
// the build.
void Confirmation(MenuBuild& build, UIPanelID id, const char* title, const char* line, void (*ok)(game::UIManager&)) {
    RectTransform& panel = MenuPanel(build, id, UIPanelType::Overlay);
    RectTransform& box = DialogBox(panel, kDialogSize, title);
    Body(box, line);
    Bind(CaptionButton(box, "OK Button", kBottom, {0.0f, 110.0f}, {360.0f, 130.0f}, "OK"), panel.gameObject(),
         [ok] { WithNavigator(ok); });
}

}  // namespace

// Needs the overlay layer and the arsenal, mission and shop controllers in `build`. The overlays
// become siblings in the order of these calls, with later ones drawn above earlier ones, so the
// loading panel comes last to cover the rest.
void BuildMenuDialogs(MenuBuild& build) {
    PlayTutorial(build);
    ArsenalTutorial(build);
    PlaceholderOverlay(build, UIPanelID::RemoveAdsPanel, "REMOVE ADS", "Play without interruptions.");
    PlaceholderOverlay(build, UIPanelID::StarterPackPanel, "STARTER PACK", "A rifle, gold and cash to start with.");
    NotEnoughCash(build);
    ReadyToPlay(build);
    RecommendedUpgrade(build);
    UpgradeRequired(build);
    DefendOffer(build);
    ChapterComplete(build);
    Confirmation(build, UIPanelID::RemoveAdsBought, "ADS REMOVED", "Thank you! Ads are gone for good.",
                 [](game::UIManager& m) { m.CloseRemoveAdsBoughtOverlay(); });
    Confirmation(build, UIPanelID::WeaponBoughtPanel, "RIFLE BOUGHT", "Your new rifle is ready in the arsenal.",
                 [](game::UIManager& m) { m.CloseWeaponBoughtPanel(); });

    // This panel does not come from MenuPanel, so the steps done there are repeated by hand: add
    // the UIPanel, set its id and type, and put it in the list. Without the last step the
    // navigator would not know it.
    game::LoadingScreen& loading = BuildLoadingPanel(*build.overlayLayer);
    auto& panel = loading.gameObject().AddComponent<game::UIPanel>();
    panel.panelID = UIPanelID::LoadingPanel;
    panel.panelType = UIPanelType::Overlay;
    build.panels.push_back(panel);
}

}  // namespace content::menu
