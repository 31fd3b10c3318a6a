/*
 * Maps each remembered value to a preference key and passes reads and writes straight to
 * engine::PlayerPrefs. Helpers in the unnamed namespace do the shared work: GetBool and SetBool
 * hold flags as integers, Text and Join build keys that contain numbers or ids, and CheckId and
 * PartKey refuse arguments that cannot make a key. CompleteLevel is the one method that combines
 * several others, inside a batch, to move progress to the next level; the rest touch at most one
 * key per call.
 */
#include "game/state/DataSaver.h"

#include <charconv>
#include <initializer_list>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

namespace {

using engine::PlayerPrefs;

// Ints go to PlayerPrefs as they are, so the build stops on a platform where int has another size.
static_assert(sizeof(int) == sizeof(std::int32_t), "preference integers are 32 bits");

constexpr bool HasPrefix(std::string_view key) {
    return key.starts_with(DataSaver::Prefix);
}
// The list is kept by hand: a new key is checked only once it is added here. For keys completed at
// run time, such as those from LevelUnlockedKey, checking the fixed start is enough.
static_assert(HasPrefix(DataSaver::CashKey) && HasPrefix(DataSaver::GoldKey) && HasPrefix(DataSaver::globalLevelKey) &&
                  HasPrefix(DataSaver::LevelUnlockedKey) && HasPrefix(DataSaver::LevelCompletedKey) &&
                  HasPrefix(DataSaver::CurrentMissionKey) && HasPrefix(DataSaver::CurrentMissionLevelKey) &&
                  HasPrefix(DataSaver::MissionUnlockedKey) && HasPrefix(DataSaver::MissionCompletedFromGameplayKey) &&
                  HasPrefix(DataSaver::WeaponUnlockKey) && HasPrefix(DataSaver::SelectedWeaponKey) &&
                  HasPrefix(DataSaver::WeaponPartLevelKey) && HasPrefix(DataSaver::LanguageKey) &&
                  HasPrefix(DataSaver::GraphicsKey) && HasPrefix(DataSaver::MusicKey) &&
                  HasPrefix(DataSaver::SoundKey) && HasPrefix(DataSaver::ShowFPSKey) &&
                  HasPrefix(DataSaver::AimSensitivityKey) && HasPrefix(DataSaver::GoldMineCurrentIndexKey) &&
                  HasPrefix(DataSaver::GoldMineRemainingTimeKey) && HasPrefix(DataSaver::GoldMineTimerRunningKey) &&
                  HasPrefix(DataSaver::GoldMineClaimedKey) && HasPrefix(DataSaver::GoldMineCooldownEndTicksKey) &&
                  HasPrefix(DataSaver::CashTreasureFreeClaimedKey) &&
                  HasPrefix(DataSaver::OnBoardingLevel1HelpDialogueKey) &&
                  HasPrefix(DataSaver::DefendMissionLevelKey) && HasPrefix(DataSaver::SplashCutsceneKey) &&
                  HasPrefix(DataSaver::LastCinematicBulletIndexKey),
              "every game key but FirstADShownWithTimerString carries the prefix");

// Joins message and key parts. (Chains of `"literal" + std::string` trip a false -Wrestrict in GCC 12 at -O3.)
std::string Text(std::initializer_list<std::string_view> parts) {
    // Lengths are summed first so that one reserve covers all the appends. The parts are views,
    // often of std::to_string temporaries; those live until the end of the caller's full
    // expression, so the views must not be kept beyond this call.
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (std::string_view part : parts) text.append(part);
    return text;
}

// A bool is an int key that counts as true only when it holds exactly 1.
bool GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same integer form, so a missing key gives defaultValue back. A stored
    // 2 reads as false even when the default is true.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

std::string Join(std::string_view prefix, std::string_view part) {
    return Text({prefix, part});
}

// The underscore between the numbers keeps pairs apart: mission 1 level 11 ends in "1_11" and
// mission 11 level 1 in "11_1", where plain joining would give "111" for both.
std::string Join(std::string_view prefix, int first, int second) {
    return Text({prefix, std::to_string(first), "_", std::to_string(second)});
}

// False (with a logged error) for an empty id, which must never reach a key.
bool CheckId(std::string_view weaponID, std::string_view call) {
    // Without this check an empty id would leave the bare prefix as the key, for example
    // "DS_WEAPON_UNLOCK_", and a flag stored there would belong to no weapon.
    if (!weaponID.empty()) return true;
    engine::Log::Error(Text({"DataSaver: ", call, " with an empty weapon id ignored."}));
    return false;
}

// Constructing a string_view from a null pointer is undefined behaviour, so null becomes an empty
// view. CheckId then refuses it as an id, while GetSelectedWeapon passes it on as an empty
// default.
std::string_view FromC(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Empty (with a logged error) when the id or the part cannot make a key.
std::string PartKey(std::string_view weaponID, WeaponPart part, std::string_view call) {
    // The id is tested before the part, so a call with both wrong logs one error, not two.
    if (!CheckId(weaponID, call)) return {};
    const std::string_view name = WeaponPartName(part);
    if (name.empty()) {
        engine::Log::Error(Text(
            {"DataSaver: ", call, " with unknown weapon part ", std::to_string(static_cast<int>(part)), " ignored."}));
        return {};
    }
    // For the id "kar98" the key is "DS_WEAPON_PART_kar98_" followed by the part name. A real key
    // has at least its prefix, so callers can take an empty result as a refusal.
    return Text({DataSaver::WeaponPartLevelKey, weaponID, "_", name});
}

// The whole text must be one signed decimal 64-bit number: no sign "+", no spaces, no trailing junk.
std::optional<std::int64_t> ParseTicks(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use without calling that an error: "12x"
    // parses as 12 and is rejected only because last is not end. A number beyond 64 bits, such as
    // 9223372036854775808, is rejected through error.
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// The default of 1, here and for the level, matches IsLevelUnlocked, which opens mission 1 level 1
// with nothing stored, so a fresh install points at a playable level.
int DataSaver::CurrentMission() {
    return PlayerPrefs::GetInt(CurrentMissionKey, 1);
}
void DataSaver::SetCurrentMission(int mission) {
    PlayerPrefs::SetInt(CurrentMissionKey, mission);
}
int DataSaver::CurrentMissionLevel() {
    return PlayerPrefs::GetInt(CurrentMissionLevelKey, 1);
}
void DataSaver::SetCurrentMissionLevel(int level) {
    PlayerPrefs::SetInt(CurrentMissionLevelKey, level);
}
int DataSaver::GlobalLevels() {
    return PlayerPrefs::GetInt(globalLevelKey, 1);
}
void DataSaver::SetGlobalLevels(int globalLevel) {
    PlayerPrefs::SetInt(globalLevelKey, globalLevel);
}
// Read as a plain int, not through GetBool, so values other than 0 and 1 come back unchanged.
// CompleteLevel does not touch this key; the caller has to set it.
int DataSaver::MissionCompletedFromGameplay() {
    return PlayerPrefs::GetInt(MissionCompletedFromGameplayKey, 0);
}
void DataSaver::SetMissionCompletedFromGameplay(int value) {
    PlayerPrefs::SetInt(MissionCompletedFromGameplayKey, value);
}
// Held apart from the current mission and level, so switching to the defend level leaves those two
// numbers as they were.
bool DataSaver::PlayDefendMissionLevel() {
    return GetBool(DefendMissionLevelKey, false);
}
void DataSaver::SetPlayDefendMissionLevel(bool value) {
    SetBool(DefendMissionLevelKey, value);
}
bool DataSaver::OnBoardingLevel1HelpDialogue() {
    return GetBool(OnBoardingLevel1HelpDialogueKey, false);
}
void DataSaver::SetOnBoardingLevel1HelpDialogue(bool value) {
    SetBool(OnBoardingLevel1HelpDialogueKey, value);
}
bool DataSaver::SplashCutscenePlayedOnce() {
    return GetBool(SplashCutsceneKey, false);
}
void DataSaver::SetSplashCutscenePlayedOnce(bool value) {
    SetBool(SplashCutsceneKey, value);
}
int DataSaver::FirstADShownWithTimer() {
    return PlayerPrefs::GetInt(FirstADShownWithTimerString, 0);
}
void DataSaver::SetFirstADShownWithTimer(int value) {
    PlayerPrefs::SetInt(FirstADShownWithTimerString, value);
}

int DataSaver::GetCash(int defaultValue) {
    return PlayerPrefs::GetInt(CashKey, defaultValue);
}
void DataSaver::SetCash(int cash) {
    PlayerPrefs::SetInt(CashKey, cash);
}
int DataSaver::GetGold(int defaultValue) {
    return PlayerPrefs::GetInt(GoldKey, defaultValue);
}
void DataSaver::SetGold(int gold) {
    PlayerPrefs::SetInt(GoldKey, gold);
}

bool DataSaver::IsWeaponUnlocked(std::string_view weaponID) {
    // The && stops at an empty id, so no key is built and the store is not read.
    return CheckId(weaponID, "IsWeaponUnlocked") && GetBool(Join(WeaponUnlockKey, weaponID), false);
}
// String literals and char pointers choose this overload over the string_view one because they
// need no user-defined conversion. That routes a null pointer through FromC before a view is made
// from it.
bool DataSaver::IsWeaponUnlocked(const char* weaponID) {
    return IsWeaponUnlocked(FromC(weaponID));
}

void DataSaver::SetWeaponUnlocked(std::string_view weaponID) {
    // Only true is written; this class has no call that locks a weapon again.
    if (CheckId(weaponID, "SetWeaponUnlocked")) SetBool(Join(WeaponUnlockKey, weaponID), true);
}
void DataSaver::SetWeaponUnlocked(const char* weaponID) {
    SetWeaponUnlocked(FromC(weaponID));
}

std::string DataSaver::GetSelectedWeapon(std::string_view defaultWeaponId) {
    return PlayerPrefs::GetString(SelectedWeaponKey, defaultWeaponId);
}
std::string DataSaver::GetSelectedWeapon(const char* defaultWeaponId) {
    return GetSelectedWeapon(FromC(defaultWeaponId));
}

// Neither this nor GetSelectedWeapon looks at the unlock flag, so a caller that wants only
// unlocked weapons selected has to check that first.
void DataSaver::SetSelectedWeapon(std::string_view weaponID) {
    if (CheckId(weaponID, "SetSelectedWeapon")) PlayerPrefs::SetString(SelectedWeaponKey, weaponID);
}
void DataSaver::SetSelectedWeapon(const char* weaponID) {
    SetSelectedWeapon(FromC(weaponID));
}

int DataSaver::GetWeaponPartLevel(std::string_view weaponID, WeaponPart part, int defaultValue) {
    const std::string key = PartKey(weaponID, part, "GetWeaponPartLevel");
    // An empty key means PartKey has already logged the reason, so the default is returned without
    // another message.
    return key.empty() ? defaultValue : PlayerPrefs::GetInt(key, defaultValue);
}
int DataSaver::GetWeaponPartLevel(const char* weaponID, WeaponPart part, int defaultValue) {
    return GetWeaponPartLevel(FromC(weaponID), part, defaultValue);
}

void DataSaver::SetWeaponPartLevel(std::string_view weaponID, WeaponPart part, int level) {
    const std::string key = PartKey(weaponID, part, "SetWeaponPartLevel");
    // This test comes before the level check so that a refused id or part logs its own error
    // alone, and the warning below can name the full key.
    if (key.empty()) return;
    if (level < 0) {
        engine::Log::Warning(Text({"DataSaver: part level ", std::to_string(level), " for ", key, " stored as 0."}));
        level = 0;
    }
    PlayerPrefs::SetInt(key, level);
}
void DataSaver::SetWeaponPartLevel(const char* weaponID, WeaponPart part, int level) {
    SetWeaponPartLevel(FromC(weaponID), part, level);
}

// Mission 2 level 3 gives "DS_LEVEL_UNLOCKED_2_3". The numbers are not range-checked here or in
// the flag methods built on these keys; CompleteLevel checks its own arguments.
std::string DataSaver::GetLevelUnlockedKey(int missionNumber, int levelNumber) {
    return Join(LevelUnlockedKey, missionNumber, levelNumber);
}
std::string DataSaver::GetLevelCompletedKey(int missionNumber, int levelNumber) {
    return Join(LevelCompletedKey, missionNumber, levelNumber);
}
std::string DataSaver::GetMissionKey(int missionNumber) {
    return Join(MissionUnlockedKey, std::to_string(missionNumber));
}

bool DataSaver::IsLevelUnlocked(int missionNumber, int levelNumber) {
    // This is only the default handed to GetBool, so mission 1 level 1 opens without a write and a
    // stored value still takes precedence.
    const bool first = missionNumber == 1 && levelNumber == 1;
    return GetBool(GetLevelUnlockedKey(missionNumber, levelNumber), first);
}
void DataSaver::SetLevelUnlocked(int missionNumber, int levelNumber) {
    SetBool(GetLevelUnlockedKey(missionNumber, levelNumber), true);
}
bool DataSaver::IsLevelCompleted(int missionNumber, int levelNumber) {
    return GetBool(GetLevelCompletedKey(missionNumber, levelNumber), false);
}
void DataSaver::SetLevelCompleted(int missionNumber, int levelNumber) {
    SetBool(GetLevelCompletedKey(missionNumber, levelNumber), true);
}
bool DataSaver::IsMissionUnlocked(int missionNumber) {
    return missionNumber == 1 || GetBool(GetMissionKey(missionNumber), false);
}
void DataSaver::SetMissionUnlocked(int missionNumber) {
    SetBool(GetMissionKey(missionNumber), true);
}

void DataSaver::CompleteLevel(int missionNumber, int levelNumber, int totalMissions, int levelsPerMission) {
    // The bounds are tested before anything is written because the next mission and level are
    // derived from them. With 7 missions of 10 levels, (7, 10) passes while (8, 1) and (1, 11) are
    // refused.
    if (totalMissions < 1 || levelsPerMission < 1 || missionNumber < 1 || missionNumber > totalMissions ||
        levelNumber < 1 || levelNumber > levelsPerMission) {
        engine::Log::Error(Text({"DataSaver: CompleteLevel(", std::to_string(missionNumber), ", ",
                                 std::to_string(levelNumber), ") is outside ", std::to_string(totalMissions),
                                 " missions of ", std::to_string(levelsPerMission), " levels; nothing recorded."}));
        return;
    }
    // Going on would move the current level backwards: replaying mission 1 level 3 while mission 4
    // level 2 is current would set the current level to mission 1 level 4.
    if (IsLevelCompleted(missionNumber, levelNumber)) return;

    // One transaction: a process killed half-way must not leave the level completed with its successor
    // still locked, since a completed level is never processed again.
    engine::PlayerPrefs::Batch batch;
    // The batch object lives until the method returns, so the writes before either exit below fall
    // inside it.
    SetLevelCompleted(missionNumber, levelNumber);
    UpdateGlobalLevel(missionNumber, levelNumber, levelsPerMission);

    // Inside a mission only the level advances: finishing (2, 3) unlocks (2, 4) and makes it
    // current.
    int nextMission = missionNumber;
    int nextLevel = levelNumber + 1;
    if (levelNumber >= levelsPerMission) {
        // For (7, 10) of 7 missions there is no mission 8, so the method leaves before the unlock
        // calls. The completed flag and global number 70 have been written by then.
        if (missionNumber >= totalMissions) {
            // The very last level stays the current one; nothing is left to unlock.
            SetCurrentMission(missionNumber);
            SetCurrentMissionLevel(levelNumber);
            return;
        }
        nextMission = missionNumber + 1;
        nextLevel = 1;
        // A mission and its levels have separate flags. Finishing (2, 10) must open mission 3 here
        // and level (3, 1) below, or the new mission would be open with its first level locked.
        SetMissionUnlocked(nextMission);
    }
    SetLevelUnlocked(nextMission, nextLevel);
    SetCurrentMission(nextMission);
    SetCurrentMissionLevel(nextLevel);
}

int DataSaver::GetGlobalLevelNumber(int missionNumber, int levelNumber, int levelsPerMission) {
    // Mission 3 level 4 with 10 levels each gives 4 + 10 * 2 = 24. The sum is done in 64 bits
    // because it can leave the int range; even with extreme int arguments the product stays near
    // 2^62, so the 64-bit sum cannot overflow.
    const std::int64_t number =
        static_cast<std::int64_t>(levelNumber) +
        static_cast<std::int64_t>(levelsPerMission) * (static_cast<std::int64_t>(missionNumber) - 1);
    // Both limits are tested before the cast, since narrowing an out-of-range number would give an
    // unrelated one.
    if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (number < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

// Stores whatever the arguments give, even a number lower than the one held. For replays it is the
// completed check in CompleteLevel that keeps the value from dropping.
void DataSaver::UpdateGlobalLevel(int missionNumber, int levelNumber, int levelsPerMission) {
    SetGlobalLevels(GetGlobalLevelNumber(missionNumber, levelNumber, levelsPerMission));
}

// Settings are stored and returned without range checks, so code that uses the language or
// graphics index must itself handle one outside its list.
int DataSaver::GetLanguageIndex(int defaultValue) {
    return PlayerPrefs::GetInt(LanguageKey, defaultValue);
}
void DataSaver::SetLanguageIndex(int value) {
    PlayerPrefs::SetInt(LanguageKey, value);
}
int DataSaver::GetGraphicsIndex(int defaultValue) {
    return PlayerPrefs::GetInt(GraphicsKey, defaultValue);
}
void DataSaver::SetGraphicsIndex(int value) {
    PlayerPrefs::SetInt(GraphicsKey, value);
}
bool DataSaver::GetMusicOn(bool defaultValue) {
    return GetBool(MusicKey, defaultValue);
}
void DataSaver::SetMusicOn(bool value) {
    SetBool(MusicKey, value);
}
bool DataSaver::GetSoundOn(bool defaultValue) {
    return GetBool(SoundKey, defaultValue);
}
void DataSaver::SetSoundOn(bool value) {
    SetBool(SoundKey, value);
}
bool DataSaver::GetShowFPS(bool defaultValue) {
    return GetBool(ShowFPSKey, defaultValue);
}
void DataSaver::SetShowFPS(bool value) {
    SetBool(ShowFPSKey, value);
}
float DataSaver::GetAimSensitivity(float defaultValue) {
    return PlayerPrefs::GetFloat(AimSensitivityKey, defaultValue);
}
void DataSaver::SetAimSensitivity(float value) {
    PlayerPrefs::SetFloat(AimSensitivityKey, value);
}

int DataSaver::GetGoldMineIndex(int defaultValue) {
    return PlayerPrefs::GetInt(GoldMineCurrentIndexKey, defaultValue);
}
void DataSaver::SetGoldMineIndex(int index) {
    PlayerPrefs::SetInt(GoldMineCurrentIndexKey, index);
}
float DataSaver::GetGoldMineRemainingTime(float defaultValue) {
    return PlayerPrefs::GetFloat(GoldMineRemainingTimeKey, defaultValue);
}
void DataSaver::SetGoldMineRemainingTime(float seconds) {
    PlayerPrefs::SetFloat(GoldMineRemainingTimeKey, seconds);
}
bool DataSaver::GetGoldMineTimerRunning(bool defaultValue) {
    return GetBool(GoldMineTimerRunningKey, defaultValue);
}
void DataSaver::SetGoldMineTimerRunning(bool value) {
    SetBool(GoldMineTimerRunningKey, value);
}
// Each index has a flag of its own: index 2 uses "DS_GM_CLAIMED_2". The setter takes a value, so
// unlike a weapon unlock a claim can be cleared again.
bool DataSaver::GetGoldMineClaimed(int index) {
    return GetBool(Join(GoldMineClaimedKey, std::to_string(index)), false);
}
void DataSaver::SetGoldMineClaimed(int index, bool value) {
    SetBool(Join(GoldMineClaimedKey, std::to_string(index)), value);
}

std::int64_t DataSaver::GetGoldMineCooldownEndTicks(std::int64_t defaultValue) {
    // The default is turned into text too, so a missing key goes through the same parse and comes
    // back as defaultValue. Only unreadable text ends in the 0 below, whatever default was passed.
    const std::string text = PlayerPrefs::GetString(GoldMineCooldownEndTicksKey, std::to_string(defaultValue));
    if (const std::optional<std::int64_t> ticks = ParseTicks(text)) return *ticks;
    engine::Log::Error(Text(
        {"DataSaver: ", GoldMineCooldownEndTicksKey, " holds \"", text, "\", not a whole 64-bit number; read as 0."}));
    return 0;
}
void DataSaver::SetGoldMineCooldownEndTicks(std::int64_t ticks) {
    // Text is used because present-day tick counts exceed 6 * 10^17, far beyond a 32-bit int, and
    // a float keeps only about 7 digits. The output of std::to_string is a form ParseTicks accepts
    // in full.
    PlayerPrefs::SetString(GoldMineCooldownEndTicksKey, std::to_string(ticks));
}

bool DataSaver::IsCashTreasureFreeClaimed() {
    return GetBool(CashTreasureFreeClaimedKey, false);
}
void DataSaver::SetCashTreasureFreeClaimed(bool value) {
    SetBool(CashTreasureFreeClaimedKey, value);
}

int DataSaver::GetLastCinematicBulletIndex(int defaultValue) {
    // With a default of -1 a stored -1 looks the same as a missing key, while index 0 stays
    // distinct from both.
    return PlayerPrefs::GetInt(LastCinematicBulletIndexKey, defaultValue);
}
void DataSaver::SetLastCinematicBulletIndex(int index) {
    PlayerPrefs::SetInt(LastCinematicBulletIndexKey, index);
}

}  // namespace game
