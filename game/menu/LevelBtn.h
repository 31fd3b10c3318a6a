#pragma once
// LevelBtn: one level of the mission map. Its look is derived from the saved progress each time it is painted
// (locked, boss-locked, complete, the arrow of an unlocked level, active or standby for the playable
// frontier); a click on the frontier level makes it the current one. State objects are scene children (not
// owned); each is written only when set.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class LevelBtn final : public engine::Behaviour {
public:
    LevelBtn() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::GameObject> LockedState;
    engine::Ref<engine::GameObject> BossLockedState;
    engine::Ref<engine::GameObject> completeState;
    engine::Ref<engine::GameObject> ActiveState;
    engine::Ref<engine::GameObject> StandbyState;
    engine::Ref<engine::GameObject> completeStateArrow;
    int missionNumber = 0;
    int levelNumber = 0;
    bool isBossLevel = false;
    engine::Ref<engine::Button> button;
    float defendLevelXBase = 0.0f;  // canvas px: the defend marker's x when this level is current

    // Paints the states and makes the button interactable exactly on the playable frontier.
    void Refresh();
    void SetAsActive() { Paint(false); }
    void SetAsStandby() { Paint(true); }
    void OnClickLevel();

protected:
    void Awake() override;

private:
    void Paint(bool standby);
};

}  // namespace game
