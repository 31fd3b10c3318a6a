#pragma once
// MissionManager: the home panel's mission map. It paints every level button and mission section from the
// saved progress, scrolls the list to the current level, places the defend marker beside it, fills the info
// box, shows the chapter-complete dialog once after a finished chapter, lets the player choose between the
// current main level and the defend level, and on Play checks the rifle and part requirements of the level
// before loading its map scene through the loading screen. Levels beyond the authored data loop through the
// shared looped lookup. Every reference is a scene object (not owned); missing ones are skipped.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class ArsenalHandler;
class LevelBtn;
class MissionInfoUI;
class MissionUI;
class SpecialDefendLevelUI;
struct LevelData;

class MissionManager final : public engine::Behaviour {
public:
    MissionManager() : Behaviour(engine::FrameHooks::Update) {}

    std::vector<engine::Ref<LevelBtn>> allLevelButtons;
    std::vector<engine::Ref<MissionUI>> allMissions;
    engine::Ref<engine::RectTransform> specialDefendLevel;
    engine::Ref<SpecialDefendLevelUI> specialDefendUI;
    engine::Ref<MissionInfoUI> missionInfoUI;
    engine::Ref<ArsenalHandler> arsenalHandler;
    engine::Ref<engine::GameObject> PlayButton;
    engine::Ref<engine::GameObject> PlayButtonAlertIndicator;
    engine::Ref<engine::ScrollRect> scrollRect;
    float duration = 0.5f;        // s of game time
    float upwardOffset = 250.0f;  // canvas px

    LevelBtn* currentMainLevelBtn() const { return _currentMainLevelBtn.Get(); }
    bool isDefendSelected() const { return _isDefendSelected; }

    void SelectMainMissionLevel();
    void SelectDefendLevel();
    void PressPlay();
    void RefreshAll();
    void UpdateSpecialDefendLevelPosition();
    void UpdateMissionInfoUI();
    LevelBtn* GetCurrentLevelBtnFromProgress() const;
    void ScrollToCurrentLevelSmooth();
    // The scroll target for a button `y` canvas px below the content's top (negative), per the offset rule.
    static float ScrollTarget(float y, float contentHeight, float viewportHeight, float upwardOffset, bool& scrolls);

protected:
    void OnEnable() override;
    void Start() override;
    // Brings the tutorial hand back when the back key closed it while it stands in for the play button.
    void Update() override;

private:
    const LevelData* CurrentLevelEntry(bool log) const;
    void OpenLoadingAndLoad(const std::string& scene);
    engine::Routine SmoothScroll(float from, float to);

    engine::Ref<LevelBtn> _currentMainLevelBtn;
    bool _isDefendSelected = false;
    bool _handForPlay = false;  // the play button is hidden for the tutorial
    engine::RoutineHandle _scroll;
};

}  // namespace game
