// The home panel: the mission map (seven sections of ten level buttons in a vertical scroll), the defend
// marker, the info box and the play button, driven by MissionManager. Buttons are direct children of the
// scroll content, numbered in list order (button i is mission i / 10 + 1, level i mod 10 + 1), so the
// defend marker shares their coordinates.

#include <string>

#include "content/menu/MenuBuild.h"
#include "content/menu/MenuStyle.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/level/MissionData.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/LevelBtn.h"
#include "game/menu/MissionInfoUI.h"
#include "game/menu/MissionManager.h"
#include "game/menu/MissionUI.h"
#include "game/menu/UIButtons.h"

namespace content::menu {

namespace {

// The height of the info box under the map on a phone held upright, canvas px.
constexpr float kPortraitInfoHeight = 760.0f;

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Sets the loop in BuildHomePanel, the scroll height (7 * 560 = 3920) and the size of
// kMissionTint. Raising it needs another tint row too, because an array with fewer initialisers
// than elements still compiles.
constexpr int kMissions = 7;
// The last level of a mission is its boss level, as LevelButton compares against this.
// ButtonPosition knows two rows of five: an eleventh level would get index 10, column 4 and the
// lower row, right on top of level 6.
constexpr int kLevels = 10;
// Pitch of the sections, shared by ButtonPosition and Section, so buttons, background and lock
// panel move together. The second row is centred 420 down, which leaves 70 px between its buttons'
// lower edge and the next section's slot.
constexpr float kSectionHeight = 560.0f;
constexpr float kButtonSize = 140.0f;
constexpr float kColumnSpacing = 220.0f;
// Half of kColumnSpacing, so the marker is centred between two columns: with radii of 70 for a
// button and 36 for the marker, 4 px stay free on either side. Changing any of these sizes makes
// them touch or drift apart.
constexpr float kDefendOffset = 110.0f;  // the marker sits this far right of the current button

// One tint per mission: the maps' palettes, from snow to desert, beach and night.
constexpr Color kMissionTint[kMissions] = {
    {0.32f, 0.52f, 0.70f, 1.0f}, {0.72f, 0.52f, 0.28f, 1.0f}, {0.20f, 0.58f, 0.62f, 1.0f}, {0.46f, 0.56f, 0.30f, 1.0f},
    {0.62f, 0.34f, 0.30f, 1.0f}, {0.44f, 0.36f, 0.64f, 1.0f}, {0.30f, 0.34f, 0.42f, 1.0f},
};

// Position of level l (1..10) of a section: two rows of five, the second row back from right to left, so the
// numbers run along a path.
Vector2 ButtonPosition(int mission, int level) {
    // Both arguments count from 1; the result is relative to the top centre of the content, with y
    // going negative downwards.
    const int index = level - 1;
    const int row = index / 5;
    // The second row is mirrored so that consecutive levels stay neighbours: level 5 has index 4
    // and column 4, level 6 has index 5 and column 4 - 0 = 4, directly below it, and level 10 ends
    // at column 0.
    const int column = row == 0 ? index % 5 : 4 - index % 5;
    // Column 2 is the middle one, so x runs from -440 to 440.
    const float x = (static_cast<float>(column) - 2.0f) * kColumnSpacing;
    // Level 1 of mission 2 comes out at -560 - 210 = -770.
    const float y = -static_cast<float>(mission - 1) * kSectionHeight - (row == 0 ? 210.0f : 420.0f);
    return {x, y};
}

// Builds one look of a level button as a layer covering it. The layer starts hidden, so
// LevelButton can stack six of them on one spot; a null glyph gives a layer without a word, as for
// standby and the arrow.
engine::GameObject& StateChild(RectTransform& button, const char* name, Color colour, const char* sprite,
                               const char* glyph = nullptr) {
    RectTransform& state = engine::UiBuild::CreateStretched(name, button);
    // The layer lies over the button's own circle and must let touches through to it.
    Box(state, colour, sprite).SetRaycastTarget(false);
    if (glyph != nullptr)
        Label(state, "Glyph", {0.5f, 0.5f}, {0.0f, -44.0f}, {kButtonSize, 40.0f}, 28, glyph, colour::kText,
              engine::TextAnchor::MiddleCenter, true);
    state.gameObject().SetActive(false);
    return state.gameObject();
}

// Builds one level button with its state layers, number and click handler, and returns the
// LevelBtn that BuildHomePanel puts into the manager's list. The mission and level must start at
// 1, since they feed ButtonPosition and the component's own numbers.
game::LevelBtn& LevelButton(RectTransform& content, game::MissionManager& missions, int mission, int level) {
    const Vector2 position = ButtonPosition(mission, level);
    RectTransform& rect =
        engine::UiBuild::CreateElement("Level " + std::to_string(mission) + "-" + std::to_string(level), content,
                                       {0.5f, 1.0f}, position, {kButtonSize, kButtonSize});
    // This circle keeps its raycast target, as the layers above it give theirs up; it is the touch
    // area of the button.
    Box(rect, colour::kPanelLight, kCircleSprite);
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    auto& level_ = rect.gameObject().AddComponent<game::LevelBtn>();
    // Level 10 reads "BOSS" in place of its number, in a smaller size so that the word fits the
    // circle's width.
    const bool boss = level == kLevels;
    // The five states first, in the order the map expects: locked, boss-locked, complete, active, standby.
    level_.LockedState = StateChild(rect, "Locked", colour::kLocked, kCircleSprite, "LOCKED");
    // Each level gets this layer, boss or not; isBossLevel below tells the component which kind it
    // is.
    level_.BossLockedState = StateChild(rect, "Boss Locked", Color{0.45f, 0.14f, 0.14f, 1.0f}, kCircleSprite, "LOCKED");
    level_.completeState = StateChild(rect, "Complete", colour::kPlay, kCircleSprite, "DONE");
    level_.ActiveState = StateChild(rect, "Active", colour::kAccent, kCircleSprite, "PLAY");
    level_.StandbyState = StateChild(rect, "Standby", Color{0.55f, 0.42f, 0.20f, 1.0f}, kCircleSprite);
    level_.completeStateArrow = StateChild(rect, "Arrow", Color{1.0f, 1.0f, 1.0f, 0.9f}, kRingSprite);
    // Created after the state layers so that it is drawn over whichever of them is showing; the
    // small glyph words sit lower, at -44, clear of the number.
    Label(rect, "Number", {0.5f, 0.5f}, {0.0f, 8.0f}, {kButtonSize, 70.0f}, boss ? 38 : 50,
          boss ? "BOSS" : std::to_string(level), colour::kText, engine::TextAnchor::MiddleCenter, true);
    level_.missionNumber = mission;
    level_.levelNumber = level;
    level_.isBossLevel = boss;
    level_.button = button;
    // The x for the defend marker when this level is current: level 1 gives -440 + 110 = -330,
    // level 5 gives 550, whose marker ends at 586, still inside the map's half width of 600.
    level_.defendLevelXBase = position.x + kDefendOffset;
    // A click on the frontier makes it current; the main level is then the one selected.
    button.onClick.Subscribe(engine::OwnerRef(&missions), [&missions] { missions.SelectMainMissionLevel(); });
    return level_;
}

// Builds a mission's background and title under `content` and its lock panel under `locks`, then
// ties both together in one MissionUI. The two parents are separate so that the level buttons can
// lie between them in drawing order.
game::MissionUI& Section(RectTransform& content, RectTransform& locks, int mission, const game::MissionDataSO* data) {
    // Top of this mission's slot: 0 for mission 1, -1120 for mission 3.
    const float top = -static_cast<float>(mission - 1) * kSectionHeight;
    RectTransform& section = engine::UiBuild::CreateElement("Mission " + std::to_string(mission), content);
    // Anchored across the full width at the top edge, so the width in the size delta is an inset:
    // -40 leaves 20 px at each side.
    section.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    section.SetPivot({0.5f, 1.0f});
    // The box is 30 px shorter than its slot and starts 15 px into it, which makes the 30 px gap
    // between neighbouring sections.
    section.SetSizeDelta({-40.0f, kSectionHeight - 30.0f});
    section.SetAnchoredPosition({0.0f, top - 15.0f});
    const Color tint = kMissionTint[mission - 1];
    Box(section, Color{tint.r * 0.35f, tint.g * 0.35f, tint.b * 0.35f, 0.95f}).SetRaycastTarget(false);
    RectTransform& band =
        engine::UiBuild::CreateElement("Band", section, {0.5f, 1.0f}, {0.0f, -50.0f}, {1100.0f, 80.0f});
    Box(band, tint).SetRaycastTarget(false);
    // Without data the mission keeps an empty name, and the title below drops its separator too,
    // leaving just "MISSION 3" for example.
    const std::string name = data ? data->missionName : "";
    // The escapes are the UTF-8 bytes of a middle dot. The space after them also ends the hex
    // escape; a hex digit there would be read as part of it.
    Label(band, "Title", {0.5f, 0.5f}, {0.0f, 0.0f}, {1060.0f, 70.0f}, 40,
          "MISSION " + std::to_string(mission) + (name.empty() ? "" : "  \xC2\xB7  " + name), colour::kText,
          engine::TextAnchor::MiddleCenter, true);

    // The lock panel lies over the section's buttons (a later sibling in the content).
    RectTransform& lock = engine::UiBuild::CreateElement("Mission " + std::to_string(mission) + " Lock", locks);
    lock.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    lock.SetPivot({0.5f, 1.0f});
    // Starts 115 px into the slot and is 430 high, so it ends at 545 like the section's box, while
    // the title band above stays readable on a locked mission.
    lock.SetSizeDelta({-40.0f, kSectionHeight - 130.0f});
    lock.SetAnchoredPosition({0.0f, top - 115.0f});
    // Unlike the section's background this box keeps its raycast target, so it takes the touches
    // meant for the level buttons beneath it.
    Box(lock, Color{0.02f, 0.03f, 0.05f, 0.82f});
    engine::Text& lockName =
        Label(lock, "Mission Name", {0.5f, 0.5f}, {0.0f, -60.0f}, {1000.0f, 60.0f}, 34, name, colour::kMuted);
    Label(lock, "Locked", {0.5f, 0.5f}, {0.0f, 10.0f}, {1000.0f, 70.0f}, 44,
          "FINISH MISSION " + std::to_string(mission - 1) + " TO UNLOCK", colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    RectTransform& icon =
        engine::UiBuild::CreateElement("Lock Icon", lock, {0.5f, 1.0f}, {0.0f, -70.0f}, {90.0f, 90.0f});
    Box(icon, colour::kGold, kCircleSprite).SetRaycastTarget(false);
    Label(icon, "Glyph", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 30, "LOCK", colour::kBackdrop,
          engine::TextAnchor::MiddleCenter, true);

    // The component sits on the section, not on the lock panel, so hiding the panel does not
    // deactivate it.
    auto& ui = section.gameObject().AddComponent<game::MissionUI>();
    ui.missionNumber = mission;
    ui.lockPanel = lock.gameObject();
    ui.MissionNameTextOnLock = lockName;
    ui.movingLockImage = icon;
    return ui;
}

// Builds the box that names the current mission, level and reward and holds the play button. It
// fills in the manager's info, play button and alert fields, so the manager has to exist before
// this runs.
void BuildInfoBox(RectTransform& home, game::MissionManager& missions, MenuBuild& build) {
    // Beside the map in landscape, below it on a phone held upright.
    RectTransform& box = engine::UiBuild::CreateElement("Info Box", home);
    auto& placement = box.gameObject().AddComponent<engine::OrientationLayout>();
    // Pinned to the right edge, 600 wide, with 30 px free above and below. With the map taking 40
    // to 1240 from the left, the two stay apart once the panel is wider than 1880.
    placement.landscape = {.anchorMin = {1.0f, 0.0f},
                           .anchorMax = {1.0f, 1.0f},
                           .pivot = {1.0f, 0.5f},
                           .anchoredPosition = {-40.0f, 0.0f},
                           .sizeDelta = {600.0f, -60.0f}};
    // Covers 30 to 790 above the bottom edge; the map's portrait height is derived from the same
    // constant.
    placement.portrait = {.anchorMin = {0.5f, 0.0f},
                          .anchorMax = {0.5f, 0.0f},
                          .pivot = {0.5f, 0.0f},
                          .anchoredPosition = {0.0f, 30.0f},
                          .sizeDelta = {1200.0f, kPortraitInfoHeight}};
    placement.Apply();
    Box(box, colour::kPanel);
    Label(box, "Heading", {0.5f, 1.0f}, {0.0f, -60.0f}, {540.0f, 50.0f}, 30, "CURRENT MISSION", colour::kMuted);
    auto& info = box.gameObject().AddComponent<game::MissionInfoUI>();
    info.allMissionData = build.missionData;
    // Left empty here, as is the level number; MissionInfoUI holds both labels and the mission
    // data they are filled from.
    info.missionNameText = Label(box, "Mission Name", {0.5f, 1.0f}, {0.0f, -130.0f}, {560.0f, 80.0f}, 54, "",
                                 colour::kText, engine::TextAnchor::MiddleCenter, true);
    info.levelNumberText = Label(box, "Level Number", {0.5f, 1.0f}, {0.0f, -210.0f}, {560.0f, 70.0f}, 44, "",
                                 colour::kAccent, engine::TextAnchor::MiddleCenter, true);
    RectTransform& reward =
        engine::UiBuild::CreateElement("Reward", box, {0.5f, 1.0f}, {0.0f, -310.0f}, {420.0f, 90.0f});
    Box(reward, colour::kPanelLight);
    Label(reward, "Caption", {0.0f, 0.5f}, {110.0f, 0.0f}, {200.0f, 60.0f}, 30, "REWARD", colour::kMuted);
    info.rewardText = Label(reward, "Amount", {1.0f, 0.5f}, {-110.0f, 0.0f}, {200.0f, 70.0f}, 44, "0", colour::kCash,
                            engine::TextAnchor::MiddleRight, true);
    missions.missionInfoUI = info;
    // The arsenal shares this info box if it has been built by now; if build.arsenal is still
    // null, the link is not made later in this file.
    if (build.arsenal != nullptr) build.arsenal->missionInfoUI = info;

    engine::Button& play =
        CaptionButton(box, "Play Button", {0.5f, 0.0f}, {0.0f, 130.0f}, {480.0f, 150.0f}, "PLAY", colour::kPlay, 72);
    // The lambda holds a plain reference to the manager, which is also named as the subscription's
    // owner; the handler must not run once the manager is gone.
    play.onClick.Subscribe(engine::OwnerRef(&missions), [&missions] { missions.PressPlay(); });
    missions.PlayButton = play.gameObject();
    RectTransform& alert = engine::UiBuild::CreateElement("Alert", *play.GetComponent<RectTransform>(), {1.0f, 1.0f},
                                                          {-20.0f, -20.0f}, {64.0f, 64.0f});
    Box(alert, colour::kDanger, kCircleSprite).SetRaycastTarget(false);
    Label(alert, "Glyph", {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 64.0f}, 44, "!", colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    // Hidden until something raises the alert through the manager's field below.
    alert.gameObject().SetActive(false);
    missions.PlayButtonAlertIndicator = alert.gameObject();
    Label(box, "Hint", {0.5f, 0.0f}, {0.0f, 250.0f}, {540.0f, 50.0f}, 28, "Tap D for the defend mission",
          colour::kMuted);
}

}  // namespace

// Builds the home panel from the manager down: scroll, sections, level buttons, lock panels,
// defend marker and info box. It reads build.arsenal and build.missionData, so both must be filled
// before the call, and leaves the manager in build.missions.
void BuildHomePanel(MenuBuild& build) {
    RectTransform& home = MenuPanel(build, game::UIPanelID::MainMenu, game::UIPanelType::Main, false);
    auto& missions = home.gameObject().AddComponent<game::MissionManager>();
    missions.arsenalHandler = build.arsenal;
    build.missions = &missions;

    RectTransform& view = engine::UiBuild::CreateElement("Mission Map", home);
    auto& placement = view.gameObject().AddComponent<engine::OrientationLayout>();
    placement.landscape = {.anchorMin = {0.0f, 0.0f},
                           .anchorMax = {0.0f, 1.0f},
                           .pivot = {0.0f, 0.5f},
                           .anchoredPosition = {40.0f, 0.0f},
                           .sizeDelta = {1200.0f, -60.0f}};
    // Hangs 30 px below the top and is 850 px shorter than the panel, so it ends 820 above the
    // bottom: 30 px over the info box, which reaches 790.
    placement.portrait = {.anchorMin = {0.5f, 0.0f},
                          .anchorMax = {0.5f, 1.0f},
                          .pivot = {0.5f, 1.0f},
                          .anchoredPosition = {0.0f, -30.0f},
                          .sizeDelta = {1200.0f, -(kPortraitInfoHeight + 90.0f)}};
    placement.Apply();
    Box(view, Color{0.0f, 0.0f, 0.0f, 0.35f});
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Clamped);
    RectTransform& viewport = engine::UiBuild::CreateStretched("Viewport", view);
    // The mask takes its shape from this graphic, so the box must exist even though the next line
    // keeps its white from being drawn.
    Box(viewport, Color{1.0f, 1.0f, 1.0f, 1.0f});
    viewport.gameObject().AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    RectTransform& content = engine::UiBuild::CreateElement("Content", viewport);
    content.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    // Tall enough for the seven slots; level positions and sections are measured from its top
    // edge.
    content.SetSizeDelta({0.0f, kSectionHeight * kMissions});
    content.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    missions.scrollRect = scroll;

    // Three stretched layers, whose order is the drawing order: backgrounds, then buttons, then
    // locks. As each has the content's own rectangle, positions in one of them mean the same in
    // the others.
    RectTransform& sections = engine::UiBuild::CreateStretched("Sections", content);
    RectTransform& buttons = engine::UiBuild::CreateStretched("Levels", content);
    RectTransform& locks = engine::UiBuild::CreateStretched("Locks", content);
    for (int mission = 1; mission <= kMissions; ++mission) {
        // Missions count from 1 and the data from 0. With five entries, missions 6 and 7 get a
        // null and are built without a name; entries past the seventh are not read.
        const game::MissionDataSO* data = static_cast<std::size_t>(mission) <= build.missionData.size()
                                              ? build.missionData[mission - 1].get()
                                              : nullptr;
        game::MissionUI& section = Section(sections, locks, mission, data);
        section.scrollRect = scroll;
        missions.allMissions.push_back(section);
        // Appending level by level inside the mission loop is what keeps the list order: mission
        // 3, level 4 lands at index 2 * 10 + 3 = 23.
        for (int level = 1; level <= kLevels; ++level)
            missions.allLevelButtons.push_back(LevelButton(buttons, missions, mission, level));
    }

    // The defend marker rides beside the current level; a tap offers the defend mission.
    RectTransform& marker =
        engine::UiBuild::CreateElement("Defend Level", buttons, {0.5f, 1.0f}, {0.0f, 0.0f}, {72.0f, 72.0f});
    // Fully transparent but still the marker's touch area; the two visible circles on top pass
    // touches through.
    Box(marker, Color{0.0f, 0.0f, 0.0f, 0.0f}, kCircleSprite);
    marker.gameObject().AddComponent<engine::Button>();
    marker.gameObject().AddComponent<game::UIButtonOpenPanel>().targetPanel = game::UIPanelID::DefendMissionDialogueBox;
    auto& defend = marker.gameObject().AddComponent<game::SpecialDefendLevelUI>();
    // Both looks fill the marker, the selected one later and so in front, and it starts hidden.
    RectTransform& normal = engine::UiBuild::CreateStretched("Normal", marker);
    Box(normal, colour::kDanger, kCircleSprite).SetRaycastTarget(false);
    RectTransform& selected = engine::UiBuild::CreateStretched("Selected", marker);
    Box(selected, colour::kGold, kCircleSprite).SetRaycastTarget(false);
    selected.gameObject().SetActive(false);
    Label(marker, "Glyph", {0.5f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f}, 36, "D", colour::kText,
          engine::TextAnchor::MiddleCenter, true);
    defend.NormalState = normal.gameObject();
    defend.SelectedState = selected.gameObject();
    missions.specialDefendLevel = marker;
    missions.specialDefendUI = defend;

    // Comes last in the build, with the manager's lists and scroll already filled.
    BuildInfoBox(home, missions, build);
}

}  // namespace content::menu
