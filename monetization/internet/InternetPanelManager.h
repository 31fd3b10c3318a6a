#pragma once
// The no-internet panel: a watcher in the package host's tick list looks at the device's reachability
// about once a second of real time; when the device goes offline it puts up one full-screen panel, kept
// across scene changes, that freezes game time and mutes audio (see BackgroundPause) until the device is
// back online or the player retries while online.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "monetization/config/Configurations.h"
#include "monetization/core/SafeEvent.h"
#include "monetization/core/Tickable.h"
#include "monetization/internet/BackgroundPause.h"

namespace engine {
class GameObject;
}

namespace monetization {

class MonetizationContext;

// The component on the panel template.
class InternetPanelObject final : public engine::Behaviour {
public:
    std::optional<InternetPanelConfiguration> configuration;
    SafeEvent<> OnRetryButtonClickedEvent{Tag::SDK};

    void PanelRetryButton();
    // English: the toast "No Internet Connection!"; another language: the Wi-Fi picker.
    void ShowToast();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    BackgroundPause _pause;
    bool _shown = false;
};

class InternetPanelWatcher final : public ITickable {
public:
    void Tick() override;
    bool status = true;

private:
    float _timer = 2.0f;
};

class InternetPanelState {
public:
    // The template name the package registers for its panel.
    static constexpr const char* kTemplate = "Monetization/InternetPanel";

    explicit InternetPanelState(MonetizationContext& context) : _context(context) {}
    ~InternetPanelState();

    void Toggle(bool available);
    std::shared_ptr<InternetPanelWatcher> CreateWatcher();
    engine::GameObject* panel() const;
    const std::optional<InternetPanelConfiguration>& configuration();

private:
    void Retry();

    MonetizationContext& _context;
    engine::Ref<engine::GameObject> _panel;
    std::optional<InternetPanelConfiguration> _configuration;
    std::vector<std::weak_ptr<InternetPanelWatcher>> _watchers;
};

namespace InternetPanelManager {
bool InternetAvailable();
// Calls `onOnline` on the main thread once the device is online: tested at once, then every 2 s of real time.
void WaitForInternetAsync(std::function<void()> onOnline);
void ShowIfNoInternetAvailable();
// Registers the panel's template (the package's own UI).
void RegisterTemplate();
}  // namespace InternetPanelManager

}  // namespace monetization
