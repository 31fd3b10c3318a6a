/*
 * Connects button clicks to the audio service. Both components settle their buttons in Awake,
 * subscribe in OnEnable and keep the tokens that OnDisable needs to unsubscribe. Every handler
 * ends in PlayClick.
 */
#include "game/services/audio/UIButtonSounds.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace game {

namespace {

void PlayClick(ButtonSoundType type) {
    // Looked up at each click, so buttons may be enabled before the service exists; until then a
    // click is silent.
    if (GameAudioService* audio = GameAudioService::Instance.Get()) audio->PlayButtonSound(type);
}

}  // namespace

void UIAutoButtonSoundBinder::Awake() {
    cachedButtons.clear();
    for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(includeInactive)) {
        const engine::Ref<engine::Button> ref(button);
        if (std::find(cachedButtons.begin(), cachedButtons.end(), ref) == cachedButtons.end())
            cachedButtons.push_back(ref);
    }
}

void UIAutoButtonSoundBinder::OnEnable() {
    // Drops earlier subscriptions first, so enabling twice in a row cannot double the click.
    OnDisable();
    // The handler holds a copy, so a changed soundType takes effect at the next enable.
    const ButtonSoundType type = soundType;
    const engine::OwnerRef owner(engine::Ref<UIAutoButtonSoundBinder>(this));
    for (const engine::Ref<engine::Button>& button : cachedButtons) {
        // A destroyed button still gets an empty token to keep the indexes aligned: with the
        // second of three gone, _tokens[2] still belongs to cachedButtons[2].
        _tokens.push_back(button ? button->onClick.Subscribe(owner, [type] { PlayClick(type); })
                                 : engine::SubscriptionToken{});
    }
}

void UIAutoButtonSoundBinder::OnDisable() {
    for (std::size_t i = 0; i < _tokens.size() && i < cachedButtons.size(); ++i) {
        if (engine::Button* button = cachedButtons[i].Get()) button->onClick.Unsubscribe(_tokens[i]);
    }
    _tokens.clear();
}

void UIButtonSoundPlayer::Awake() {
    // A button assigned beforehand wins over the one on this object.
    if (!targetButton) targetButton = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
    if (!targetButton) engine::Log::Warning("UIButtonSoundPlayer: No Button on '" + gameObject().name + "'.");
}

void UIButtonSoundPlayer::OnEnable() {
    engine::Button* button = targetButton.Get();
    if (button == nullptr) return;
    if (_token) button->onClick.Unsubscribe(_token);
    const ButtonSoundType type = soundType;
    _token = button->onClick.Subscribe(engine::OwnerRef(engine::Ref<UIButtonSoundPlayer>(this)),
                                       [type] { PlayClick(type); });
}

void UIButtonSoundPlayer::OnDisable() {
    if (engine::Button* button = targetButton.Get(); button != nullptr && _token) button->onClick.Unsubscribe(_token);
    _token = {};
}

}  // namespace game
