/*
 * Types an objective into a label piece by piece and lets the player skip it. Enabling the object
 * picks the text, resets the label and starts the Type routine, which adds to _currentText and
 * copies it to the label after each character. SkipObjective ends that routine and moves on to
 * play. The flag _primaryObjectiveShown outlives each showing and decides which objective comes
 * next.
 */
#include "game/menu/TypewriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/context/SniperLevelConfig.h"
#include "game/hud/GameplayLevelsTimer.h"
#include "game/level/GameplayHandler.h"
#include "game/level/GameplayLevelHandler.h"
#include "game/services/GameplayUIPanels.h"
#include "game/services/audio/GameAudioService.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void TypewriterEffect::Awake() {
    _gameAudioService = GameAudioService::Instance;
}

// Turns a typed backslash and n into one real line break. The search resumes one place after the
// match because the two characters have become one: in a\nb the match is at 1 and the search goes
// on at 2, the b.
std::string TypewriterEffect::WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

void TypewriterEffect::OnEnable() {
    if (isObjectiveText) SetShown(TapToContinueBtnOnObjectivePanel, true);
    SetShown(TapToContinueBtn, false);
    engine::Text* label = uiText.Get();
    // Leaving here keeps _primaryObjectiveShown unchanged, so a showing without a label does not
    // use up the primary objective.
    if (label == nullptr) return;
    label->SetText("");
    _currentText.clear();
    std::string text;
    const GameplayHandler* handler = gameplayHandler.Get();
    const GameplayLevelHandler* levels = handler ? handler->gameplayLevelsHandler.Get() : nullptr;
    if (levels != nullptr && levels->GetLevelConfig())
        text =
            _primaryObjectiveShown ? levels->GetLevelConfig()->SecondaryObjective : levels->GetLevelConfig()->Objective;
    _primaryObjectiveShown = true;
    // The old routine must stop before a new one starts, as both would append to the same
    // _currentText. The text is moved into the routine, which keeps its own copy across its waits.
    StopRoutine(_typing);
    _typing = StartRoutine(Type(std::move(text)));
}

engine::Routine TypewriterEffect::Type(std::string text) {
    co_await engine::WaitGameSeconds{startingDelay};
    // Line breaks are converted before decoding, so each one is typed as a single character.
    // Decoding to code points keeps a multi-byte letter whole. With the default timings, 20
    // characters take 1 + 20 * 0.05 + 1 = 3 seconds before the button appears.
    for (char32_t character : engine::DecodeUtf8(WithLineBreaks(std::move(text)))) {
        engine::AppendUtf8(_currentText, character);
        if (engine::Text* label = uiText.Get()) label->SetText(_currentText);
        PlayTypingSound();
        co_await engine::WaitGameSeconds{typingSpeed};
    }
    co_await engine::WaitGameSeconds{startingDelay};
    // An objective text has its own continue button, shown from the start by OnEnable, so this one
    // stays hidden.
    if (!isObjectiveText) SetShown(TapToContinueBtn, true);
}

void TypewriterEffect::PlayTypingSound() {
    if (GameAudioService* audio = _gameAudioService.Get()) audio->PlayEvent(AudioEventType::TypeWriterTick);
}

void TypewriterEffect::SkipObjective() {
    StopRoutine(_typing);
    // Typing has stopped by now in either case; without an objective panel, neither the timer nor
    // the in-game panel is touched.
    if (!ObjectivePanel) return;
    if (GameplayLevelsTimer* timer = GameplayLevelsTimer::Instance.Get()) timer->StartTimer();
    if (GameplayUIPanels* panels = gameplayUIPanels.Get()) panels->OpenPanel(panels->IngamePanel, false);
}

}  // namespace game
