#pragma once
// "Proving Ground": the small built-in scene a normal start opens until the level scenes exist. It reports
// the saved progress and balances, then walks a target along a short patrol route on game time and reports
// each point it reaches; a "Hello" button opens a greeting panel that the back key closes. A headless run
// so shows the frame loop, the UI and input, and the preference store at work.
// It only reads the player's progress; it never writes it.

#include <string_view>

namespace content {

inline constexpr std::string_view kProvingGroundScene = "Proving Ground";

void RegisterProvingGround();

}  // namespace content
