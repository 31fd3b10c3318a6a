// The arsenal (WeaponPanel): the rifle cards along the bottom, the shown rifle in the middle with its part
// close-ups and upgrade bursts, its six statistic bars on the right and the buttons that equip, buy, claim or
// upgrade it; the parts tab swaps the rifle cards for a scroll of six part cards with their level dots. The
// rifle view is drawn with the UI: a side view of the rifle made of its parts, one per rifle, and a frame that
// closes in on a part stands in for the part's close-up camera.

#include <array>
#include <string>

#include "content/menu/MenuBuild.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/UIButtons.h"
#include "game/menu/WeaponCamerasAndObjects.h"
#include "game/menu/WeaponCards.h"
#include "game/menu/WeaponInformation.h"

namespace content::menu {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using game::WeaponPart;

constexpr Vector2 kCentre{0.5f, 0.5f};
// These names are the only link between a template and its user: the arsenal and the part card are
// given the string, not the builder, so both sides must use the same constant.
constexpr const char* kWeaponCard = "Arsenal Weapon Card";
constexpr const char* kPartCard = "Arsenal Part Card";
constexpr const char* kPartDot = "Arsenal Part Dot";

// Where each part sits on the side view, relative to the view's centre, and its size.
struct PartShape {
    WeaponPart part;
    Vector2 position;
    Vector2 size;
};
// One entry per part, shared by the rifle models, the close-up frames, the bursts and the icon
// list. A missing entry would still compile and leave a zero-sized shape with a default part, so a
// new part needs its own line here.
constexpr std::array<PartShape, game::WeaponPartCount> kShapes = {{
    {WeaponPart::Barrel, {230.0f, 20.0f}, {300.0f, 22.0f}},
    {WeaponPart::Magazine, {-10.0f, -50.0f}, {50.0f, 80.0f}},
    {WeaponPart::Body, {-20.0f, 10.0f}, {200.0f, 60.0f}},
    {WeaponPart::Ammo, {60.0f, -40.0f}, {40.0f, 40.0f}},
    {WeaponPart::Scope, {-10.0f, 75.0f}, {180.0f, 40.0f}},
    {WeaponPart::Stock, {-220.0f, -5.0f}, {200.0f, 70.0f}},
}};

// Tints go by a rifle's place in the weapon list and not by its id, so reordering the list
// recolours the rifles.
const std::array<Color, 5> kRifleTints = {Color{0.45f, 0.32f, 0.20f, 1.0f}, Color{0.26f, 0.30f, 0.24f, 1.0f},
                                          Color{0.20f, 0.24f, 0.30f, 1.0f}, Color{0.34f, 0.28f, 0.22f, 1.0f},
                                          Color{0.18f, 0.18f, 0.20f, 1.0f}};

// Registers the dot, rifle card and part card builders by name. Each is checked first, so building
// the menu again does not register a name twice. The builders capture nothing and depend only on
// the root object they are given, so they can run long after this function has returned.
void RegisterCardTemplates() {
    if (!engine::Templates::Has(kPartDot)) {
        engine::Templates::Register({.name = kPartDot, .build = [](engine::GameObject& root) {
                                         auto& rect = root.AddComponent<RectTransform>();
                                         rect.SetSizeDelta({28.0f, 28.0f});
                                         Box(rect, colour::kLocked, kCircleSprite).SetRaycastTarget(false);
                                         // The accent circle lies over the locked-coloured one at
                                         // the same size; switching this one object on or off is
                                         // enough to change the dot's look.
                                         RectTransform& filled = engine::UiBuild::CreateStretched("Filled", rect);
                                         Box(filled, colour::kAccent, kCircleSprite).SetRaycastTarget(false);
                                         root.AddComponent<game::PartDotUI>().filledObj = filled.gameObject();
                                     }});
    }
    if (!engine::Templates::Has(kWeaponCard)) {
        engine::Templates::Register(
            {.name = kWeaponCard, .build = [](engine::GameObject& root) {
                 auto& rect = root.AddComponent<RectTransform>();
                 // The row that holds the cards does not control child sizes, so this is the size
                 // the card really gets. The row's width has to be checked again if it changes.
                 rect.SetSizeDelta({250.0f, 170.0f});
                 // The one image on the card whose raycast target is not switched off, which
                 // leaves it as the surface for the button's clicks.
                 Box(rect, colour::kPanelLight);
                 auto& card = root.AddComponent<game::WeaponBtn>();
                 card.button = root.AddComponent<engine::Button>();
                 RectTransform& frame = engine::UiBuild::CreateStretched("Selected Frame", rect);
                 Box(frame, Color{0.98f, 0.62f, 0.12f, 0.35f}).SetRaycastTarget(false);
                 // Neither this frame nor the equipped tag below is hidden here, so a fresh card
                 // shows both until its component sets them.
                 card.selectedFrame = frame.gameObject();
                 engine::Text& equipped = Label(rect, "Equipped Tag", {0.5f, 1.0f}, {0.0f, -20.0f}, {230.0f, 34.0f}, 24,
                                                "EQUIPPED", colour::kCash, engine::TextAnchor::MiddleCenter, true);
                 card.equippedTag = equipped.gameObject();
                 RectTransform& icon =
                     engine::UiBuild::CreateElement("Icon", rect, kCentre, {0.0f, 10.0f}, {180.0f, 60.0f});
                 card.weaponIcon = Box(icon, colour::kMuted);
                 card.weaponIcon->SetRaycastTarget(false);
                 card.nameText = Label(rect, "Name", {0.5f, 0.0f}, {0.0f, 28.0f}, {230.0f, 40.0f}, 30, "",
                                       colour::kText, engine::TextAnchor::MiddleCenter, true);
             }});
    }
    if (!engine::Templates::Has(kPartCard)) {
        engine::Templates::Register(
            {.name = kPartCard, .build = [](engine::GameObject& root) {
                 auto& rect = root.AddComponent<RectTransform>();
                 // The parts scroll is sized around these numbers: its content width counts six
                 // cards of 250, and its height of 240 less 10 of padding above and below leaves
                 // exactly 220.
                 rect.SetSizeDelta({250.0f, 220.0f});
                 Box(rect, colour::kPanelLight);
                 auto& card = root.AddComponent<game::WeaponPartBtn>();
                 card.selectButton = root.AddComponent<engine::Button>();
                 RectTransform& frame = engine::UiBuild::CreateStretched("Selected Frame", rect);
                 Box(frame, Color{0.98f, 0.62f, 0.12f, 0.35f}).SetRaycastTarget(false);
                 card.selectedFrame = frame.gameObject();
                 card.partNameText = Label(rect, "Name", {0.5f, 1.0f}, {0.0f, -30.0f}, {230.0f, 44.0f}, 32, "",
                                           colour::kText, engine::TextAnchor::MiddleCenter, true);
                 RectTransform& icon =
                     engine::UiBuild::CreateElement("Icon", rect, kCentre, {0.0f, 10.0f}, {90.0f, 90.0f});
                 card.partIconImage = Box(icon, colour::kMuted, kRingSprite);
                 card.partIconImage->SetRaycastTarget(false);
                 RectTransform& dots =
                     engine::UiBuild::CreateElement("Dots", rect, {0.5f, 0.0f}, {0.0f, 34.0f}, {230.0f, 30.0f});
                 // Lays the level dots out in a centred line. With expanding and size control off,
                 // each dot keeps its own 28 by 28. Six dots need 6 * 28 + 5 * 8 = 208 of the 230
                 // available; a seventh would need 244 and stick out.
                 auto& row = dots.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
                 row.SetSpacing(8.0f);
                 row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
                 row.SetChildForceExpandWidth(false);
                 row.SetChildForceExpandHeight(false);
                 row.SetChildControlWidth(false);
                 row.SetChildControlHeight(false);
                 card.dotsParent = dots;
                 // Only the template's name is stored, and the dots are not created here, so a new
                 // card has an empty row.
                 card.dotTemplate = kPartDot;
                 // Sits at the same place as the icon, so the word is laid across it when shown.
                 engine::Text& full = Label(rect, "Fully Upgraded", kCentre, {0.0f, 10.0f}, {230.0f, 40.0f}, 28, "MAX",
                                            colour::kCash, engine::TextAnchor::MiddleCenter, true);
                 card.fullyUpgradedObject = full.gameObject();
                 RectTransform& mark = engine::UiBuild::CreateElement("Exclamation Mark", rect, {1.0f, 1.0f},
                                                                      {-26.0f, -26.0f}, {40.0f, 40.0f});
                 Box(mark, colour::kDanger, kCircleSprite).SetRaycastTarget(false);
                 Label(mark, "Glyph", kCentre, {0.0f, 0.0f}, {40.0f, 40.0f}, 28, "!", colour::kText,
                       engine::TextAnchor::MiddleCenter, true);
                 card.exclaimationMark = mark.gameObject();
                 RectTransform& burst =
                     engine::UiBuild::CreateElement("Blast Particle", rect, kCentre, {0.0f, 10.0f}, {160.0f, 160.0f});
                 Box(burst, Color{1.0f, 0.85f, 0.2f, 0.45f}, kRingSprite).SetRaycastTarget(false);
                 // Unlike the frame, the MAX label and the exclamation mark, the burst starts
                 // hidden, so a new card does not appear with it showing.
                 burst.gameObject().SetActive(false);
                 card.WeaponBlastParticle = burst.gameObject();
             }});
    }
}

// One statistic row: title, value, and a track whose first child is the fill.
game::WeaponStatBar& StatRow(RectTransform& card, const std::string& name, float y) {
    // Here y is measured down from the card's top edge. Rows are 62 high and the caller places
    // them 70 apart, which leaves a gap of 8.
    RectTransform& row = engine::UiBuild::CreateElement(name + " Row", card, {0.5f, 1.0f}, {0.0f, y}, {540.0f, 62.0f});
    auto& bar = row.gameObject().AddComponent<game::WeaponStatBar>();
    bar.titleText = Label(row, "Title", {0.0f, 1.0f}, {130.0f, -16.0f}, {260.0f, 36.0f}, 28, name, colour::kMuted,
                          engine::TextAnchor::MiddleLeft);
    bar.valueText = Label(row, "Value", {1.0f, 1.0f}, {-90.0f, -18.0f}, {180.0f, 44.0f}, 28, "", colour::kText,
                          engine::TextAnchor::MiddleRight, true);
    RectTransform& track = engine::UiBuild::CreateElement("Track", row, {0.5f, 0.0f}, {0.0f, 12.0f}, {540.0f, 16.0f});
    Box(track, colour::kLocked).SetRaycastTarget(false);
    RectTransform& fillRect = engine::UiBuild::CreateStretched("Fill", track);
    auto& fill = fillRect.gameObject().AddComponent<engine::Image>();
    fill.SetColor(colour::kAccent);
    // The bar's length is shown by the fill amount, from 0 to 1, while the rectangle keeps the
    // full size of the track. It starts at 0, so the bar is empty until a value is set.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    bar.fill = fill;
    return bar;
}

// The side view of one rifle: its six parts in the rifle's tint.
engine::GameObject& RifleModel(RectTransform& view, const std::string& id, Color tint) {
    RectTransform& model = engine::UiBuild::CreateStretched("Model " + id, view);
    for (const PartShape& shape : kShapes) {
        RectTransform& part = engine::UiBuild::CreateElement(std::string(game::WeaponPartName(shape.part)), model,
                                                             kCentre, shape.position, shape.size);
        // The scope and barrel are darkened so that they stand out from the body: a red of 0.45
        // becomes 0.45 * 0.55, about 0.25. Alpha is left at 1.
        const float shade = shape.part == WeaponPart::Scope || shape.part == WeaponPart::Barrel ? 0.55f : 1.0f;
        Box(part, Color{tint.r * shade, tint.g * shade, tint.b * shade, 1.0f}).SetRaycastTarget(false);
    }
    // Every model fills the same view, so each starts hidden; otherwise all the rifles would be
    // drawn over one another.
    model.gameObject().SetActive(false);
    return model.gameObject();
}

// Builds one hidden action button at the bottom of the panel. The action is a pointer to an
// ArsenalHandler method taking no arguments, which lets one function serve every control. It
// returns the button's object, since that is what the arsenal keeps to show or hide.
engine::GameObject* ControlButton(RectTransform& parent, const char* name, Vector2 position, const char* caption,
                                  Color colour, void (game::ArsenalHandler::*action)(), game::ArsenalHandler& arsenal) {
    engine::Button& button = CaptionButton(parent, name, {0.5f, 0.0f}, position, {360.0f, 110.0f}, caption, colour, 36);
    // The handler holds a plain reference, so it must not run after the arsenal is gone; the
    // OwnerRef names the arsenal as the subscription's owner.
    button.onClick.Subscribe(engine::OwnerRef(&arsenal), [&arsenal, action] { (arsenal.*action)(); });
    button.gameObject().SetActive(false);
    return &button.gameObject();
}

// Builds the side views, the close-up frames and the upgrade bursts, and hands them to a
// WeaponCamerasAndObjects component. The weapon list must already be loaded, because one model is
// made per entry; with an empty list the view has frames but no rifle.
void BuildRifleView(RectTransform& panel, game::ArsenalHandler& arsenal) {
    RectTransform& view =
        engine::UiBuild::CreateElement("Rifle View", panel, kCentre, {-330.0f, 170.0f}, {900.0f, 360.0f});
    Box(view, colour::kPanel);
    auto& cameras = view.gameObject().AddComponent<game::WeaponCamerasAndObjects>();
    // The two components refer to each other, so both links are set here, before the objects are
    // filled in.
    cameras.arsenalHandler = arsenal;
    arsenal.weaponCamerasAndObjects = cameras;
    for (std::size_t i = 0; i < arsenal.allWeapons.size(); ++i) {
        // An empty entry gets no model but still uses up its index, so the rifles after it keep
        // the tint of their place in the list.
        if (!arsenal.allWeapons[i]) continue;
        const std::string& id = arsenal.allWeapons[i]->weaponID;
        // The model is stored with the weapon's id, so it can be found without relying on list
        // positions, which skipped entries would shift. Tints repeat after five: the sixth rifle
        // has i = 5, and 5 % 5 = 0 gives it the first tint again.
        cameras.weaponObjects.push_back({id, RifleModel(view, id, kRifleTints[i % kRifleTints.size()])});
    }
    // A plain UI object with a caption, not a real camera. It is left active while the part frames
    // are hidden, so the view opens on the whole rifle.
    RectTransform& main = engine::UiBuild::CreateStretched("Main Camera", view);
    Label(main, "Caption", {0.5f, 0.0f}, {0.0f, 30.0f}, {800.0f, 40.0f}, 28, "SIDE VIEW", colour::kMuted);
    cameras.MainCamera = main.gameObject();
    for (const PartShape& shape : kShapes) {
        const std::string name(game::WeaponPartName(shape.part));
        // Slots follow the enum value and not the order of kShapes, so that table can be reordered
        // freely. The enum values must run from 0 without gaps to stay inside the arrays.
        const auto index = static_cast<std::size_t>(shape.part);
        // Uses the part's own position, with 20 units of margin on each side: the barrel's 300 by
        // 22 gets a frame of 340 by 62. The models fill the view, so frame and part share the same
        // centre.
        RectTransform& camera = engine::UiBuild::CreateElement(name + " Camera", view, kCentre, shape.position,
                                                               {shape.size.x + 40.0f, shape.size.y + 40.0f});
        Box(camera, Color{0.98f, 0.62f, 0.12f, 0.25f}, kRingSprite).SetRaycastTarget(false);
        camera.gameObject().SetActive(false);
        cameras.weaponCameras[index] = camera.gameObject();
        RectTransform& particles =
            engine::UiBuild::CreateElement(name + " Blast Particle", view, kCentre, shape.position, {140.0f, 140.0f});
        Box(particles, Color{1.0f, 0.85f, 0.2f, 0.5f}, kCircleSprite).SetRaycastTarget(false);
        particles.gameObject().SetActive(false);
        cameras.weaponBlastParticle[index] = particles.gameObject();
    }
}

// Builds the statistics card and stores each row in its named slot of weaponStatRows. The rows run
// from -100 to -450 in steps of 70 inside a height of 500, so a seventh row at -520 would fall
// below the card.
void BuildStats(RectTransform& panel, game::ArsenalHandler& arsenal) {
    RectTransform& card = engine::UiBuild::CreateElement("Stats", panel, kCentre, {600.0f, 150.0f}, {620.0f, 500.0f});
    Box(card, colour::kPanel);
    arsenal.totalGunsText = Label(card, "Total Guns", {0.5f, 1.0f}, {0.0f, -36.0f}, {560.0f, 44.0f}, 30, "",
                                  colour::kMuted, engine::TextAnchor::MiddleCenter, true);
    arsenal.weaponStatRows.damageRow = StatRow(card, "DAMAGE", -100.0f);
    arsenal.weaponStatRows.magazineRow = StatRow(card, "MAGAZINE", -170.0f);
    arsenal.weaponStatRows.stabilityRow = StatRow(card, "STABILITY", -240.0f);
    arsenal.weaponStatRows.reloadRow = StatRow(card, "RELOAD", -310.0f);
    arsenal.weaponStatRows.rangeRow = StatRow(card, "RANGE", -380.0f);
    arsenal.weaponStatRows.velocityRow = StatRow(card, "VELOCITY", -450.0f);
}

// Builds the buttons that act on the shown rifle. They all share one position, as does the
// required-level text, so only one of them should be visible at a time. The x of -330 matches the
// rifle view and keeps them in line under it.
void BuildControls(RectTransform& panel, game::ArsenalHandler& arsenal) {
    using A = game::ArsenalHandler;
    arsenal.EquipBtn =
        ControlButton(panel, "Equip Button", {-330.0f, 270.0f}, "EQUIP", colour::kPlay, &A::EquipWeapon, arsenal);
    arsenal.UpgradeBtn = ControlButton(panel, "Upgrade Button", {-330.0f, 270.0f}, "UPGRADE", colour::kAccent,
                                       &A::OpenUpgrades, arsenal);
    // Kept in a local because the price label below is made a child of this button, and so appears
    // and disappears with it.
    engine::GameObject* buy =
        ControlButton(panel, "Buy Button", {-330.0f, 270.0f}, "BUY", colour::kGold, &A::UnlockWeapon, arsenal);
    arsenal.BuyBtn = buy;
    arsenal.goldBuyPriceText =
        Label(*buy->GetComponent<RectTransform>(), "Price", {1.0f, 0.5f}, {-60.0f, 0.0f}, {100.0f, 50.0f}, 30, "0",
              colour::kBackdrop, engine::TextAnchor::MiddleRight, true);
    // Claiming calls the same method as buying; the click itself carries no sign of which button
    // was pressed, so any difference has to come from the arsenal's own state.
    arsenal.GetFreeBtn = ControlButton(panel, "Get Free Button", {-330.0f, 270.0f}, "GET FREE", colour::kPlay,
                                       &A::UnlockWeapon, arsenal);
    arsenal.showInShopBtn = ControlButton(panel, "Show In Shop Button", {-330.0f, 270.0f}, "SHOW IN SHOP",
                                          colour::kPanelLight, &A::ShowInShop, arsenal);
    // Starts empty and hidden. The object and its text are stored separately, one for showing it
    // and one for writing to it.
    engine::Text& required = Label(panel, "Required Level", {0.5f, 0.0f}, {-330.0f, 270.0f}, {700.0f, 60.0f}, 36, "");
    required.gameObject().SetActive(false);
    arsenal.requiredChapterObject = required.gameObject();
    arsenal.requiredChapterText = required;
}

// Builds the rifle tab as an empty row, giving the arsenal the parent and the template name for
// its cards. This tab is left active while the parts tab starts hidden, so the panel opens on the
// rifles.
void BuildWeaponsTab(RectTransform& panel, game::ArsenalHandler& arsenal) {
    RectTransform& tab = engine::UiBuild::CreateStretched("Weapons Tab", panel);
    RectTransform& cards =
        engine::UiBuild::CreateElement("Rifle Cards", tab, {0.5f, 0.0f}, {0.0f, 110.0f}, {1500.0f, 180.0f});
    auto& row = cards.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // With cards of 250 and gaps of 24, five rifles take 1346 of the row's 1500; a sixth would
    // need 1620 and overflow, since this row does not scroll.
    row.SetSpacing(24.0f);
    row.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    arsenal.weaponsTabRoot = tab.gameObject();
    arsenal.weaponBtnsParent = cards;
    arsenal.weaponBtnTemplate = kWeaponCard;
}

// Builds the scroll for the part cards, then the upgrade controls. The controls are children of
// the panel and not of the tab, so hiding the tab does not hide them; each has to be switched on
// and off by itself.
void BuildPartsTab(RectTransform& panel, game::ArsenalHandler& arsenal) {
    RectTransform& tab = engine::UiBuild::CreateStretched("Parts Tab", panel);
    RectTransform& view =
        engine::UiBuild::CreateElement("Parts Scroll", tab, {0.5f, 0.0f}, {0.0f, 125.0f}, {1500.0f, 240.0f});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetVertical(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    RectTransform& viewport = engine::UiBuild::CreateStretched("Viewport", view);
    // The mask takes its shape from a graphic on the same object, so this image has to stay even
    // though SetShowMaskGraphic(false) keeps it from being drawn.
    Box(viewport, Color{1.0f, 1.0f, 1.0f, 1.0f});
    viewport.gameObject().AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    RectTransform& content = engine::UiBuild::CreateElement("Content", viewport);
    // Anchored to the viewport's left edge over its full height. The width therefore comes from
    // the size delta alone, and a height delta of 0 means exactly as tall as the viewport.
    content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content.SetPivot({0.0f, 0.5f});
    // Six cards of 250, five gaps of 24 and 24 of padding at both ends: 1500 + 168 = 1668, which
    // leaves 168 to scroll in a viewport of 1500. Nothing recalculates this, so it must change
    // along with the card width, the spacing, the padding or the number of parts.
    content.SetSizeDelta({6.0f * 250.0f + 7.0f * 24.0f, 0.0f});
    content.SetAnchoredPosition({0.0f, 0.0f});
    auto& row = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(24.0f);
    row.SetPadding({24, 24, 10, 10});
    row.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    arsenal.partsScrollRect = scroll;
    arsenal.partsScrollRectValues = {0.0f, 0.0f, 0.33f, 0.67f, 1.0f, 1.0f};
    arsenal.partCardsParent = content;
    arsenal.partCardTemplate = kPartCard;
    // Every part gets the same ring sprite, and the offset repeats the icon position used in the
    // part card template.
    for (const PartShape& shape : kShapes) arsenal.partIcons.push_back({shape.part, kRingSprite, {0.0f, 10.0f}});

    engine::Button& upgrade = CaptionButton(panel, "Part Upgrade Button", {0.5f, 0.0f}, {-330.0f, 440.0f},
                                            {420.0f, 110.0f}, "UPGRADE", colour::kAccent, 36);
    upgrade.onClick.Subscribe(engine::OwnerRef(&arsenal), [&arsenal] { arsenal.UpgradeSelectedPart(); });
    arsenal.partUpgradeButton = upgrade;
    arsenal.partUpgradePriceText =
        Label(*upgrade.GetComponent<RectTransform>(), "Price", {1.0f, 0.5f}, {-70.0f, 0.0f}, {120.0f, 50.0f}, 32, "",
              colour::kBackdrop, engine::TextAnchor::MiddleRight, true);
    upgrade.gameObject().SetActive(false);
    // Shares its place with the part upgrade button, so the two are meant to take turns. Both
    // start hidden.
    engine::Text& full = Label(panel, "Fully Upgraded", {0.5f, 0.0f}, {-330.0f, 440.0f}, {420.0f, 60.0f}, 40,
                               "FULLY UPGRADED", colour::kCash, engine::TextAnchor::MiddleCenter, true);
    full.gameObject().SetActive(false);
    arsenal.fullyUpgradeBtn = full.gameObject();
    engine::Button& back = CaptionButton(panel, "Back From Upgrades Button", {0.5f, 0.0f}, {330.0f, 440.0f},
                                         {300.0f, 110.0f}, "BACK", colour::kPanelLight, 36);
    back.onClick.Subscribe(engine::OwnerRef(&arsenal), [&arsenal] { arsenal.BackFromUpgrades(); });
    back.gameObject().SetActive(false);
    arsenal.BackFromUpgradeBtn = back.gameObject();
    tab.gameObject().SetActive(false);
    arsenal.partsTabRoot = tab.gameObject();
}

}  // namespace

// Builds the whole panel and leaves its handler in build.arsenal for the rest of the menu. The
// templates are registered before their names are handed out, and the handler is added before the
// builders that fill in its fields.
void BuildArsenalPanel(MenuBuild& build) {
    RegisterCardTemplates();
    RectTransform& panel = MenuPanel(build, game::UIPanelID::WeaponPanel, game::UIPanelType::Main, false);
    auto& arsenal = panel.gameObject().AddComponent<game::ArsenalHandler>();
    // Has to come before BuildRifleView, which makes its models from this list and does not look
    // at it again.
    arsenal.allWeapons = game::LoadWeaponList(game::kArsenalDataFile);
    arsenal.allMissionData = build.missionData;
    build.arsenal = &arsenal;
    BuildWeaponsTab(panel, arsenal);
    BuildRifleView(panel, arsenal);
    BuildStats(panel, arsenal);
    BuildControls(panel, arsenal);
    BuildPartsTab(panel, arsenal);
}

}  // namespace content::menu
