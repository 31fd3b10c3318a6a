/*
 * Turns each remembered value into a typed read or write of the preference store, which is the one
 * state these functions share. Reads of earned progress go through ReadProgress, which repairs or
 * sets aside values of the wrong type; settings and one-shot flags go through the store's plain
 * getters and fall back to their default. Weapon ids and parts are checked before a key is built
 * from them. CompleteLevel sits on top of the simple getters and setters and moves the player from
 * a finished level to the next one inside one batch of writes.
 */
#include "game/state/DataSaver.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "engine/log/Format.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

namespace {

using engine::PlayerPrefs;

// WholeNumber checks against the limits of int while ReadProgress takes the store's std::int32_t,
// so equal widths mean a number that passes here also fits there.
static_assert(sizeof(int) == sizeof(std::int32_t), "preference integers are 32 bits");

constexpr bool HasPrefix(std::string_view key) {
    return key.starts_with(DataSaver::Prefix);
}
// Checked when compiling, at no cost in the running game. The list is written by hand, so a new
// key is covered once it is added here.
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

using engine::Concat;

// The whole number a value of another type stands for ("3", 3.0f), if it stands for one in the int range.
std::optional<int> WholeNumber(const engine::PreferenceValue& value) {
    // The comparison is done in double because a float cannot hold 2147483647 exactly: it rounds
    // to 2147483648, which is then correctly refused instead of overflowing the cast. 3.0 gives 3;
    // 3.5 fails the trunc test, and NaN and infinity fail isfinite.
    if (const float* number = std::get_if<float>(&value)) {
        const double whole = static_cast<double>(*number);
        if (std::isfinite(whole) && std::trunc(whole) == whole && whole >= std::numeric_limits<int>::min() &&
            whole <= std::numeric_limits<int>::max())
            return static_cast<int>(whole);
        return std::nullopt;
    }
    // The text must be used up to its end: "12" gives 12, while "12a", " 12" and "+12" give
    // nothing. A number too large for int comes back from from_chars as an error, so it is refused
    // and not cut down.
    if (const std::string* text = std::get_if<std::string>(&value)) {
        int parsed = 0;
        const char* end = text->data() + text->size();
        const auto [last, error] = std::from_chars(text->data(), end, parsed);
        if (error == std::errc() && last == end && !text->empty()) return parsed;
    }
    return std::nullopt;
}

// Text is put in quotes so that an empty value or stray spaces can be seen in the log. The last
// case covers what is neither float nor text; ReadProgress returns integers before it calls this.
std::string Describe(const engine::PreferenceValue& value) {
    if (const float* number = std::get_if<float>(&value)) return Concat({"the float ", engine::FormatValue(*number)});
    if (const std::string* text = std::get_if<std::string>(&value)) return Concat({"the text \"", *text, "\""});
    return "an integer";
}

// Progress the player earned is never given up to a type mismatch. The store's rule (a key of another type
// reads the default) would put the player back to the start, and the next write would make that for good.
// So a progress key holding a whole number of another type is read as that number and stored again as an
// integer (logged once, since it is then repaired); one holding anything else reads the default (logged) and
// its value is kept under "<key>_UNREADABLE" before anything can overwrite the key.
int ReadProgress(std::string_view key, int defaultValue) {
    // Fetched with its type, since GetInt would hide a mismatch behind the default.
    const std::optional<engine::PreferenceValue> stored = PlayerPrefs::Get(key);
    // A missing key is the normal state of a fresh install: no log line and no write, so the
    // default is not fixed in the store.
    if (!stored) return defaultValue;
    if (const std::int32_t* value = std::get_if<std::int32_t>(&*stored)) return *value;
    if (const std::optional<int> whole = WholeNumber(*stored)) {
        engine::Log::Warning(Concat({"DataSaver: ", key, " held ", Describe(*stored), "; read as ",
                                     std::to_string(*whole), " and stored again as an integer."}));
        // After this write the next read takes the integer branch above, which is why the warning
        // does not come back for the same value.
        PlayerPrefs::SetInt(key, *whole);
        return *whole;
    }
    const std::string aside = Concat({key, "_UNREADABLE"});
    // The first value set aside is kept, so repeated reads of the same bad key do not write it
    // again. The key itself is left as it is: until something overwrites it, each read comes back
    // here and logs the error again.
    if (!PlayerPrefs::HasKey(aside)) {
        const std::string* text = std::get_if<std::string>(&*stored);
        // Integers have returned by now, so a value that is not text is taken as a float, such as
        // 3.5, and kept in its text form.
        PlayerPrefs::SetString(aside, text != nullptr ? *text : engine::FormatValue(std::get<float>(*stored)));
    }
    engine::Log::Error(Concat({"DataSaver: ", key, " holds ", Describe(*stored), ", not a whole number; read as ",
                               std::to_string(defaultValue), " (the value is kept under ", aside, ")."}));
    return defaultValue;
}

// A number the game counts from 1 (missions, levels). Anything below is no progress a player can have made
// (a damaged or hand-edited store): it reads as 1, logged, and the rest of the progress stays as it is.
int ReadCount(std::string_view key) {
    // The default of 1 makes a fresh install start at the first mission and level without a
    // warning. A value below 1 is replaced in the result but not in the store, so it is logged on
    // each read until a new number is written.
    const int value = ReadProgress(key, 1);
    if (value >= 1) return value;
    engine::Log::Warning(
        Concat({"DataSaver: ", key, " holds ", std::to_string(value), ", which no progress can reach; read as 1."}));
    return 1;
}

// A bool is an int key that counts as true only when it holds exactly 1.
bool GetBool(std::string_view key, bool defaultValue) {
    // The default is passed as 1 or 0 so that a missing key goes through the same test as a stored
    // one. A stored 2 reads as false, even where the default is true.
    return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}
// A progress flag (unlocks, completions): a bool read under the progress rule above.
bool GetProgressFlag(std::string_view key, bool defaultValue) {
    // A flag held as 1.0 or "1" is repaired to the integer 1 and reads as true. Text such as
    // "true" is no whole number, so it reads as the default and is set aside.
    return ReadProgress(key, defaultValue ? 1 : 0) == 1;
}
void SetBool(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

std::string Join(std::string_view prefix, std::string_view part) {
    return Concat({prefix, part});
}

// The separator keeps the pairs apart: mission 1 level 11 ends in "1_11" and mission 11 level 1 in
// "11_1", where both would otherwise end in "111".
std::string Join(std::string_view prefix, int first, int second) {
    return Concat({prefix, std::to_string(first), "_", std::to_string(second)});
}

// False (with a logged error) for an empty id, which must never reach a key.
bool CheckId(std::string_view weaponID, std::string_view call) {
    // An empty id would otherwise give the bare prefix as key, one entry shared by every caller
    // that passes no id.
    if (!weaponID.empty()) return true;
    engine::Log::Error(Concat({"DataSaver: ", call, " with an empty weapon id ignored."}));
    return false;
}

// Building a string_view from a null pointer is undefined behaviour, so the const char* overloads
// pass through here first. Null becomes the empty id, which CheckId then refuses.
std::string_view FromC(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// Empty (with a logged error) when the id or the part cannot make a key.
std::string PartKey(std::string_view weaponID, WeaponPart part, std::string_view call) {
    // An empty result can serve as the failure sign because a valid key starts with the prefix and
    // so has text. Callers must test for it before they touch the store.
    if (!CheckId(weaponID, call)) return {};
    const std::string_view name = WeaponPartName(part);
    if (name.empty()) {
        engine::Log::Error(Concat(
            {"DataSaver: ", call, " with unknown weapon part ", std::to_string(static_cast<int>(part)), " ignored."}));
        return {};
    }
    return Concat({DataSaver::WeaponPartLevelKey, weaponID, "_", name});
}

// The whole text must be one signed decimal 64-bit number: no sign "+", no spaces, no trailing junk.
std::optional<std::int64_t> ParseTicks(std::string_view text) {
    // Both the error code and the end position are needed: "12x" parses without an error but stops
    // at the x, and a number beyond 64 bits is read to its end but reports an error.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || last != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

int DataSaver::CurrentMission() {
    return ReadCount(CurrentMissionKey);
}
// Stored without a check; a number below 1 is corrected by ReadCount when it is read back.
void DataSaver::SetCurrentMission(int mission) {
    PlayerPrefs::SetInt(CurrentMissionKey, mission);
}
int DataSaver::CurrentMissionLevel() {
    return ReadCount(CurrentMissionLevelKey);
}
void DataSaver::SetCurrentMissionLevel(int level) {
    PlayerPrefs::SetInt(CurrentMissionLevelKey, level);
}
int DataSaver::GlobalLevels() {
    // Read under the progress rule but without the lower limit of ReadCount, so a stored 0 or
    // negative number is returned as it is.
    return ReadProgress(globalLevelKey, 1);
}
void DataSaver::SetGlobalLevels(int globalLevel) {
    PlayerPrefs::SetInt(globalLevelKey, globalLevel);
}
int DataSaver::MissionCompletedFromGameplay() {
    // A plain store read, outside the progress rule: a value of another type gives 0, with no
    // repair and nothing set aside. The other one-shot flags below work the same way.
    return PlayerPrefs::GetInt(MissionCompletedFromGameplayKey, 0);
}
void DataSaver::SetMissionCompletedFromGameplay(int value) {
    PlayerPrefs::SetInt(MissionCompletedFromGameplayKey, value);
}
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

// A balance of 250.0 or "250" is read as 250 and repaired. Negative balances pass through
// unchanged. The default is returned for a missing key and is not stored.
int DataSaver::GetCash(int defaultValue) {
    return ReadProgress(CashKey, defaultValue);
}
void DataSaver::SetCash(int cash) {
    PlayerPrefs::SetInt(CashKey, cash);
}
int DataSaver::GetGold(int defaultValue) {
    return ReadProgress(GoldKey, defaultValue);
}
void DataSaver::SetGold(int gold) {
    PlayerPrefs::SetInt(GoldKey, gold);
}

bool DataSaver::IsWeaponUnlocked(std::string_view weaponID) {
    // CheckId comes first, so for an empty id the store is not read and the answer is false.
    return CheckId(weaponID, "IsWeaponUnlocked") && GetProgressFlag(Join(WeaponUnlockKey, weaponID), false);
}
bool DataSaver::IsWeaponUnlocked(const char* weaponID) {
    return IsWeaponUnlocked(FromC(weaponID));
}

// Writes true and nothing else; there is no call here that locks a weapon again.
void DataSaver::SetWeaponUnlocked(std::string_view weaponID) {
    if (CheckId(weaponID, "SetWeaponUnlocked")) SetBool(Join(WeaponUnlockKey, weaponID), true);
}
void DataSaver::SetWeaponUnlocked(const char* weaponID) {
    SetWeaponUnlocked(FromC(weaponID));
}

std::string DataSaver::GetSelectedWeapon(std::string_view defaultWeaponId) {
    // The stored id is returned as it stands, without a test that the weapon is unlocked or
    // exists, so callers have to cope with an id they do not know.
    return PlayerPrefs::GetString(SelectedWeaponKey, defaultWeaponId);
}
std::string DataSaver::GetSelectedWeapon(const char* defaultWeaponId) {
    return GetSelectedWeapon(FromC(defaultWeaponId));
}

void DataSaver::SetSelectedWeapon(std::string_view weaponID) {
    // An empty id is logged and the earlier selection stays in place.
    if (CheckId(weaponID, "SetSelectedWeapon")) PlayerPrefs::SetString(SelectedWeaponKey, weaponID);
}
void DataSaver::SetSelectedWeapon(const char* weaponID) {
    SetSelectedWeapon(FromC(weaponID));
}

int DataSaver::GetWeaponPartLevel(std::string_view weaponID, WeaponPart part, int defaultValue) {
    const std::string key = PartKey(weaponID, part, "GetWeaponPartLevel");
    // A refused id or part gives the caller's default without reading the store. Otherwise the
    // level falls under the progress rule, so a paid upgrade is not lost to a value of the wrong
    // type.
    return key.empty() ? defaultValue : ReadProgress(key, defaultValue);
}
int DataSaver::GetWeaponPartLevel(const char* weaponID, WeaponPart part, int defaultValue) {
    return GetWeaponPartLevel(FromC(weaponID), part, defaultValue);
}

void DataSaver::SetWeaponPartLevel(std::string_view weaponID, WeaponPart part, int level) {
    const std::string key = PartKey(weaponID, part, "SetWeaponPartLevel");
    if (key.empty()) return;
    // The limit is applied on writing; the read above returns the stored number without one. There
    // is no upper limit on either side.
    if (level < 0) {
        engine::Log::Warning(Concat({"DataSaver: part level ", std::to_string(level), " for ", key, " stored as 0."}));
        level = 0;
    }
    PlayerPrefs::SetInt(key, level);
}
void DataSaver::SetWeaponPartLevel(const char* weaponID, WeaponPart part, int level) {
    SetWeaponPartLevel(FromC(weaponID), part, level);
}

std::string DataSaver::GetLevelUnlockedKey(int missionNumber, int levelNumber) {
    // Mission 2 level 5 gives "DS_LEVEL_UNLOCKED_2_5". The numbers are not checked, so any pair
    // makes a key.
    return Join(LevelUnlockedKey, missionNumber, levelNumber);
}
std::string DataSaver::GetLevelCompletedKey(int missionNumber, int levelNumber) {
    return Join(LevelCompletedKey, missionNumber, levelNumber);
}
std::string DataSaver::GetMissionKey(int missionNumber) {
    return Join(MissionUnlockedKey, std::to_string(missionNumber));
}

bool DataSaver::IsLevelUnlocked(int missionNumber, int levelNumber) {
    // Level 1 of mission 1 is open through its default, not through a stored flag, so a fresh
    // install needs no setup. A stored 0 would still lock it, unlike mission 1 itself, which is
    // answered without the store.
    const bool first = missionNumber == 1 && levelNumber == 1;
    return GetProgressFlag(GetLevelUnlockedKey(missionNumber, levelNumber), first);
}
void DataSaver::SetLevelUnlocked(int missionNumber, int levelNumber) {
    SetBool(GetLevelUnlockedKey(missionNumber, levelNumber), true);
}
bool DataSaver::IsLevelCompleted(int missionNumber, int levelNumber) {
    return GetProgressFlag(GetLevelCompletedKey(missionNumber, levelNumber), false);
}
void DataSaver::SetLevelCompleted(int missionNumber, int levelNumber) {
    SetBool(GetLevelCompletedKey(missionNumber, levelNumber), true);
}
bool DataSaver::IsMissionUnlocked(int missionNumber) {
    // The test for mission 1 short-circuits, so not even a stored 0 can lock it.
    return missionNumber == 1 || GetProgressFlag(GetMissionKey(missionNumber), false);
}
void DataSaver::SetMissionUnlocked(int missionNumber) {
    SetBool(GetMissionKey(missionNumber), true);
}

void DataSaver::CompleteLevel(int missionNumber, int levelNumber, int totalMissions, int levelsPerMission) {
    // The limits are checked before anything is written, so a bad call leaves no flag for a level
    // that does not exist. The sizes come first: with fewer than one mission or level no number
    // could be valid.
    if (totalMissions < 1 || levelsPerMission < 1 || missionNumber < 1 || missionNumber > totalMissions ||
        levelNumber < 1 || levelNumber > levelsPerMission) {
        engine::Log::Error(Concat({"DataSaver: CompleteLevel(", std::to_string(missionNumber), ", ",
                                   std::to_string(levelNumber), ") is outside ", std::to_string(totalMissions),
                                   " missions of ", std::to_string(levelsPerMission), " levels; nothing recorded."}));
        return;
    }
    // Leaving here on a replay keeps the current mission and level from jumping back: replaying
    // level 2 while at level 7 must not make level 3 current again.
    if (IsLevelCompleted(missionNumber, levelNumber)) return;

    // One transaction: a process killed half-way must not leave the level completed with its successor
    // still locked, since a completed level is never processed again.
    engine::PlayerPrefs::Batch batch;
    // The batch lives until the function returns, so the writes on both ways out, the early return
    // for the last level included, fall within it.
    SetLevelCompleted(missionNumber, levelNumber);
    // Uses the level just finished, not the next one: mission 2 level 3 with 10 levels per mission
    // stores 13.
    UpdateGlobalLevel(missionNumber, levelNumber, levelsPerMission);

    int nextMission = missionNumber;
    int nextLevel = levelNumber + 1;
    // With 10 levels per mission, mission 3 level 4 leads to mission 3 level 5, and mission 3
    // level 10 leads to mission 4 level 1. The check at the top has ruled out larger level
    // numbers, so this means exactly the last level.
    if (levelNumber >= levelsPerMission) {
        if (missionNumber >= totalMissions) {
            // The very last level stays the current one; nothing is left to unlock.
            SetCurrentMission(missionNumber);
            SetCurrentMissionLevel(levelNumber);
            return;
        }
        nextMission = missionNumber + 1;
        nextLevel = 1;
        // The mission and its first level have separate flags. This sets the mission's; the common
        // path below sets the level's, and without both the next mission would be open with its
        // first level locked.
        SetMissionUnlocked(nextMission);
    }
    // The unlock and the current position are written from the same pair, so the level to play
    // next is one that is open.
    SetLevelUnlocked(nextMission, nextLevel);
    SetCurrentMission(nextMission);
    SetCurrentMissionLevel(nextLevel);
}

int DataSaver::GetGlobalLevelNumber(int missionNumber, int levelNumber, int levelsPerMission) {
    // Worked out in 64 bits, where the product of two int-sized factors fits, and then clamped.
    // Level 5 of mission 3 with 10 levels each gives 5 + 10 × 2 = 25.
    const std::int64_t number =
        static_cast<std::int64_t>(levelNumber) +
        static_cast<std::int64_t>(levelsPerMission) * (static_cast<std::int64_t>(missionNumber) - 1);
    if (number > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (number < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

void DataSaver::UpdateGlobalLevel(int missionNumber, int levelNumber, int levelsPerMission) {
    SetGlobalLevels(GetGlobalLevelNumber(missionNumber, levelNumber, levelsPerMission));
}

int DataSaver::GetLanguageIndex(int defaultValue) {
    // Settings use the plain reads: a value of the wrong type costs the player a choice, not
    // progress, so the default will do. Indices are neither checked nor clamped on either side, so
    // callers must check the range before using one to look something up.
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
    // Returned as stored, with no limits applied; the same holds for the value written below.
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
bool DataSaver::GetGoldMineClaimed(int index) {
    // Each index has its own key, so index 3 uses "DS_GM_CLAIMED_3" and claiming one leaves the
    // others alone.
    return GetBool(Join(GoldMineClaimedKey, std::to_string(index)), false);
}
void DataSaver::SetGoldMineClaimed(int index, bool value) {
    SetBool(Join(GoldMineClaimedKey, std::to_string(index)), value);
}

std::int64_t DataSaver::GetGoldMineCooldownEndTicks(std::int64_t defaultValue) {
    // The default makes the round trip as text, so a missing key parses back to exactly
    // defaultValue. Text that does not parse gives 0 instead, whatever default the caller passed.
    const std::string text = PlayerPrefs::GetString(GoldMineCooldownEndTicksKey, std::to_string(defaultValue));
    if (const std::optional<std::int64_t> ticks = ParseTicks(text)) return *ticks;
    engine::Log::Error(Concat(
        {"DataSaver: ", GoldMineCooldownEndTicksKey, " holds \"", text, "\", not a whole 64-bit number; read as 0."}));
    return 0;
}
void DataSaver::SetGoldMineCooldownEndTicks(std::int64_t ticks) {
    // Kept as text because present-day tick counts are far beyond a 32-bit integer and a float
    // would round them.
    PlayerPrefs::SetString(GoldMineCooldownEndTicksKey, std::to_string(ticks));
}

bool DataSaver::IsCashTreasureFreeClaimed() {
    return GetBool(CashTreasureFreeClaimedKey, false);
}
void DataSaver::SetCashTreasureFreeClaimed(bool value) {
    SetBool(CashTreasureFreeClaimedKey, value);
}

int DataSaver::GetLastCinematicBulletIndex(int defaultValue) {
    // Since any integer may be stored, a result equal to the default does not prove that the key
    // is missing.
    return PlayerPrefs::GetInt(LastCinematicBulletIndexKey, defaultValue);
}
void DataSaver::SetLastCinematicBulletIndex(int index) {
    PlayerPrefs::SetInt(LastCinematicBulletIndexKey, index);
}

}  // namespace game
