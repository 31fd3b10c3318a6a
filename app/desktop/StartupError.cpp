/*
 * Prints the line to standard error first, so it is there even when the checks that follow skip
 * the message box.
 */
#include "app/desktop/StartupError.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace desktop {

namespace {

bool Set(const char* name) {
    // A variable set to an empty string counts as unset.
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

void ReportStartupError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (Set("SNIPER_NO_MESSAGE_BOX") || Set("CI") || (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sniper cannot start", line.c_str(), nullptr);
}

}  // namespace desktop
