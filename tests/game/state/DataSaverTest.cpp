/*
 * Pins down how player progress, currency and settings are kept: the exact preference keys, the
 * stored types, the defaults, and what happens to damaged or impossible values. The tests write
 * through DataSaver, or plant raw values through PlayerPrefs, then read back through DataSaver and
 * compare the whole store and the captured log with what is expected. Both store and log come from
 * the shared fixture. Many tests loop over a table of cases, clearing the store or the log between
 * rows where a leftover would spoil the comparison.
 */
#include "game/state/DataSaver.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "StateFixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceValue;
using Values = std::map<std::string, PreferenceValue>;

class DataSaverTest : public testing::StateFixture {};

TEST_F(DataSaverTest, FreshInstallReadsTheDefaultsAndWritesNothing) {
    EXPECT_EQ(DataSaver::CurrentMission(), 1);
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 1);
    EXPECT_EQ(DataSaver::GlobalLevels(), 1);
    // Mission 1 and its first level are open with no key stored, otherwise a new player would have
    // nothing to play.
    EXPECT_TRUE(DataSaver::IsMissionUnlocked(1));
    EXPECT_FALSE(DataSaver::IsMissionUnlocked(2));
    EXPECT_TRUE(DataSaver::IsLevelUnlocked(1, 1));
    EXPECT_FALSE(DataSaver::IsLevelUnlocked(1, 2));
    EXPECT_FALSE(DataSaver::IsLevelUnlocked(2, 1));
    EXPECT_FALSE(DataSaver::IsLevelCompleted(1, 1));
    EXPECT_EQ(DataSaver::GetCash(), 0);
    EXPECT_EQ(DataSaver::GetGold(), 0);
    // The default selection names a weapon that is not recorded as unlocked, so being selected
    // must not be taken as proof of being unlocked.
    EXPECT_EQ(DataSaver::GetSelectedWeapon(), "kar98");
    EXPECT_FALSE(DataSaver::IsWeaponUnlocked("kar98"));
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Scope), 0);
    EXPECT_EQ(DataSaver::MissionCompletedFromGameplay(), 0);
    EXPECT_FALSE(DataSaver::PlayDefendMissionLevel());
    EXPECT_EQ(DataSaver::GetLanguageIndex(), 0);
    EXPECT_EQ(DataSaver::GetGraphicsIndex(), 1);
    EXPECT_TRUE(DataSaver::GetMusicOn());
    EXPECT_TRUE(DataSaver::GetSoundOn());
    EXPECT_FALSE(DataSaver::GetShowFPS());
    // The fallback belongs to the caller here: with no key stored, the value passed in comes back
    // unchanged.
    EXPECT_EQ(DataSaver::GetAimSensitivity(0.6f), 0.6f);
    EXPECT_EQ(DataSaver::GetGoldMineCooldownEndTicks(), 0);
    EXPECT_EQ(DataSaver::GetLastCinematicBulletIndex(), -1);
    EXPECT_EQ(DataSaver::FirstADShownWithTimer(), 0);
    // Runs after the reads above to prove that none of them saved its default. A missing key is
    // not logged as a problem either.
    EXPECT_TRUE(store.Snapshot().empty());
    EXPECT_EQ(log.Count(), 0u);
}

// Each setter writes exactly one key, spelled exactly so, and the matching getter reads it back.
TEST_F(DataSaverTest, EveryAccessorUsesItsExactKey) {
    struct Case {
        const char* key;
        // The type counts as well as the value, because variants holding different alternatives
        // are never equal. Bools are expected as the int 1 or 0, and the 64-bit tick count as
        // text.
        PreferenceValue stored;
        std::function<void()> write;
        std::function<bool()> readsBack;
    };
    // Where the fresh-install test shows a default, the row writes something else, such as
    // graphics 0 against 1 or music off against on. Otherwise readsBack could pass on the default
    // even if nothing had been stored.
    const Case cases[] = {
        {"DS_CASH", 5, [] { DataSaver::SetCash(5); }, [] { return DataSaver::GetCash() == 5; }},
        {"DS_GOLD", -6, [] { DataSaver::SetGold(-6); }, [] { return DataSaver::GetGold() == -6; }},
        {"DS_globalLevel", 4, [] { DataSaver::SetGlobalLevels(4); }, [] { return DataSaver::GlobalLevels() == 4; }},
        {"DS_LEVEL_UNLOCKED_2_3", 1, [] { DataSaver::SetLevelUnlocked(2, 3); },
         [] { return DataSaver::IsLevelUnlocked(2, 3); }},
        {"DS_LEVEL_COMPLETED_12_10", 1, [] { DataSaver::SetLevelCompleted(12, 10); },
         [] { return DataSaver::IsLevelCompleted(12, 10); }},
        {"DS_CURRENT_MISSION", 3, [] { DataSaver::SetCurrentMission(3); },
         [] { return DataSaver::CurrentMission() == 3; }},
        {"DS_CURRENT_MISSION_LEVEL", 4, [] { DataSaver::SetCurrentMissionLevel(4); },
         [] { return DataSaver::CurrentMissionLevel() == 4; }},
        {"DS_MISSION_UNLOCKED_2", 1, [] { DataSaver::SetMissionUnlocked(2); },
         [] { return DataSaver::IsMissionUnlocked(2); }},
        {"DS_MissionCompletedFromGameplayKey", 1, [] { DataSaver::SetMissionCompletedFromGameplay(1); },
         [] { return DataSaver::MissionCompletedFromGameplay() == 1; }},
        {"DS_WEAPON_UNLOCK_kar98", 1, [] { DataSaver::SetWeaponUnlocked("kar98"); },
         [] { return DataSaver::IsWeaponUnlocked("kar98"); }},
        {"DS_SELECTED_WEAPON", std::string("m24"), [] { DataSaver::SetSelectedWeapon("m24"); },
         [] { return DataSaver::GetSelectedWeapon() == "m24"; }},
        {"DS_WEAPON_PART_kar98_Barrel", 2, [] { DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Barrel, 2); },
         [] { return DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Barrel) == 2; }},
        {"DS_WEAPON_PART_awm_Stock", 3, [] { DataSaver::SetWeaponPartLevel(std::string("awm"), WeaponPart::Stock, 3); },
         [] { return DataSaver::GetWeaponPartLevel("awm", WeaponPart::Stock) == 3; }},
        {"DS_LANGUAGE_INDEX", 2, [] { DataSaver::SetLanguageIndex(2); },
         [] { return DataSaver::GetLanguageIndex() == 2; }},
        {"DS_GRAPHICS_INDEX", 0, [] { DataSaver::SetGraphicsIndex(0); },
         [] { return DataSaver::GetGraphicsIndex() == 0; }},
        {"DS_MUSIC_ON", 0, [] { DataSaver::SetMusicOn(false); }, [] { return !DataSaver::GetMusicOn(); }},
        {"DS_SOUND_ON", 0, [] { DataSaver::SetSoundOn(false); }, [] { return !DataSaver::GetSoundOn(); }},
        {"DS_SHOW_FPS", 1, [] { DataSaver::SetShowFPS(true); }, [] { return DataSaver::GetShowFPS(); }},
        {"DS_AIM_SENSITIVITY", 0.75f, [] { DataSaver::SetAimSensitivity(0.75f); },
         [] { return DataSaver::GetAimSensitivity(0.1f) == 0.75f; }},
        {"DS_GM_CURRENT_INDEX", 3, [] { DataSaver::SetGoldMineIndex(3); },
         [] { return DataSaver::GetGoldMineIndex() == 3; }},
        {"DS_GM_REMAINING_TIME", 12.5f, [] { DataSaver::SetGoldMineRemainingTime(12.5f); },
         [] { return DataSaver::GetGoldMineRemainingTime(0.0f) == 12.5f; }},
        {"DS_GM_TIMER_RUNNING", 1, [] { DataSaver::SetGoldMineTimerRunning(true); },
         [] { return DataSaver::GetGoldMineTimerRunning(); }},
        {"DS_GM_CLAIMED_4", 1, [] { DataSaver::SetGoldMineClaimed(4, true); },
         [] { return DataSaver::GetGoldMineClaimed(4); }},
        {"DS_GM_COOLDOWN_END_TICKS", std::string("638400000000000000"),
         [] { DataSaver::SetGoldMineCooldownEndTicks(638400000000000000); },
         [] { return DataSaver::GetGoldMineCooldownEndTicks() == 638400000000000000; }},
        {"DS_CT_FREE_CLAIMED", 1, [] { DataSaver::SetCashTreasureFreeClaimed(true); },
         [] { return DataSaver::IsCashTreasureFreeClaimed(); }},
        {"DS_OnBoardingLevel1HelpDialogueKey", 1, [] { DataSaver::SetOnBoardingLevel1HelpDialogue(true); },
         [] { return DataSaver::OnBoardingLevel1HelpDialogue(); }},
        {"DS_DefendMissionLevelKey", 1, [] { DataSaver::SetPlayDefendMissionLevel(true); },
         [] { return DataSaver::PlayDefendMissionLevel(); }},
        {"DS_SplashCutsceneKey", 1, [] { DataSaver::SetSplashCutscenePlayedOnce(true); },
         [] { return DataSaver::SplashCutscenePlayedOnce(); }},
        {"DS_LAST_CINEMATIC_BULLET_INDEX", -5, [] { DataSaver::SetLastCinematicBulletIndex(-5); },
         [] { return DataSaver::GetLastCinematicBulletIndex() == -5; }},
        {"FirstADShownWithTimerString", 1, [] { DataSaver::SetFirstADShownWithTimer(1); },
         [] { return DataSaver::FirstADShownWithTimer() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this the keys of earlier rows would still be there and the one-key comparison
        // below would fail.
        store.DeleteAll();
        c.write();
        // Comparing the whole store, not just the one key, also catches a setter that writes a
        // second key on the side.
        EXPECT_EQ(store.Snapshot(), (Values{{c.key, c.stored}}));
        EXPECT_TRUE(c.readsBack());
    }
    // The key helpers put the mission before the level and do not pad numbers, so level 10 of
    // mission 1 ends in 1_10. Changing this format would orphan progress already saved.
    EXPECT_EQ(DataSaver::GetLevelUnlockedKey(2, 3), "DS_LEVEL_UNLOCKED_2_3");
    EXPECT_EQ(DataSaver::GetLevelCompletedKey(1, 10), "DS_LEVEL_COMPLETED_1_10");
    EXPECT_EQ(DataSaver::GetMissionKey(7), "DS_MISSION_UNLOCKED_7");
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(DataSaverTest, BoolsAreTrueOnlyForExactlyOne) {
    struct Case {
        const char* name;
        // A callable that plants the raw value; inside the loop c.store() is this field, not the
        // fixture's store.
        std::function<void()> store;
        bool musicOn;
    };
    const Case cases[] = {
        {"1", [] { PlayerPrefs::SetInt(DataSaver::MusicKey, 1); }, true},
        {"0", [] { PlayerPrefs::SetInt(DataSaver::MusicKey, 0); }, false},
        {"2", [] { PlayerPrefs::SetInt(DataSaver::MusicKey, 2); }, false},
        {"-1", [] { PlayerPrefs::SetInt(DataSaver::MusicKey, -1); }, false},
        {"a float 1.0 is another type: the default", [] { PlayerPrefs::SetFloat(DataSaver::MusicKey, 1.0f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        // Passing true as the default tells the outcomes apart: false for 0, 2 and -1 must come
        // from the stored int, while true for the float is the default. The rows need no clearing,
        // since each one overwrites the same key.
        EXPECT_EQ(DataSaver::GetMusicOn(true), c.musicOn);
    }
    // Level 1 of mission 1 is open while its key is missing, but a stored value decides once it
    // exists, and 2 is not 1. Mission 1 below differs: it stays open even with a stored 0.
    PlayerPrefs::SetInt(DataSaver::GetLevelUnlockedKey(1, 1), 2);
    EXPECT_FALSE(DataSaver::IsLevelUnlocked(1, 1));
    PlayerPrefs::SetInt(DataSaver::GetMissionKey(1), 0);
    EXPECT_TRUE(DataSaver::IsMissionUnlocked(1)) << "mission 1 is open whatever its key says";
}

TEST_F(DataSaverTest, CompleteLevelUnlocksAndAdvancesOnlyOnTheFirstCompletion) {
    struct Case {
        const char* name;
        // Mission and level pairs completed beforehand, in this order, through CompleteLevel
        // itself.
        std::vector<std::pair<int, int>> before;
        std::pair<int, int> finished;
        Values written;  // keys the call must write, and nothing else
    };
    // The global level counts through all missions: with 10 levels each, mission 7 level 10 is 6 *
    // 10 + 10 = 70. Finishing level 10 of mission 1 opens mission 2 and its level 1 instead of a
    // level 11. After the very last level there is nothing to open, so the current position stays
    // at 7 and 10.
    const Case cases[] = {
        {"first level",
         {},
         {1, 1},
         {{"DS_LEVEL_COMPLETED_1_1", 1},
          {"DS_globalLevel", 1},
          {"DS_LEVEL_UNLOCKED_1_2", 1},
          {"DS_CURRENT_MISSION", 1},
          {"DS_CURRENT_MISSION_LEVEL", 2}}},
        {"last level of a mission",
         {},
         {1, 10},
         {{"DS_LEVEL_COMPLETED_1_10", 1},
          {"DS_globalLevel", 10},
          {"DS_MISSION_UNLOCKED_2", 1},
          {"DS_LEVEL_UNLOCKED_2_1", 1},
          {"DS_CURRENT_MISSION", 2},
          {"DS_CURRENT_MISSION_LEVEL", 1}}},
        {"last level of the last mission",
         {},
         {7, 10},
         {{"DS_LEVEL_COMPLETED_7_10", 1},
          {"DS_globalLevel", 70},
          {"DS_CURRENT_MISSION", 7},
          {"DS_CURRENT_MISSION_LEVEL", 10}}},
        {"last level of the last mission again", {{7, 10}}, {7, 10}, {}},
        {"replay of an earlier level", {{1, 1}, {1, 2}, {1, 3}}, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        // The last two arguments are the limits: 7 missions with 10 levels each.
        for (auto [mission, level] : c.before) DataSaver::CompleteLevel(mission, level, 7, 10);
        // Taken after the preparation and then overlaid with the written keys, so a row with
        // nothing in written demands that the store does not change at all.
        Values expected = store.Snapshot();
        for (const auto& [key, value] : c.written) expected[key] = value;
        DataSaver::CompleteLevel(c.finished.first, c.finished.second, 7, 10);
        EXPECT_EQ(store.Snapshot(), expected);
    }
    // Relies on the replay row being last in the table: its store is still in place, with levels 1
    // to 3 completed and level 4 current. A row added after it would change this number.
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 4) << "a replay leaves the current level where it was";
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(DataSaverTest, CompleteLevelOutsideTheMissionsIsRefused) {
    // The first four pairs each step one past a bound: mission 0, level 0, level 11 of 10 and
    // mission 8 of 7. The last has a mission well below the range.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 0}, {1, 11}, {8, 1}, {-3, 5}};
    for (auto [mission, level] : cases) DataSaver::CompleteLevel(mission, level, 7, 10);
    EXPECT_TRUE(store.Snapshot().empty());
    // One error per refused call, so a bad call is visible in the log and not silently ignored.
    EXPECT_EQ(log.Count(LogLevel::Error), std::size(cases));
}

TEST_F(DataSaverTest, EmptyOrNullWeaponIdsNeverReachTheStore) {
    const char* null = nullptr;
    DataSaver::SetWeaponUnlocked(null);
    DataSaver::SetWeaponUnlocked("");
    DataSaver::SetSelectedWeapon(null);
    DataSaver::SetSelectedWeapon(std::string());
    DataSaver::SetWeaponPartLevel(null, WeaponPart::Ammo, 3);
    DataSaver::SetWeaponPartLevel("", WeaponPart::Ammo, 3);
    // The parts are numbered from 0 to 5, so 6 is the first value past the end; the read below
    // tries -1, just under the start.
    DataSaver::SetWeaponPartLevel("kar98", static_cast<WeaponPart>(6), 3);
    EXPECT_TRUE(store.Snapshot().empty());

    // These are the keys an empty ID would produce, hence the double underscore before Ammo. With
    // values planted there, a getter that skipped the ID check would return true or 5 instead of
    // false or the fallback 7.
    PlayerPrefs::SetInt("DS_WEAPON_UNLOCK_", 1);
    PlayerPrefs::SetInt("DS_WEAPON_PART__Ammo", 5);
    EXPECT_FALSE(DataSaver::IsWeaponUnlocked(null));
    EXPECT_FALSE(DataSaver::IsWeaponUnlocked(""));
    EXPECT_EQ(DataSaver::GetWeaponPartLevel(null, WeaponPart::Ammo, 7), 7);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("", WeaponPart::Ammo, 7), 7);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", static_cast<WeaponPart>(-1), 7), 7);
    // Seven refused writes and five refused reads, one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 12u);
}

TEST_F(DataSaverTest, NegativePartLevelIsStoredAsZero) {
    // Stored first so that the 0 below proves the negative write replaced it; had that write been
    // refused, 4 would remain. The fallbacks -1 and 9 rule out a missing key.
    DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Magazine, 4);
    DataSaver::SetWeaponPartLevel("kar98", WeaponPart::Magazine, -3);
    EXPECT_EQ(store.GetInt("DS_WEAPON_PART_kar98_Magazine", -1), 0);
    EXPECT_EQ(DataSaver::GetWeaponPartLevel("kar98", WeaponPart::Magazine, 9), 0);
}

TEST_F(DataSaverTest, CooldownTicksParseOnlyAsAWholeSigned64BitNumber) {
    struct Case {
        const char* text;
        // The expected result, which is 0 for text that cannot be parsed.
        std::int64_t ticks;
        bool valid;
    };
    // The two limits of the 64-bit range are accepted and the numbers one beyond them are refused.
    // So are blanks, a leading plus, a fraction, a hex prefix and trailing letters: the whole text
    // has to be the number.
    const Case cases[] = {
        {"0", 0, true},
        {"638400000000000000", 638400000000000000, true},
        {"-5", -5, true},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), true},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), true},
        {"9223372036854775808", 0, false},
        {"-9223372036854775809", 0, false},
        {"123abc", 0, false},
        {"", 0, false},
        {" 12", 0, false},
        {"12 ", 0, false},
        {"+12", 0, false},
        {"1.5", 0, false},
        {"0x10", 0, false},
        {"abc", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Cleared for each row because the error count below is that of a single read.
        log.Clear();
        PlayerPrefs::SetString(DataSaver::GoldMineCooldownEndTicksKey, c.text);
        // The fallback 42 is not what unreadable text gives: such a row reads as 0. The fallback
        // is for a missing key or one of another type, as the checks after the loop show.
        EXPECT_EQ(DataSaver::GetGoldMineCooldownEndTicks(42), c.ticks);
        EXPECT_EQ(log.Count(LogLevel::Error), c.valid ? 0u : 1u);
    }
    store.DeleteAll();
    // Uses the smallest possible value to show that a missing key hands back the caller's fallback
    // untouched, even at the edge of the range.
    EXPECT_EQ(DataSaver::GetGoldMineCooldownEndTicks(std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int64_t>::min());
    // Unlike the progress keys in the next test, an int here is not converted to a tick count.
    PlayerPrefs::SetInt(DataSaver::GoldMineCooldownEndTicksKey, 5);
    EXPECT_EQ(DataSaver::GetGoldMineCooldownEndTicks(42), 42) << "an int under the key is another type";
}

// Progress stored with the wrong type (another version, a tool, a damaged file) is read for what it says and
// repaired; what cannot be read is kept aside, so the write that follows never destroys it.
TEST_F(DataSaverTest, ProgressOfAnotherTypeIsRecoveredOrKeptAside) {
    struct Case {
        const char* name;
        std::string key;
        PreferenceValue stored;
        std::function<bool()> reads;  // what the game sees
        Values after;                 // the store after the read
    };
    // The first five rows hold whole numbers in another type: the getter returns the number and
    // rewrites the key as an int. The last three have no int value, being a fraction, a word and a
    // number above 2147483647. There the getter returns its default, leaves the key alone and adds
    // a text copy under the key plus _UNREADABLE.
    const Case cases[] = {
        {"a whole float",
         "DS_CURRENT_MISSION",
         3.0f,
         [] { return DataSaver::CurrentMission() == 3; },
         {{"DS_CURRENT_MISSION", 3}}},
        {"decimal text",
         "DS_CURRENT_MISSION_LEVEL",
         std::string("7"),
         [] { return DataSaver::CurrentMissionLevel() == 7; },
         {{"DS_CURRENT_MISSION_LEVEL", 7}}},
        {"a negative balance as text",
         "DS_GOLD",
         std::string("-20"),
         [] { return DataSaver::GetGold() == -20; },
         {{"DS_GOLD", -20}}},
        {"an unlock as a float",
         "DS_LEVEL_UNLOCKED_2_3",
         1.0f,
         [] { return DataSaver::IsLevelUnlocked(2, 3); },
         {{"DS_LEVEL_UNLOCKED_2_3", 1}}},
        {"a global level as text",
         "DS_globalLevel",
         std::string("24"),
         [] { return DataSaver::GlobalLevels() == 24; },
         {{"DS_globalLevel", 24}}},
        {"a fraction",
         "DS_CASH",
         2.5f,
         [] { return DataSaver::GetCash() == 0; },
         {{"DS_CASH", 2.5f}, {"DS_CASH_UNREADABLE", std::string("2.5")}}},
        {"words",
         "DS_CURRENT_MISSION",
         std::string("lots"),
         [] { return DataSaver::CurrentMission() == 1; },
         {{"DS_CURRENT_MISSION", std::string("lots")}, {"DS_CURRENT_MISSION_UNREADABLE", std::string("lots")}}},
        {"beyond the int range",
         "DS_CASH",
         std::string("99999999999"),
         [] { return DataSaver::GetCash() == 0; },
         {{"DS_CASH", std::string("99999999999")}, {"DS_CASH_UNREADABLE", std::string("99999999999")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        log.Clear();
        // Plants the value with the setter for its own type, since the wrong type is the point of
        // the test.
        std::visit(
            [&c](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Has to be if constexpr: the lambda is compiled once for each type, and a plain
                // if would also compile SetInt for a string.
                if constexpr (std::is_same_v<T, std::int32_t>)
                    PlayerPrefs::SetInt(c.key, value);
                else if constexpr (std::is_same_v<T, float>)
                    PlayerPrefs::SetFloat(c.key, value);
                else
                    PlayerPrefs::SetString(c.key, value);
            },
            c.stored);
        // Must come before the store is compared, because the read itself does the repair or makes
        // the copy.
        EXPECT_TRUE(c.reads());
        EXPECT_EQ(store.Snapshot(), c.after);
        EXPECT_EQ(log.Count(), 1u) << "each repair or loss is logged";
        // By now the key holds either the repaired int or the untouched original, and both must
        // give the same answer as before.
        EXPECT_TRUE(c.reads()) << "a second read sees the same";
    }
    // The next write replaces the key; the unreadable original stays where it was put.
    store.DeleteAll();
    PlayerPrefs::SetString(DataSaver::CurrentMissionKey, "lots");
    // This read is what puts the text aside, so it has to come before the write that replaces the
    // key.
    EXPECT_EQ(DataSaver::CurrentMission(), 1);
    DataSaver::SetCurrentMission(2);
    EXPECT_EQ(store.GetString("DS_CURRENT_MISSION_UNREADABLE"), "lots");
    EXPECT_EQ(DataSaver::CurrentMission(), 2);
}

// A current mission or level below 1 is no progress anyone can have made: it reads as 1 and nothing else
// changes, and the global level arithmetic saturates rather than overflowing.
TEST_F(DataSaverTest, ImpossibleMissionNumbersReadAsOneAndKeepTheRest) {
    PlayerPrefs::SetInt(DataSaver::CurrentMissionKey, std::numeric_limits<int>::min());
    PlayerPrefs::SetInt(DataSaver::CurrentMissionLevelKey, 0);
    // Cash and this unlock are bystanders: they show that a bad mission number does not cost the
    // player anything else.
    DataSaver::SetCash(77);
    DataSaver::SetLevelUnlocked(3, 2);
    const Values before = store.Snapshot();
    EXPECT_EQ(DataSaver::CurrentMission(), 1);
    EXPECT_EQ(DataSaver::CurrentMissionLevel(), 1);
    // One warning for each of the two reads above; another read of either key before this line
    // could change the count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DS_CURRENT_MISSION holds -2147483648"));
    // An int below 1 is corrected only in the returned value, whereas a value of another type is
    // rewritten in the store.
    EXPECT_EQ(store.Snapshot(), before) << "reading repairs nothing the player did not ask for";
    EXPECT_EQ(DataSaver::GetCash(), 77);
    EXPECT_TRUE(DataSaver::IsLevelUnlocked(3, 2));

    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The mission alone drives this below the int range: (mission - 1) * 10 + 1 cannot be held, so
    // the result stops at the minimum. Even mission - 1 would overflow in int.
    EXPECT_EQ(DataSaver::GetGlobalLevelNumber(kMin, 1, 10), kMin);
    EXPECT_EQ(DataSaver::GetGlobalLevelNumber(kMax, kMax, 10), kMax);
    // The most extreme product, about -4.6e18, still fits in 64 bits, so arithmetic of that width
    // can compute it before clamping to int.
    EXPECT_EQ(DataSaver::GetGlobalLevelNumber(kMin, kMin, kMax), kMin);
}

}  // namespace
}  // namespace game
