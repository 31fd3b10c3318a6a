/*
 * Reports a failed level to analytics and wires the buttons of the failed screen and the pause
 * screen. A press resolves the level's handler, picks a scene and passes both to LevelExit::Leave.
 * Neither screen remembers that it is leaving: the claim held by the level's handler decides
 * whether a press counts.
 */
#include "game/results/MissionFailedScreen.h"

#include <string>

#include "engine/log/Format.h"
#include "engine/ui/Button.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/menu/LoadingScreen.h"
#include "game/results/LevelExit.h"
#include "game/state/DataSaver.h"
#include "monetization/analytics/AnalyticsManager.h"

namespace game {

namespace {

void SendGameData(const std::string& key, const std::string& value) {
    monetization::AnalyticsManager::SendEvent("GameData", monetization::EventParams{{key, value}});
}

// The reference set on the screen takes precedence over the global handler. It is resolved anew at
// each call, and the result can be null, so callers must cope with that.
GameplayHandler* HandlerOr(const engine::Ref<GameplayHandler>& handler) {
    if (GameplayHandler* h = handler.Get()) return h;
    return GameplayHandler::Current();
}

}  // namespace

std::string ReplaySceneName(const GameplayLevelHandler* levels) {
    if (DataSaver::PlayDefendMissionLevel()) return std::string(DataSaver::Scenes::DefendLevelMapName);
    // Without a level handler an empty list goes in, which finds no exact entry. The list may be a
    // temporary that lives until the end of this statement; that is enough, since the scene name
    // comes back by value.
    return LevelExit::SceneOnReplay(levels != nullptr ? levels->allMissionData : MissionList{},
                                    DataSaver::CurrentMission(), DataSaver::CurrentMissionLevel());
}

GameplayHandler* MissionFailedScreen::Handler() const {
    return HandlerOr(gameplayHandler);
}

void MissionFailedScreen::Start() {
    // Built once so that the three events below share it; with GlobalLevels() at 7 it is
    // "Level_7".
    const std::string key = engine::Format("Level_{0}", DataSaver::GlobalLevels());
    SendGameData(key, "Fail");
    GameplayHandler* handler = Handler();
    // Stopped before the play-time bucket is read below, so the report is taken from a timer that
    // no longer runs.
    if (handler != nullptr) handler->StopPlayTimer();
    // With no handler, the buckets for a play time of 0 and a health of 100 are sent, so the
    // number of events stays the same.
    SendGameData(key, handler != nullptr ? handler->GetPlayTimeBucket() : GameplayHandler::PlayTimeBucket(0.0f));
    SendGameData(key, handler != nullptr ? handler->GetHealthBucket() : GameplayHandler::HealthBucket(100.0f));
    const engine::OwnerRef owner(engine::Ref<MissionFailedScreen>(this));
    const engine::Ref<MissionFailedScreen> self(this);
    if (engine::Button* home = homeButton.Get())
        home->onClick.Subscribe(owner, [self] { self->OnHomeButtonClicked(); });
    if (engine::Button* retry = retryButton.Get())
        retry->onClick.Subscribe(owner, [self] { self->OnRetryButtonClicked(); });
}

void MissionFailedScreen::OnHomeButtonClicked() {
    // The result is dropped on purpose: false means the level is already being left, and the press
    // has nothing more to do.
    LevelExit::Leave(Handler(), loadingScreen.Get(), std::string(DataSaver::Scenes::menuSceneName));
}

void MissionFailedScreen::OnRetryButtonClicked() {
    LevelExit::Leave(Handler(), loadingScreen.Get(), ReplaySceneName(gameplayLevelHandler.Get()));
}

GameplayHandler* PauseScreen::Handler() const {
    return HandlerOr(gameplayHandler);
}

void PauseScreen::Start() {
    const engine::OwnerRef owner(engine::Ref<PauseScreen>(this));
    const engine::Ref<PauseScreen> self(this);
    // Either button may be unset; it is then left unbound and the other still works.
    if (engine::Button* exit = exitButton.Get())
        exit->onClick.Subscribe(owner, [self] { self->OnExitButtonClicked(); });
    if (engine::Button* replay = replayButton.Get())
        replay->onClick.Subscribe(owner, [self] { self->OnReplayButtonClicked(); });
}

void PauseScreen::OnExitButtonClicked() {
    LevelExit::Leave(Handler(), loadingScreen.Get(), std::string(DataSaver::Scenes::menuSceneName));
}

void PauseScreen::OnReplayButtonClicked() {
    // The scene is worked out at the press, not in Start, so it follows the mission and level that
    // DataSaver gives at that moment.
    LevelExit::Leave(Handler(), loadingScreen.Get(), ReplaySceneName(gameplayLevelHandler.Get()));
}

}  // namespace game
