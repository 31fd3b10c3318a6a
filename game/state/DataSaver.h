#pragma once
// The one place where the game reads and writes what it remembers between runs: progress, balances,
// weapons, settings, gold mine and a few one-shot flags, each under a fixed preference key.
//
// All static and without state: every call reads or writes one key of the current preference store
// (engine::PlayerPrefs) at once and nothing is cached, so two callers never disagree. It also owns the
// rule that turns a finished level into unlocks and the next current level (CompleteLevel).
//
// The key strings are stored data: they must never change. A "bool" key holds an integer and reads as
// true only when it is exactly 1. Missions and levels are numbered from 1. Bad arguments (empty weapon
// ids, unknown parts, impossible level numbers) are logged as errors; reads then return their default
// and writes are skipped. Main thread only.
//
// Stored progress (current mission and level, GlobalLevels, balances, unlocks, completions, part levels)
// survives a value of the wrong type: a whole number stored as a float or as text is read as that number
// and stored again as an integer; anything else reads the default and is kept under "<key>_UNREADABLE", so
// the next write cannot destroy what the player had. A current mission or level below 1 reads as 1. Each
// of these is logged.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/WeaponPart.h"

namespace game {

class DataSaver {
public:
    DataSaver() = delete;

    // Scene names the menus and level play load by.
    struct Scenes {
        static constexpr std::string_view menuSceneName = "Main Menu Screen";
        static constexpr std::string_view gameplaySceneName = "Gameplay Scene";
        static constexpr std::string_view Level01snowCityMapName = "Sniper Level 1";
        static constexpr std::string_view DefendLevelMapName = "Sniper Level Defend";
    };

    // Preference keys. Those ending in "_" are prefixes completed by numbers (plain decimal) or ids.
    static constexpr std::string_view Prefix = "DS_";
    static constexpr std::string_view CashKey = "DS_CASH";
    static constexpr std::string_view GoldKey = "DS_GOLD";
    static constexpr std::string_view globalLevelKey = "DS_globalLevel";
    static constexpr std::string_view LevelUnlockedKey = "DS_LEVEL_UNLOCKED_";    // + mission + "_" + level
    static constexpr std::string_view LevelCompletedKey = "DS_LEVEL_COMPLETED_";  // + mission + "_" + level
    static constexpr std::string_view CurrentMissionKey = "DS_CURRENT_MISSION";
    static constexpr std::string_view CurrentMissionLevelKey = "DS_CURRENT_MISSION_LEVEL";
    static constexpr std::string_view MissionUnlockedKey = "DS_MISSION_UNLOCKED_";  // + mission
    static constexpr std::string_view MissionCompletedFromGameplayKey = "DS_MissionCompletedFromGameplayKey";
    static constexpr std::string_view WeaponUnlockKey = "DS_WEAPON_UNLOCK_";  // + weapon id
    static constexpr std::string_view SelectedWeaponKey = "DS_SELECTED_WEAPON";
    static constexpr std::string_view WeaponPartLevelKey = "DS_WEAPON_PART_";  // + weapon id + "_" + part name
    static constexpr std::string_view LanguageKey = "DS_LANGUAGE_INDEX";
    static constexpr std::string_view GraphicsKey = "DS_GRAPHICS_INDEX";
    static constexpr std::string_view MusicKey = "DS_MUSIC_ON";
    static constexpr std::string_view SoundKey = "DS_SOUND_ON";
    static constexpr std::string_view ShowFPSKey = "DS_SHOW_FPS";
    static constexpr std::string_view AimSensitivityKey = "DS_AIM_SENSITIVITY";
    static constexpr std::string_view GoldMineCurrentIndexKey = "DS_GM_CURRENT_INDEX";
    static constexpr std::string_view GoldMineRemainingTimeKey = "DS_GM_REMAINING_TIME";
    static constexpr std::string_view GoldMineTimerRunningKey = "DS_GM_TIMER_RUNNING";
    static constexpr std::string_view GoldMineClaimedKey = "DS_GM_CLAIMED_";  // + index
    static constexpr std::string_view GoldMineCooldownEndTicksKey = "DS_GM_COOLDOWN_END_TICKS";
    static constexpr std::string_view CashTreasureFreeClaimedKey = "DS_CT_FREE_CLAIMED";
    static constexpr std::string_view OnBoardingLevel1HelpDialogueKey = "DS_OnBoardingLevel1HelpDialogueKey";
    static constexpr std::string_view DefendMissionLevelKey = "DS_DefendMissionLevelKey";
    static constexpr std::string_view SplashCutsceneKey = "DS_SplashCutsceneKey";
    static constexpr std::string_view LastCinematicBulletIndexKey = "DS_LAST_CINEMATIC_BULLET_INDEX";
    // The one game key without the prefix.
    static constexpr std::string_view FirstADShownWithTimerString = "FirstADShownWithTimerString";

    // The rifle every player starts with; the callers' default for the selected weapon.
    static constexpr std::string_view DefaultWeaponId = "kar98";

    // --- Progress ---
    // Mission (from 1) and level within it (1 to 10) to play next; both 1 on a fresh install, and 1 when the
    // store holds a number below 1.
    static int CurrentMission();
    static void SetCurrentMission(int mission);
    static int CurrentMissionLevel();
    static void SetCurrentMissionLevel(int level);
    // Global number of the last level finished for the first time; 1 before any.
    static int GlobalLevels();
    static void SetGlobalLevels(int globalLevel);
    // One-shot flag: 1 after level 10 of a mission was finished in play; the mission menu resets it.
    static int MissionCompletedFromGameplay();
    static void SetMissionCompletedFromGameplay(int value);
    // The next level to start is the defend level instead of the current mission level.
    static bool PlayDefendMissionLevel();
    static void SetPlayDefendMissionLevel(bool value);
    static bool OnBoardingLevel1HelpDialogue();
    static void SetOnBoardingLevel1HelpDialogue(bool value);
    static bool SplashCutscenePlayedOnce();
    static void SetSplashCutscenePlayedOnce(bool value);
    // 1 once the first timed interstitial cycle has begun.
    static int FirstADShownWithTimer();
    static void SetFirstADShownWithTimer(int value);

    // --- Balances (raw; EconomyService adds and spends). Set stores the value unchanged, even negative.
    static int GetCash(int defaultValue = 0);
    static void SetCash(int cash);
    static int GetGold(int defaultValue = 0);
    static void SetGold(int gold);

    // --- Weapons. An empty (or null) id reads false / the default and is never written. ---
    static bool IsWeaponUnlocked(std::string_view weaponID);
    static bool IsWeaponUnlocked(const char* weaponID);
    static void SetWeaponUnlocked(std::string_view weaponID);
    static void SetWeaponUnlocked(const char* weaponID);
    static std::string GetSelectedWeapon(std::string_view defaultWeaponId = DefaultWeaponId);
    static std::string GetSelectedWeapon(const char* defaultWeaponId);
    static void SetSelectedWeapon(std::string_view weaponID);
    static void SetSelectedWeapon(const char* weaponID);
    // Upgrade level of one part, from 0. A negative level is stored as 0.
    static int GetWeaponPartLevel(std::string_view weaponID, WeaponPart part, int defaultValue = 0);
    static int GetWeaponPartLevel(const char* weaponID, WeaponPart part, int defaultValue = 0);
    static void SetWeaponPartLevel(std::string_view weaponID, WeaponPart part, int level);
    static void SetWeaponPartLevel(const char* weaponID, WeaponPart part, int level);

    // --- Missions and levels ---
    // "DS_LEVEL_UNLOCKED_<m>_<l>", "DS_LEVEL_COMPLETED_<m>_<l>", "DS_MISSION_UNLOCKED_<m>".
    static std::string GetLevelUnlockedKey(int missionNumber, int levelNumber);
    static std::string GetLevelCompletedKey(int missionNumber, int levelNumber);
    static std::string GetMissionKey(int missionNumber);
    // Mission 1 level 1 is unlocked until stored otherwise; every other level is locked.
    static bool IsLevelUnlocked(int missionNumber, int levelNumber);
    static void SetLevelUnlocked(int missionNumber, int levelNumber);
    static bool IsLevelCompleted(int missionNumber, int levelNumber);
    static void SetLevelCompleted(int missionNumber, int levelNumber);
    // Mission 1 is always unlocked (the store is not read for it).
    static bool IsMissionUnlocked(int missionNumber);
    static void SetMissionUnlocked(int missionNumber);

    // Records the first completion of level `levelNumber` (1..levelsPerMission) of mission `missionNumber`
    // (1..totalMissions): completed flag, GlobalLevels, unlock of the next level (and of the next mission
    // after its last level) and the next current level, all in one transaction. A replay of a completed
    // level changes nothing; the last level of the last mission stays current. Level play passes 7 and 10.
    static void CompleteLevel(int missionNumber, int levelNumber, int totalMissions, int levelsPerMission);
    // levelNumber + levelsPerMission × (missionNumber − 1), clamped to the int range.
    static int GetGlobalLevelNumber(int missionNumber, int levelNumber, int levelsPerMission);
    // Stores GetGlobalLevelNumber(…) as GlobalLevels.
    static void UpdateGlobalLevel(int missionNumber, int levelNumber, int levelsPerMission);

    // --- Settings ---
    static int GetLanguageIndex(int defaultValue = 0);
    static void SetLanguageIndex(int value);
    static int GetGraphicsIndex(int defaultValue = 1);
    static void SetGraphicsIndex(int value);
    static bool GetMusicOn(bool defaultValue = true);
    static void SetMusicOn(bool value);
    static bool GetSoundOn(bool defaultValue = true);
    static void SetSoundOn(bool value);
    static bool GetShowFPS(bool defaultValue = false);
    static void SetShowFPS(bool value);
    static float GetAimSensitivity(float defaultValue);
    static void SetAimSensitivity(float value);

    // --- Gold mine and treasure ---
    static int GetGoldMineIndex(int defaultValue = 0);
    static void SetGoldMineIndex(int index);
    // Seconds; kept for callers that want it, the gold mine itself works from the cooldown end.
    static float GetGoldMineRemainingTime(float defaultValue);
    static void SetGoldMineRemainingTime(float seconds);
    static bool GetGoldMineTimerRunning(bool defaultValue = false);
    static void SetGoldMineTimerRunning(bool value);
    static bool GetGoldMineClaimed(int index);
    static void SetGoldMineClaimed(int index, bool value);
    // End of the cooldown in UTC ticks (100 ns units since 1 January of year 1), stored as decimal text.
    // Text that is not a whole signed 64-bit decimal number reads as 0 (logged).
    static std::int64_t GetGoldMineCooldownEndTicks(std::int64_t defaultValue = 0);
    static void SetGoldMineCooldownEndTicks(std::int64_t ticks);
    static bool IsCashTreasureFreeClaimed();
    static void SetCashTreasureFreeClaimed(bool value);

    // --- Bullet camera: the variant used last (callers pass −1). May hold any int, even negative. ---
    static int GetLastCinematicBulletIndex(int defaultValue = -1);
    static void SetLastCinematicBulletIndex(int index);
};

}  // namespace game
