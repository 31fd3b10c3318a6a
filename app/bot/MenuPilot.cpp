#include "app/bot/MenuPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LevelBtn.h"
#include "game/menu/MissionManager.h"
#include "game/menu/SceneSearch.h"
#include "game/menu/UIManager.h"
#include "game/menu/UIPanel.h"
#include "monetization/bootstrap/MonetizationInitializeOnLoad.h"

namespace game::bot {

namespace {

using game::UIPanelID;

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* parent = object.transform().parent(); parent != nullptr; parent = parent->parent())
        path = parent->gameObject().name + "/" + path;
    return path;
}

// The first active object named `name` below the panel, or nullptr.
engine::GameObject* ActiveChild(const game::UIManager& manager, UIPanelID panel, const std::string& name) {
    const game::UIPanel* root = manager.FindPanel(panel);
    if (root == nullptr || !root->IsShown()) return nullptr;
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject().name == name && t->gameObject().activeInHierarchy()) return &t->gameObject();
    return nullptr;
}

}  // namespace

bool MenuPilot::Click(const std::string& path, const LogFn& log) {
    log("clicking \"" + path + "\"");
    return engine::Input::InjectClickOn(path);
}

bool MenuPilot::AcceptPrivacyPolicy(float now, const LogFn& log) {
    for (monetization::PrivacyPolicyPanel* panel : game::FindAllInLoadedScenes<monetization::PrivacyPolicyPanel>()) {
        if (!panel->isActiveAndEnabled()) continue;
        if (panel->m_Canvas && !panel->m_Canvas->enabled()) continue;  // accepted: the package hides it
        for (engine::Transform* t : panel->GetComponentsInChildren<engine::Transform>()) {
            if (t->gameObject().name != "AcceptButton") continue;
            const engine::RectTransform* rect = t->GetComponent<engine::RectTransform>();
            if (rect != nullptr && now >= _nextClick) {
                _nextClick = now + _clickInterval;
                // The panel's root is named by its template path, which a name path cannot spell: the bot
                // taps the button's centre.
                log("tapping the privacy panel's accept button");
                engine::Input::InjectClick(rect->screenCenter());
            }
            return true;
        }
    }
    return false;
}

bool MenuPilot::Arsenal(const LogFn& log) {
    // Only on the way the requirement dialog opened, and not for ever.
    constexpr int kMaxSteps = 12;
    if (_arsenalSteps < 0 || _arsenalSteps >= kMaxSteps) return false;
    const game::UIManager* manager = game::UIManager::Instance.Get();
    for (const char* name : {"Get Free Button", "Equip Button", "Part Upgrade Button", "Upgrade Button"}) {
        if (engine::GameObject* button = ActiveChild(*manager, UIPanelID::WeaponPanel, name)) {
            ++_arsenalSteps;
            Click(PathOf(*button), log);
            return true;
        }
    }
    _arsenalSteps = -1;  // nothing to do here: home and Play again
    return false;
}

void MenuPilot::Tick(float now, const LogFn& log) {
    // The first run's privacy panel comes before everything, the splash included.
    if (AcceptPrivacyPolicy(now, log)) return;
    game::UIManager* manager = game::UIManager::Instance.Get();
    if (manager == nullptr) return;
    const auto serial = static_cast<std::uint64_t>(manager->instanceId());
    if (serial != _menuSerial) {  // a fresh menu: start over
        _menuSerial = serial;
        _levelTapped = _playPressed = _stuckLogged = false;
        _arsenalSteps = -1;
        _nextClick = now + _clickInterval;  // let the map settle (its scroll runs for half a second)
    }
    if (now < _nextClick || manager->IsPanelOpen(UIPanelID::LoadingPanel)) return;
    _nextClick = now + _clickInterval;

    if (manager->IsPanelOpen(UIPanelID::ChapterCompleteDialogueBox)) {
        // The continue button appears after the reveal.
        if (engine::GameObject* button =
                ActiveChild(*manager, UIPanelID::ChapterCompleteDialogueBox, "Continue Button"))
            Click(PathOf(*button), log);
        return;
    }
    // The dialogs of the upgrade loop, topmost first.
    struct DialogStep {
        UIPanelID panel;
        const char* button;
    };
    for (const DialogStep step :
         {DialogStep{UIPanelID::WeaponBoughtPanel, "OK Button"}, DialogStep{UIPanelID::ReadyToPlayPanel, "Play Button"},
          DialogStep{UIPanelID::NotEnoughCashPanel, "Defend Button"},
          DialogStep{UIPanelID::RecommendedUpgradePanel, "Recommended Button"},
          DialogStep{UIPanelID::UpgradeRequiredPanel, "Upgrade Button"}}) {
        if (!manager->IsPanelOpen(step.panel)) continue;
        // Play asked for something first: get it, then Play again.
        if (step.panel == UIPanelID::UpgradeRequiredPanel) {
            _arsenalSteps = 0;
            _playPressed = false;
        }
        if (step.panel == UIPanelID::NotEnoughCashPanel && !_stuckLogged) {
            _stuckLogged = true;
            log("not enough cash for the upgrade; playing the defend level for more");
        }
        // A dialog's button may appear a moment after the dialog (the ready-to-play reveal).
        if (engine::GameObject* button = ActiveChild(*manager, step.panel, step.button)) {
            if (step.panel == UIPanelID::ReadyToPlayPanel || step.panel == UIPanelID::NotEnoughCashPanel)
                _playPressed = true;
            Click(PathOf(*button), log);
        }
        return;
    }
    if (manager->CurrentMainPanel() == UIPanelID::WeaponPanel && Arsenal(log)) return;
    if (_playPressed) return;
    if (manager->CurrentMainPanel() != UIPanelID::MainMenu) {
        log("pressing back towards home");
        engine::Input::InjectBack();
        return;
    }
    game::MissionManager* missions = nullptr;
    for (game::MissionManager* m : game::FindAllInLoadedScenes<game::MissionManager>()) missions = m;
    if (missions == nullptr) return;
    if (!_levelTapped) {
        _levelTapped = true;
        if (game::LevelBtn* level = missions->GetCurrentLevelBtnFromProgress()) {
            Click(PathOf(level->gameObject()), log);
            return;
        }
    }
    if (_playPressed) return;
    engine::GameObject* play = missions->PlayButton.Get();
    if (play == nullptr || !play->activeInHierarchy())
        play = ActiveChild(*manager, UIPanelID::PlayBtnAnimationAfterLevel1, "Play Button");
    if (play == nullptr) return;
    _playPressed = Click(PathOf(*play), log);
}

}  // namespace game::bot
