#pragma once
// A start-up failure (no display, no OpenGL 3.3) on standard error and, for a player who started the game
// from a desktop menu and sees no terminal, in a message box. The box is skipped where nobody could answer
// it: without a display, under CI, or with SNIPER_NO_MESSAGE_BOX set (the tests set it).

#include <string>

namespace desktop {

void ReportStartupError(const std::string& line);

}  // namespace desktop
