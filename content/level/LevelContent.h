#pragma once
// Level play's content: the map scenes ("Sniper Level 1", "Sniper Level Desert", "Sniper Level Defend"), the
// shared "Gameplay Scene" with every level layout, its display and panels, and the data files behind them
// under assets/levels/.

#include <array>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::string_view kGameplaySceneName = "Gameplay Scene";
inline constexpr std::string_view kLevel1MapName = "Sniper Level 1";
inline constexpr std::string_view kDesertMapName = "Sniper Level Desert";
inline constexpr std::string_view kDefendMapName = "Sniper Level Defend";
inline constexpr std::string_view kHarbourMapName = "Sniper Level Harbour";
inline constexpr std::array<std::string_view, 4> kMapSceneNames = {kLevel1MapName, kDesertMapName, kDefendMapName,
                                                                   kHarbourMapName};

// The gameplay scene's lists (layouts, missions, rifles), under the asset root.
inline constexpr const char* kGameplayDataFile = "levels/gameplay.json";

// Registers the map scenes and the gameplay scene with the current Engine.
void RegisterLevelContent();

// Declares the data files of level play to the data check (engine::Assets::Register); call once.
void RegisterLevelAssetFiles();

// The map scene the saved progress points at: the defend map when the defend level is next, else the
// SceneName of the current mission and level in the mission data. Falls back to "Sniper Level 1" (logged)
// when the data names no registered scene.
std::string LevelStartScene();

}  // namespace content
