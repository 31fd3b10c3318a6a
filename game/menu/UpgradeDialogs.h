#pragma once
// The two upgrade dialogs of the arsenal loop.
//   RecommendedUpgradePanel  the player upgrades a part the current level does not ask for: upgrade anyway,
//                            or close and look at the part that is needed.
//   UpgradeRequiredPanel     Play found the rifle or part requirement unmet: it shows the part's icon (the
//                            right rifle is equipped) or the rifle icon, a tutorial hand while the default
//                            rifle was never upgraded, and its button opens the arsenal at the right place.
// Without a navigator the buttons log a warning and do nothing.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/menu/UIPanelID.h"
#include "game/state/WeaponPart.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class ArsenalHandler;

class RecommendedUpgradePanel final : public engine::Behaviour {
public:
    RecommendedUpgradePanel() : Behaviour(engine::FrameHooks::None) {}

    UIPanelID targetPanel = UIPanelID::RecommendedUpgradePanel;
    engine::Ref<ArsenalHandler> arsenalHandler;

    void StillUpgrade();
    void RecommendedUpgrade() { ClosePanel(); }
    void ClosePanel();
};

struct PartIcons {
    std::string name;
    WeaponPart weaponPart = WeaponPart::Barrel;
    std::string Icon;  // sprite name
};

class UpgradeRequiredPanel final : public engine::Behaviour {
public:
    UpgradeRequiredPanel() : Behaviour(engine::FrameHooks::None) {}

    UIPanelID targetPanel = UIPanelID::WeaponPanel;
    engine::Ref<ArsenalHandler> arsenalHandler;
    engine::Ref<engine::Image> partIconImage;
    std::string weaponIconSprite;
    std::vector<PartIcons> partIcons;
    engine::Ref<engine::GameObject> HandIconPanel;

    void OpenPanel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowHand();
};

}  // namespace game
