/*
 * Enabling either subscribes to a button, whose clicks then reach Report, or reports a screen view
 * at once; disabling drops the subscription. Report builds a single parameter and sends it under
 * one of two event names.
 */
#include "game/services/ButtonorScreenEvent.h"

#include "engine/core/GameObject.h"
#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "game/state/DataSaver.h"
#include "monetization/analytics/AnalyticsManager.h"

namespace game {

void ButtonorScreenEvent::OnEnable() {
    if (isButton) {
        _watched = button ? button : engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
        engine::Button* target = _watched.Get();
        if (target == nullptr) {
            engine::Log::Warning("ButtonorScreenEvent: No button to watch on '" + gameObject().name + "'.");
            return;
        }
        _token = target->onClick.Subscribe(engine::OwnerRef(engine::Ref<ButtonorScreenEvent>(this)),
                                           [this] { Report(true); });
        return;
    }
    if (isScreen) Report(false);
}

void ButtonorScreenEvent::OnDisable() {
    // Unsubscribes from the button remembered at enable time, so reassigning `button` in between
    // does not leave the old one subscribed.
    if (engine::Button* target = _watched.Get(); target != nullptr && _token) target->onClick.Unsubscribe(_token);
    _token = {};
    _watched = {};
}

void ButtonorScreenEvent::Report(bool forButton) const {
    monetization::EventParams params = monetization::EventParams::object();
    if (isExtra) {
        std::string key = "Screen";
        if (forButton) key = isCustomForSome && !ScreenNameForExtraBtns.empty() ? ScreenNameForExtraBtns : "BTN";
        params[key] = PlacementName;
        monetization::AnalyticsManager::SendEvent("Extras", params);
        return;
    }
    // The level is part of the key and is read at report time: at global level 7, a button with
    // PlacementName "Shop" sends {"Level_7": "BTN_Shop"}.
    params[engine::Format("Level_{0}", DataSaver::GlobalLevels())] =
        std::string(forButton ? "BTN_" : "Screen_") + PlacementName;
    monetization::AnalyticsManager::SendEvent("GameData", params);
}

}  // namespace game
