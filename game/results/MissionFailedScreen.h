#pragma once
// MissionFailedScreen: the mission-failed screen, on the panel of the same name. On its first frame it reports
// the failure ("GameData" events keyed "Level_<GlobalLevels>": "Fail", the play-time bucket, the health
// bucket), stops the level's play timer and binds its two buttons: home (the menu) and retry (the same map
// again, or the defend map in a defend level). Both leave through the loading screen as the level's "left"
// outcome, so only the first press acts. The buttons are bound here and nowhere else.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace game {

class GameplayHandler;
class GameplayLevelHandler;
class LoadingScreen;

class MissionFailedScreen final : public engine::Behaviour {
public:
    MissionFailedScreen() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<GameplayLevelHandler> gameplayLevelHandler;
    engine::Ref<GameplayHandler> gameplayHandler;  // the current one when unset

    void OnHomeButtonClicked();
    void OnRetryButtonClicked();

protected:
    void Start() override;

private:
    GameplayHandler* Handler() const;
};

// PauseScreen: the pause screen's ways out, bound on its first frame: exit to the menu, or replay the level.
// Resuming belongs to the panel switcher.
class PauseScreen final : public engine::Behaviour {
public:
    PauseScreen() : Behaviour(engine::FrameHooks::None) {}

    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> replayButton;
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<GameplayLevelHandler> gameplayLevelHandler;
    engine::Ref<GameplayHandler> gameplayHandler;  // the current one when unset

    void OnExitButtonClicked();
    void OnReplayButtonClicked();

protected:
    void Start() override;

private:
    GameplayHandler* Handler() const;
};

// The scene a retry or replay loads: the defend map in a defend level, else the current mission level's map.
std::string ReplaySceneName(const GameplayLevelHandler* levels);

}  // namespace game
