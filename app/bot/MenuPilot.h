#pragma once
// MenuPilot: the autoplay bot's hands outside a level. It plays as a player does, one click at a time
// through the pointer: it accepts the first run's privacy policy, dismisses the chapter-complete dialog, goes
// home, taps the current level on the mission map and then Play (the tutorial's play button when that one
// stands in for it), and waits while the loading screen runs. When Play asks for a rifle or a part first, it
// follows the requirement dialog into the arsenal and obtains it through the arsenal's buttons: it claims or
// equips the rifle, buys the part the level needs (pointed at it by the recommended-upgrade dialog when
// another part was selected) and plays from the ready-to-play dialog. Short of cash it plays the defend level
// the not-enough-cash dialog offers. Owned by the bot; it holds nothing across scenes but its timing.

#include <cstdint>
#include <functional>
#include <string>

namespace game::bot {

class MenuPilot {
public:
    using LogFn = std::function<void(const std::string&)>;

    explicit MenuPilot(float clickInterval = 0.6f) : _clickInterval(clickInterval) {}

    // Called every frame while no level is in play; `now` is real time in seconds.
    void Tick(float now, const LogFn& log);

private:
    bool Click(const std::string& path, const LogFn& log);
    // True while the package's privacy panel waits (its accept button is clicked).
    bool AcceptPrivacyPolicy(float now, const LogFn& log);
    // One step of obtaining what the level asks for; false when there is nothing to do in the arsenal.
    bool Arsenal(const LogFn& log);

    float _clickInterval;
    float _nextClick = 0.0f;
    std::uint64_t _menuSerial = 0;  // the navigator the steps below belong to
    bool _levelTapped = false;
    bool _playPressed = false;
    bool _stuckLogged = false;
    int _arsenalSteps = 0;  // clicks in the arsenal since Play asked for something
};

}  // namespace game::bot
