/*
 * Turns the saved mission and level numbers into what the home map shows and what Play starts.
 * Level buttons are matched against the saved numbers as they are, while level data comes through
 * the info box's looped lookup. Start collects and paints, OnEnable scrolls and sets up the play
 * button, and Update keeps the tutorial hand up. The choice between main and defend level is
 * stored in DataSaver, where PressPlay reads it back before it checks requirements and loads a
 * scene.
 */
#include "game/menu/MissionManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/level/MissionData.h"
#include "game/menu/ArsenalHandler.h"
#include "game/menu/LevelBtn.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MenuProgress.h"
#include "game/menu/MissionInfoUI.h"
#include "game/menu/MissionUI.h"
#include "game/menu/UIManager.h"
#include "game/state/DataSaver.h"

namespace game {

namespace {
constexpr std::string_view kDefendScene = "Sniper Level Defend";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

// Lists filled beforehand are kept; empty ones are collected from the children, inactive ones
// included. SetAsActive on the current button has to run after every button's Refresh, so painting
// comes before selecting.
void MissionManager::Start() {
    if (allLevelButtons.empty())
        for (LevelBtn* button : gameObject().GetComponentsInChildren<LevelBtn>(true)) allLevelButtons.push_back(button);
    if (allMissions.empty())
        for (MissionUI* mission : gameObject().GetComponentsInChildren<MissionUI>(true)) allMissions.push_back(mission);
    RefreshAll();
    UpdateSpecialDefendLevelPosition();
    SelectMainMissionLevel();
    UpdateMissionInfoUI();
    // The flag is cleared before the dialog opens, so the next Start does not announce the same
    // chapter again.
    if (DataSaver::MissionCompletedFromGameplay() == 1) {
        DataSaver::SetMissionCompletedFromGameplay(0);
        if (ArsenalHandler* arsenal = arsenalHandler.Get()) arsenal->OnChapterProgressed(DataSaver::CurrentMission());
        if (UIManager* manager = UIManager::Instance.Get())
            manager->OpenPanelFromAnywhere(UIPanelID::ChapterCompleteDialogueBox);
    }
}

void MissionManager::OnEnable() {
    ScrollToCurrentLevelSmooth();
    _handForPlay = MenuProgress::ShowsPlayTutorial();
    SetShown(PlayButton, !_handForPlay);
    // The hand stands in for the play button; the navigator closes overlays on every main-panel change, so it
    // is shown again each time home is.
    if (_handForPlay)
        if (UIManager* manager = UIManager::Instance.Get())
            manager->ShowOverlay(UIPanelID::PlayBtnAnimationAfterLevel1);
    const LevelData* entry = CurrentLevelEntry(true);
    if (entry == nullptr || !entry->hasUpgradeRequirement) return;
    // With a required part level of 3, a saved level of 2 shows the alert and a saved level of 3
    // hides it.
    SetShown(PlayButtonAlertIndicator,
             DataSaver::GetWeaponPartLevel(entry->requiredWeaponID, entry->requiredPart, 0) < entry->requiredPartLevel);
}

void MissionManager::Update() {
    if (!_handForPlay) return;
    UIManager* manager = UIManager::Instance.Get();
    if (manager == nullptr || manager->CurrentMainPanel() != UIPanelID::MainMenu) return;
    if (manager->IsPanelOpen(UIPanelID::PlayBtnAnimationAfterLevel1) || manager->IsPanelOpen(UIPanelID::LoadingPanel))
        return;
    // Only while home shows no dialog of its own above it.
    if (!manager->overlayHistory().empty()) return;
    manager->ShowOverlay(UIPanelID::PlayBtnAnimationAfterLevel1);
}

// The mission lookup only checks that data exists; the playable number it fills in is not used. A
// mission found also proves that `info` is set, so it is used below without another test. Callers
// must handle nullptr.
const LevelData* MissionManager::CurrentLevelEntry(bool log) const {
    const MissionInfoUI* info = missionInfoUI.Get();
    int playable = 1;
    const MissionDataSO* mission =
        info ? info->GetLoopedMissionData(DataSaver::CurrentMission(), DataSaver::CurrentMissionLevel(), playable)
             : nullptr;
    if (mission == nullptr) {
        if (log) engine::Log::Info("Mission Data Missing");
        return nullptr;
    }
    const LevelData* entry = info->GetLoopedLevelData(DataSaver::CurrentMission(), DataSaver::CurrentMissionLevel());
    if (entry == nullptr && log) engine::Log::Info("Current Level Data Missing");
    return entry;
}

void MissionManager::RefreshAll() {
    for (const auto& button : allLevelButtons)
        if (LevelBtn* b = button.Get()) b->Refresh();
    const MissionInfoUI* info = missionInfoUI.Get();
    for (std::size_t k = 0; k < allMissions.size(); ++k) {
        MissionUI* mission = allMissions[k].Get();
        if (mission == nullptr) continue;
        mission->Refresh();
        // Missions are numbered from 1, so slot 0 takes the name of mission 1 and slot 4 that of
        // mission 5. The slot decides, not the section's own missionNumber, so allMissions must be
        // in mission order; an empty slot still uses up its number.
        const MissionDataSO* data = info ? info->GetMissionData(static_cast<int>(k) + 1) : nullptr;
        if (data != nullptr)
            if (engine::Text* label = mission->MissionNameTextOnLock.Get()) label->SetText(data->missionName);
    }
}

// Compares without looping, so progress that has no button of its own gives nullptr. Callers then
// leave the marker, the tracked button and the scroll position as they were.
LevelBtn* MissionManager::GetCurrentLevelBtnFromProgress() const {
    const int mission = DataSaver::CurrentMission();
    const int level = DataSaver::CurrentMissionLevel();
    for (const auto& button : allLevelButtons)
        if (LevelBtn* b = button.Get(); b && b->missionNumber == mission && b->levelNumber == level) return b;
    return nullptr;
}

void MissionManager::UpdateSpecialDefendLevelPosition() {
    engine::RectTransform* marker = specialDefendLevel.Get();
    LevelBtn* button = GetCurrentLevelBtnFromProgress();
    if (marker == nullptr || button == nullptr) return;
    const engine::RectTransform* rect = button->GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Only y follows the button. It is copied as an anchored position, so the two line up when
    // they share parent and anchors.
    marker->SetAnchoredPosition({button->defendLevelXBase, rect->anchoredPosition().y});
}

void MissionManager::UpdateMissionInfoUI() {
    if (MissionInfoUI* info = missionInfoUI.Get())
        info->RefreshUI(DataSaver::CurrentMission(), DataSaver::CurrentMissionLevel());
}

void MissionManager::SelectMainMissionLevel() {
    _isDefendSelected = false;
    DataSaver::SetPlayDefendMissionLevel(false);
    LevelBtn* button = GetCurrentLevelBtnFromProgress();
    if (button != nullptr) {
        _currentMainLevelBtn = button;
        button->SetAsActive();
    }
    if (SpecialDefendLevelUI* marker = specialDefendUI.Get()) marker->SetSelected(false);
    UpdateMissionInfoUI();
    engine::Log::Info("Main Mission Level Selected");
}

// The main level's button stays the tracked one and only goes to standby. PressPlay has to come
// after this call to start the defend scene, because it goes by the flag saved here.
void MissionManager::SelectDefendLevel() {
    _isDefendSelected = true;
    DataSaver::SetPlayDefendMissionLevel(true);
    LevelBtn* button = GetCurrentLevelBtnFromProgress();
    if (button != nullptr) {
        _currentMainLevelBtn = button;
        button->SetAsStandby();
    }
    if (SpecialDefendLevelUI* marker = specialDefendUI.Get()) marker->SetSelected(true);
    engine::Log::Info("Special Defend Level Selected");
}

// The time scale goes back to 1 before the load starts, because a scale of 0 left over would hold
// the bar still.
void MissionManager::OpenLoadingAndLoad(const std::string& scene) {
    if (UIManager* manager = UIManager::Instance.Get()) manager->OpenPanelFromAnywhere(UIPanelID::LoadingPanel);
    // The bar fills on game time.
    engine::Time::SetTimeScale(1.0f);
    if (LoadingScreen* loading = LoadingScreen::Instance.Get()) loading->LoadScene(scene);
}

// The checks run in a fixed order: defend choice, level data, rifle, part level. A failed check
// returns before anything is loaded, and the defend path skips the requirements altogether.
void MissionManager::PressPlay() {
    const std::string weaponID = DataSaver::GetSelectedWeapon("kar98");
    if (DataSaver::PlayDefendMissionLevel()) {
        OpenLoadingAndLoad(std::string(kDefendScene));
        engine::Log::Info("Playing Defend Level");
        return;
    }
    const LevelData* entry = CurrentLevelEntry(true);
    if (entry == nullptr) return;
    ArsenalHandler* arsenal = arsenalHandler.Get();
    UIManager* manager = UIManager::Instance.Get();
    bool alreadyUpgraded = false;
    if (arsenal && arsenal->ShouldWeaponIgnoreLevelWeaponPartRequirements(weaponID)) {
        engine::Log::Info("Premium Gun Unlocked");
    } else {
        // An entry that names no rifle accepts any.
        if (!entry->requiredWeaponID.empty()) {
            if (entry->requiredWeaponID != weaponID) {
                engine::Log::Info("It is not the  Required Weapon");
                if (manager) manager->OpenPanelFromAnywhere(UIPanelID::UpgradeRequiredPanel);
                return;
            }
            engine::Log::Info("It is Required Weapon");
        }
        if (!entry->hasUpgradeRequirement) {
            engine::Log::Info("No Requirement");
        } else {
            engine::Log::Info("Requirement Needed");
            // An entry without a named rifle tests the part on the selected one. With a name the
            // two are equal here, since a mismatch has already returned.
            const std::string& rifle = entry->requiredWeaponID.empty() ? weaponID : entry->requiredWeaponID;
            if (DataSaver::GetWeaponPartLevel(rifle, entry->requiredPart, 0) < entry->requiredPartLevel) {
                if (arsenal) arsenal->specificWeaponpart = entry->requiredPart;
                if (manager) manager->OpenPanelFromAnywhere(UIPanelID::UpgradeRequiredPanel);
                engine::Log::Info("Required Part is not Upgraded To Required Part Level");
                return;
            }
            alreadyUpgraded = true;
        }
    }
    OpenLoadingAndLoad(entry->SceneName.empty() ? std::string(DataSaver::Scenes::menuSceneName) : entry->SceneName);
    if (alreadyUpgraded) engine::Log::Info("Required Part Already Upgraded To Required Part Level");
}

// The result is a normalized position, 1 at the top and 0 at the bottom. With content 3000,
// viewport 1000 and offset 250, a button at y = -1250 gives (1250 - 250) / 2000 = 0.5, so the
// target is 0.5. At y = -100 the fraction is negative and the target is 1; at y = -2900 it is
// 1.325, cut to 1, and the target is 0. Content that fits returns early, which also keeps the
// divisor above zero.
float MissionManager::ScrollTarget(float y, float contentHeight, float viewportHeight, float offset, bool& scrolls) {
    const float scrollable = contentHeight - viewportHeight;
    scrolls = scrollable > 0.0f;
    if (!scrolls) return 1.0f;
    const float n = (-y - offset) / scrollable;
    return n < 0.0f ? 1.0f : 1.0f - std::min(n, 1.0f);
}

void MissionManager::ScrollToCurrentLevelSmooth() {
    LevelBtn* button = GetCurrentLevelBtnFromProgress();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (button == nullptr || scroll == nullptr) return;
    engine::RectTransform* content = scroll->content();
    const engine::RectTransform* buttonRect = button->GetComponent<engine::RectTransform>();
    if (content == nullptr || buttonRect == nullptr) return;
    // Layout must be up to date before the rects are read, or the target would be worked out from
    // old sizes.
    engine::Canvas::ForceUpdateCanvases();
    const engine::RectTransform* view =
        scroll->viewport() ? scroll->viewport() : scroll->GetComponent<engine::RectTransform>();
    if (view == nullptr) return;
    const float y = buttonRect->TransformPointTo({0.0f, 0.0f}, *content).y - content->rect().yMax();
    bool scrolls = false;
    const float target = ScrollTarget(y, content->rect().height, view->rect().height, upwardOffset, scrolls);
    if (!scrolls) return;
    // A scroll still running would write the position in the same frames as the new one.
    StopRoutine(_scroll);
    // With the panel hidden there is nothing to animate: the list is simply there.
    if (!gameObject().activeInHierarchy() || duration <= 0.0f) {
        scroll->SetVerticalNormalizedPosition(target);
        return;
    }
    _scroll = StartRoutine(SmoothScroll(scroll->verticalNormalizedPosition(), target));
}

// Time is added before the first write, so movement starts at once: from 1 to 0.5 over 0.5 s, a
// first frame of 0.1 s gives 1 - 0.5 * 0.2 = 0.9. The clamp keeps a long last frame from
// overshooting.
engine::Routine MissionManager::SmoothScroll(float from, float to) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        if (engine::ScrollRect* scroll = scrollRect.Get())
            scroll->SetVerticalNormalizedPosition(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(to);
}

}  // namespace game
