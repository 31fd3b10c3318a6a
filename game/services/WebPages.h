#pragma once
// Opening a web page outside the game (store page, privacy policy, terms): http and https addresses only,
// handed to the device services, which start the system's opener directly, never through a shell. Anything
// else is refused with a logged warning.

#include <string_view>

namespace game {

// True when the address was handed over.
bool OpenWebPage(std::string_view url);

}  // namespace game
