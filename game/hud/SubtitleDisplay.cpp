/*
 * Turns requested sounds and panels of a level into one line of text with an expiry time. Start
 * hooks the level's events, their handlers call Say, and Update polls the expiry and calls Hide.
 * An empty _shown marks that nothing is up.
 */
#include "game/hud/SubtitleDisplay.h"

#include "engine/core/Time.h"
#include "game/state/AccessibilitySettings.h"

namespace game {

std::optional<std::string> SubtitleDisplay::VoiceLine(AudioEventType sound) {
    switch (sound) {
        case AudioEventType::HelpMe:
            return "[HOSTAGE] Help me! Please, help!";
        case AudioEventType::Scream:
            return "[HOSTAGE] (screams)";
        case AudioEventType::NPCDeath:
            return "[HOSTAGE] (a last cry)";
        default:
            return std::nullopt;
    }
}

void SubtitleDisplay::Start() {
    Hide();
    LevelContext* level = context ? context.Get() : LevelContext::Instance.Get();
    if (level == nullptr) return;
    const engine::Ref<SubtitleDisplay> self(this);
    level->soundRequested.Subscribe(engine::OwnerRef(self), [self](AudioEventType sound) {
        if (std::optional<std::string> text = VoiceLine(sound)) self->Say(*text);
    });
    level->panelRequested.Subscribe(engine::OwnerRef(self), [self](PanelRequest request) {
        if (request == PanelRequest::EnemiesIncoming) self->Say(kRadioLine);
    });
}

void SubtitleDisplay::Say(const std::string& text) {
    // The setting is read per call, so switching it off blocks new lines while one already up runs
    // out its time.
    if (!AccessibilitySettings::Subtitles()) return;
    _shown = text;
    // A line said at 10.0 with a hold of 2.5 expires at 12.5; another at 11.0 moves that to 13.5.
    _until = engine::Time::unscaledTime() + holdSeconds;
    if (engine::Text* label = line.Get()) label->SetText(text);
    if (engine::GameObject* shownBox = box.Get()) shownBox->SetActive(true);
}

void SubtitleDisplay::Update() {
    if (!_shown.empty() && engine::Time::unscaledTime() >= _until) Hide();
}

void SubtitleDisplay::Hide() {
    _shown.clear();
    if (engine::Text* label = line.Get()) label->SetText("");
    if (engine::GameObject* shownBox = box.Get()) shownBox->SetActive(false);
}

}  // namespace game
