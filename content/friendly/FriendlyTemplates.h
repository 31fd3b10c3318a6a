#pragma once
// The friendly characters' templates: built upright facing +Z with their feet at the root, blue so a player never
// takes them for the olive enemies.
//
//   "Friendly Soldier" (defend level)  <root> FriendlyAIHealth, FriendlyDeathFailsLevel, CapsuleCollider tagged
//                                       "Player" on the Friendly layer; "Aim Point" at the chest is what the
//                                       enemies shoot at.
//   "Captive" (escape levels)          <root> NavMeshAgent, SimpleNPCSequentialEscape, NPCAudioController,
//                                       SimpleNPCDamageReceiver; "Head" and "Body" hit zones (SimpleNPCHitbox,
//                                       EnemyFlesh) on the Enemy layer, so the player's bullet and blasts find her.

#include <string_view>

namespace engine {
class GameObject;
}

namespace content {

inline constexpr std::string_view kFriendlySoldierTemplate = "Friendly Soldier";
inline constexpr std::string_view kFriendlyAimPointName = "Aim Point";

inline constexpr std::string_view kCaptiveTemplate = "Captive";

void BuildFriendlySoldier(engine::GameObject& root);
void BuildCaptive(engine::GameObject& root);
// Registers the friendly templates.
void RegisterFriendlyContent();

}  // namespace content
