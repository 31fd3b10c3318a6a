// Data assets: strict, loud loading with defaults kept, the cache, and the problem collector.

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace {

// Plain enumerators numbered from 0; their spelling in data files comes from the EnumNames table
// below.
enum class EnemyKind { Grunt, Sniper, Heavy };

// The member initialisers are the defaults a field keeps when the data leaves it out or gets it
// wrong.
struct Drop {
    std::string item = "none";
    int count = 1;
};

// One member for each kind of field the loader handles. The initial values are chosen to be
// recognisable, and the tests compare against them, so changing one here changes what "keeps the
// default" means below.
struct EnemyConfig {
    float health = 100;
    int reward = 10;
    std::string name = "enemy";
    bool boss = false;
    engine::Vector3 offset{0, 1, 0};
    std::vector<float> ranges{10, 20};
    EnemyKind kind = EnemyKind::Grunt;
    Drop drop;
    std::vector<Drop> drops;
    // Empty means no value was given, which a plain number could not tell apart from zero.
    std::optional<double> armour;
    engine::Color tint = engine::Color::White();
    engine::Quaternion facing;
    std::map<std::string, int> bonuses;
};

// Names other files.
struct Linked {
    std::string config;
    std::vector<std::string> parts;
    std::optional<std::string> extra;
};

}  // namespace

// Specialisations sit outside the unnamed namespace because they must be declared in a namespace
// enclosing the primary template, and they must come before the first use that would instantiate
// it.
template <>
struct engine::AssetSchema<Linked> {
    static void Describe(AssetFields<Linked>& f) {
        f.Field("config", &Linked::config).File();
        // On a list the mark applies to every entry, so a problem is reported with its index, as
        // in parts[1].
        f.Field("parts", &Linked::parts).File();
        f.Field("extra", &Linked::extra).File();
    }
};

// Matching is by exact spelling, and the order of entries is the order in which error messages
// list the allowed names.
template <>
struct engine::EnumNames<EnemyKind> {
    static constexpr EnumEntry<EnemyKind> entries[] = {
        {EnemyKind::Grunt, "Grunt"}, {EnemyKind::Sniper, "Sniper"}, {EnemyKind::Heavy, "Heavy"}};
};

template <>
struct engine::AssetSchema<Drop> {
    static void Describe(AssetFields<Drop>& f) {
        f.Field("item", &Drop::item);
        // The minimum equals the default, so a refused count of 0 falls back to a value that is
        // itself valid.
        f.Field("count", &Drop::count).Min(1);
    }
};

template <>
struct engine::AssetSchema<EnemyConfig> {
    static void Describe(AssetFields<EnemyConfig>& f) {
        // Both limits belong to the same field; the chained calls refine the field just added.
        f.Field("health", &EnemyConfig::health).Min(0).Max(1000);
        f.Field("reward", &EnemyConfig::reward).Min(0);
        f.Field("name", &EnemyConfig::name);
        f.Field("boss", &EnemyConfig::boss);
        f.Field("offset", &EnemyConfig::offset);
        // On a list the limit is checked per element, not against the number of elements.
        f.Field("ranges", &EnemyConfig::ranges).Min(0);
        f.Field("kind", &EnemyConfig::kind);
        // Nested objects go through the schema of Drop, which is why their problems carry paths
        // such as drop.count and drops[1].count.
        f.Field("drop", &EnemyConfig::drop);
        f.Field("drops", &EnemyConfig::drops);
        // The limit applies to the value when there is one. An optional that is absent or null
        // passes.
        f.Field("armour", &EnemyConfig::armour).Max(1);
        f.Field("tint", &EnemyConfig::tint);
        f.Field("facing", &EnemyConfig::facing);
        f.Field("bonuses", &EnemyConfig::bonuses);
    }
};

namespace engine {
namespace {

// Gives each test a private directory as the asset root, with files written by the test itself.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name: neither parallel processes nor two tests in one process share
        // a directory.
        _root = std::filesystem::temp_directory_path() /
                ("sniper-assets-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since a stale file would break tests that
        // count files or expect one to be absent.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        Assets::SetRoot(_root.string());
        Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(_root);
    }
    // Creates missing parent folders first, because opening a stream does not. The temporary
    // stream closes at the end of its statement, so the text can be loaded as soon as this
    // returns.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Builds a path the way messages print it: the root joined with the relative path, using
    // forward slashes.
    std::string Display(const std::string& relative) const { return (_root / relative).generic_string(); }

    Engine _engine;  // owns the root, the cache and the registrations
    std::filesystem::path _root;
};

// Runs each kind of bad input through the same three checks: an object comes back, exactly one
// error names the place, and the field concerned holds its default.
TEST_F(AssetsTest, EachProblemLogsOneErrorNamingFileAndFieldAndKeepsTheDefault) {
    struct Case {
        const char* json;  // nullptr: no file at all
        // Text that must follow the file path directly, since the two are joined before searching.
        // It may stop short of the end of the message.
        const char* expected;
        std::function<void(const EnemyConfig&)> check;
    };
    // The syntax errors and the wrong top-level type lose the whole file, so even the valid health
    // of 5 is not applied. The other cases lose only the field named. 3000000000 is refused
    // because a 32-bit int ends at 2147483647.
    const Case cases[] = {
        {nullptr, ": file not found", [](const EnemyConfig& e) { EXPECT_EQ(e.health, 100); }},
        {"{\"health\": 5,\n \"reward\": }", ": bad JSON at line 2",
         [](const EnemyConfig& e) { EXPECT_EQ(e.health, 100); }},
        {"[1, 2]", ": expected a JSON object at the top level, found an array",
         [](const EnemyConfig& e) { EXPECT_EQ(e.reward, 10); }},
        {R"({"reward": "ten", "health": 50})", ": reward: expected an integer, found a string",
         [](const EnemyConfig& e) {
             EXPECT_EQ(e.reward, 10);
             EXPECT_EQ(e.health, 50);  // the rest of the file still loads
         }},
        {R"({"reward": 2.5})", ": reward: expected an integer, found the number 2.5",
         [](const EnemyConfig& e) { EXPECT_EQ(e.reward, 10); }},
        {R"({"reward": 3000000000})", ": reward: 3000000000 does not fit",
         [](const EnemyConfig& e) { EXPECT_EQ(e.reward, 10); }},
        {R"({"health": -5})", ": health: -5 is below the minimum 0",
         [](const EnemyConfig& e) { EXPECT_EQ(e.health, 100); }},
        {R"({"health": 1e300})", ": health: 1E+300 is too large",
         [](const EnemyConfig& e) { EXPECT_EQ(e.health, 100); }},
        {R"({"boss": 1})", ": boss: expected true or false, found an integer",
         [](const EnemyConfig& e) { EXPECT_FALSE(e.boss); }},
        {R"({"drops": [{"item": "gem"}, {"count": "x"}]})", ": drops[1].count: expected an integer, found a string",
         [](const EnemyConfig& e) {
             // A bad field does not remove its entry: both drops survive, and the second has the
             // default count of 1.
             ASSERT_EQ(e.drops.size(), 2u);
             EXPECT_EQ(e.drops[0].item, "gem");
             EXPECT_EQ(e.drops[1].count, 1);
         }},
        {R"({"drops": [{"item": "gem"}, null, {"item": "key"}]})", ": drops[1]: null entry dropped from the list",
         [](const EnemyConfig& e) {
             // A null entry is removed, so the key moves from index 2 to index 1. The message
             // still gives the null's position in the file.
             ASSERT_EQ(e.drops.size(), 2u);
             EXPECT_EQ(e.drops[1].item, "key");
         }},
        {R"({"drop": {"count": 0}})", ": drop.count: 0 is below the minimum 1",
         [](const EnemyConfig& e) { EXPECT_EQ(e.drop.count, 1); }},
        {R"({"ranges": [5, -1, 7]})", ": ranges[1]: -1 is below the minimum 0",
         [](const EnemyConfig& e) {
             // A refused element stays in the list as 0, which keeps the later elements at their
             // positions.
             EXPECT_EQ(e.ranges, (std::vector<float>{5, 0, 7}));
         }},
        {R"({"ranges": 5})", ": ranges: expected an array, found an integer",
         [](const EnemyConfig& e) {
             // Here the value is no list at all, so the default list is kept whole instead of
             // being emptied.
             EXPECT_EQ(e.ranges, (std::vector<float>{10, 20}));
         }},
        {R"({"kind": "Tank"})", ": kind: expected one of Grunt, Sniper, Heavy, found \"Tank\"",
         [](const EnemyConfig& e) { EXPECT_EQ(e.kind, EnemyKind::Grunt); }},
        {R"({"offset": [1, 2]})", ": offset: expected an array of 3 numbers, found an array of 2 values",
         [](const EnemyConfig& e) {
             // A vector is taken completely or not at all; the two numbers present are not used.
             EXPECT_EQ(e.offset, (Vector3{0, 1, 0}));
         }},
        {R"({"tint": "#12345G"})", ": tint: expected a colour",
         [](const EnemyConfig& e) { EXPECT_EQ(e.tint, Color::White()); }},
        {R"({"armour": 2})", ": armour: 2 is above the maximum 1",
         [](const EnemyConfig& e) { EXPECT_FALSE(e.armour.has_value()); }},
        {R"({"bonuses": {"head": "x"}})", ": bonuses.head: expected an integer, found a string",
         [](const EnemyConfig& e) { EXPECT_EQ(e.bonuses.at("head"), 0); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Every case has its own path, because the cache would otherwise hand back the object of
        // the case before.
        const std::string file = "enemies/case" + std::to_string(index++) + ".json";
        if (c.json) Write(file, c.json);
        // A new capture per case, so the counts below need no clearing.
        LogCapture capture;
        const std::shared_ptr<EnemyConfig> enemy = Assets::Load<EnemyConfig>(file);
        // Even a missing file yields an object filled with defaults, so callers get no null for
        // bad data.
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << file;
        EXPECT_EQ(capture.Count(LogLevel::Warning), 0u) << file;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, Display(file) + c.expected))
            << file << " logged: " << (capture.Records().empty() ? "" : capture.Records()[0].text);
        c.check(*enemy);
    }
}

// A problem in a file's text says where: the line and column of its field's value (the enclosing value when the
// field is absent), through comments too. A number beyond a double's range, which the JSON parser refuses
// without a position, is found and named with its field.
TEST_F(AssetsTest, ProblemsNameTheLineAndColumnOfTheirField) {
    struct Case {
        const char* json;
        const char* expected;  // after the file's name
    };
    // Lines and columns count from 1 and point at the value, not the key. In the third text the
    // block comment takes columns 1 to 17, the brace is at 19, the key spans 20 to 25, and the
    // value 1 stands at 28.
    const Case cases[] = {
        {"{\n  \"boss\": false,\n  \"reward\": \"ten\"\n}",
         ": reward: expected an integer, found a string (line 3, column 13)"},
        {"{\"drops\": [{\"item\": \"gem\"},\n {\"count\": \"x\"}]}",
         ": drops[1].count: expected an integer, found a string (line 2, column 12)"},
        {"// a note\n/* and another */ {\"boss\": 1}",
         ": boss: expected true or false, found an integer (line 2, column 28)"},
        {"{\n \"health\": 1e400\n}", ": health: bad JSON at line 2, column 12: the number 1e400 is out of range"},
        {"{\"drops\": [{\"count\": -1e999}]}",
         ": drops[0].count: bad JSON at line 1, column 22: the number -1e999 is out of range"},
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string file = "placed/case" + std::to_string(index++) + ".json";
        SCOPED_TRACE(file);
        Write(file, c.json);
        LogCapture capture;
        const std::shared_ptr<EnemyConfig> enemy = Assets::Load<EnemyConfig>(file);
        EXPECT_EQ(enemy->health, 100.0f) << "the default is kept";
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        // Compares the whole message, so nothing may follow the position.
        EXPECT_EQ(capture.Records()[0].text, Display(file) + c.expected);
    }
}

// A field marked File() must name a file that exists, at load and in the data check; empty names nothing.
TEST_F(AssetsTest, ReferencesToMissingFilesAreErrors) {
    Write("configs/a.json", "{}");
    Write("linked.json",
          R"({"config": "configs/a.json", "parts": ["configs/a.json", "configs/gone.json"], "extra": ""})");
    {
        LogCapture capture;
        const auto linked = Assets::Load<Linked>("linked.json");
        // Here the default is not restored, unlike for a value of the wrong type.
        EXPECT_EQ(linked->parts.size(), 2u) << "the value is kept: the game may still cope without the file";
        ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
        // Column 58 is the opening quote of the second list entry, so the position is that of the
        // element and not of the list.
        EXPECT_EQ(capture.Records()[0].text, Display("linked.json") + ": parts[1]: names " +
                                                 Display("configs/gone.json") +
                                                 ", which does not exist (line 1, column 58)");
    }
    Assets::Register<Linked>("linked.json");
    // From its construction the collector receives the problems. The file was already loaded and
    // cached in the block above, yet the check reports its missing reference again.
    AssetProblems problems;
    EXPECT_EQ(Assets::CheckRegistered(), 1u);
    ASSERT_EQ(problems.ErrorCount(), 1u);
    EXPECT_EQ(problems.Items()[0].field, "parts[1]");
}

TEST_F(AssetsTest, EveryFieldKindLoads) {
    Write("enemies/full.json", R"({
        // comments are allowed in data files
        "health": 250.5, "reward": 40, "name": "Marksman", "boss": true,
        "offset": [1, 2.5, -3], "ranges": [50, 100, 150], "kind": "Sniper",
        "drop": {"item": "ammo", "count": 3},
        "drops": [{"item": "gem"}, {"item": "key", "count": 2}],
        "armour": 0.5, "tint": "#FF000080", "facing": [0, 90, 0],
        "bonuses": {"head": 3, "legs": 1}
    })");
    Write("enemies/plain.json", R"({"tint": [0, 0.5, 1], "armour": null})");
    // Covers both loads, so the comment in the first file and the null in the second must pass
    // without a message.
    LogCapture capture;
    const auto e = Assets::Load<EnemyConfig>("enemies/full.json");
    EXPECT_EQ(capture.Count(), 0u);
    EXPECT_FLOAT_EQ(e->health, 250.5f);
    EXPECT_EQ(e->reward, 40);
    EXPECT_EQ(e->name, "Marksman");
    EXPECT_TRUE(e->boss);
    EXPECT_EQ(e->offset, (Vector3{1, 2.5f, -3}));
    EXPECT_EQ(e->ranges, (std::vector<float>{50, 100, 150}));
    EXPECT_EQ(e->kind, EnemyKind::Sniper);
    EXPECT_EQ(e->drop.item, "ammo");
    EXPECT_EQ(e->drop.count, 3);
    ASSERT_EQ(e->drops.size(), 2u);
    // An entry of a list starts from the defaults of its type, just like a file does.
    EXPECT_EQ(e->drops[0].count, 1);  // absent nested fields keep their defaults
    EXPECT_EQ(e->drops[1].item, "key");
    EXPECT_EQ(e->armour, 0.5);
    // The eight-digit form ends with the alpha byte, and hexadecimal 80 is 128.
    EXPECT_EQ(e->tint.ToBytes().a, 128);
    // Three numbers are read as Euler angles in degrees, here a turn of 90 about y.
    EXPECT_EQ(e->facing, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(e->bonuses, (std::map<std::string, int>{{"head", 3}, {"legs", 1}}));

    const auto plain = Assets::Load<EnemyConfig>("enemies/plain.json");
    // Three components are enough for a colour; alpha is then 1.
    EXPECT_EQ(plain->tint, (Color{0, 0.5f, 1, 1}));
    // An explicit null leaves the optional empty and is not an error, in contrast to a null inside
    // a list.
    EXPECT_FALSE(plain->armour.has_value());
    EXPECT_EQ(plain->health, 100);  // an absent field is silent and keeps the default
    EXPECT_EQ(capture.Count(), 0u);
}

// The misspelt key has no effect on the real one, so reward is 5 and not 6. Inside a nested object
// the warning gives the full path to the key.
TEST_F(AssetsTest, UnknownKeysWarnWithFileAndKey) {
    Write("enemy.json", R"({"reward": 5, "rewrd": 6, "drop": {"colour": "red"}})");
    LogCapture capture;
    const auto e = Assets::Load<EnemyConfig>("enemy.json");
    EXPECT_EQ(e->reward, 5);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, Display("enemy.json") + ": rewrd: unknown key"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, Display("enemy.json") + ": drop.colour: unknown key"));
}

// The cache holds one mutable object per path, so a change made through one pointer shows through
// the others until the cache is cleared.
TEST_F(AssetsTest, LoadsOncePerPathAndSharesTheObject) {
    Write("enemy.json", R"({"reward": 5})");
    const auto first = Assets::Load<EnemyConfig>("enemy.json");
    first->reward = 99;  // mutable in memory, seen by every holder
    // Paths are normalised before the lookup: the leading "./" leads to the same entry.
    EXPECT_EQ(Assets::Load<EnemyConfig>("./enemy.json"), first);
    EXPECT_EQ(Assets::Load<EnemyConfig>("enemy.json")->reward, 99);
    EXPECT_TRUE(Assets::IsLoaded<EnemyConfig>("enemy.json"));
    // Clearing only drops the references held by the cache. The object behind first lives on
    // through its own pointer and keeps 99.
    Assets::Clear();
    EXPECT_FALSE(Assets::IsLoaded<EnemyConfig>("enemy.json"));
    const auto reloaded = Assets::Load<EnemyConfig>("enemy.json");
    // Comparing addresses is meaningful only because first is still held; a freed object's address
    // could be reused.
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(reloaded->reward, 5);  // never written back
    EXPECT_EQ(first->reward, 99);

    LogCapture capture;  // a missing file is reported once, not on every request
    Assets::Load<EnemyConfig>("absent.json");
    Assets::Load<EnemyConfig>("absent.json");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST_F(AssetsTest, ParseFromTextAndIntoAnExistingObject) {
    LogCapture capture;
    EXPECT_EQ(Assets::Parse<EnemyConfig>(R"({"name": "x"})")->name, "x");
    EnemyConfig e;
    // Differs from the default of 10, so the check below can tell a field left alone from one
    // reset to its default.
    e.reward = 77;
    EXPECT_TRUE(Assets::ParseInto(e, R"({"health": 3})"));
    EXPECT_EQ(e.reward, 77);
    EXPECT_FLOAT_EQ(e.health, 3);
    // The result reports whether the text was free of errors, and the last argument takes the
    // place of the file name in messages.
    EXPECT_FALSE(Assets::ParseInto(e, R"({"health": "lots"})", "inline"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inline: health: expected a number, found a string"));
}

// Four errors are planted: two in a.json, the broken syntax in c.json and the absent drop.json.
// b.json adds only a warning, its kind being valid.
TEST_F(AssetsTest, CollectorGathersEveryProblemForTheDataCheck) {
    Write("enemies/a.json", R"({"reward": "x", "health": -1})");
    Write("enemies/b.json", R"({"kind": "Heavy", "extra": 1})");
    Write("enemies/sub/c.json", "{ broken");
    Write("stray.json", "{}");
    // The trailing slash registers a folder, including its subfolders, since sub/c.json is checked
    // too.
    Assets::Register<EnemyConfig>("enemies/");
    Assets::Register<Drop>("drop.json");  // registered but absent

    LogCapture capture;
    AssetProblems problems;
    // Counts a.json, b.json, sub/c.json and the absent drop.json. The stray file matches no
    // registration and is not counted, though it does draw a warning.
    EXPECT_EQ(Assets::CheckRegistered(), 4u);
    EXPECT_EQ(capture.Count(), 0u);  // gathered instead of logged
    EXPECT_EQ(problems.ErrorCount(), 4u);
    EXPECT_EQ(problems.WarningCount(), 2u);  // the unknown key and the unclaimed file
    std::vector<std::string> texts;
    for (const AssetProblem& p : problems.Items()) texts.push_back(p.Text());
    // Searches for a fragment in any collected text, so the checks below do not depend on the
    // order of the files.
    const auto has = [&](const std::string& fragment) {
        for (const std::string& t : texts)
            if (t.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has(Display("enemies/a.json") + ": reward: expected an integer"));
    EXPECT_TRUE(has(Display("enemies/a.json") + ": health: -1 is below the minimum 0"));
    EXPECT_TRUE(has(Display("enemies/b.json") + ": extra: unknown key"));
    EXPECT_TRUE(has(Display("enemies/sub/c.json") + ": bad JSON at line 1"));
    EXPECT_TRUE(has(Display("drop.json") + ": file not found"));
    EXPECT_TRUE(has(Display("stray.json") + ": no asset type is registered"));
    const AssetProblem& first = problems.Items().front();
    EXPECT_EQ(first.file, Display("enemies/a.json"));
    // The file lists reward before health, so problems do not follow the order of the text. The
    // schema names health first.
    EXPECT_EQ(first.field, "health");
    {
        // Collectors nest. This one takes the problem for itself, leaving the outer count at 4,
        // and the true argument sends it to the log as well, which is the single error the capture
        // sees afterwards.
        AssetProblems inner(true);  // innermost receives, and may log as well
        Assets::Parse<Drop>(R"({"count": 0})");
        EXPECT_EQ(inner.ErrorCount(), 1u);
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(problems.ErrorCount(), 4u);
}

// Lookups are case-sensitive, so "sniper" finds nothing. The value 7 has no entry and is printed
// as its number; the cast is valid because a scoped enum has int as its underlying type.
TEST(EnumNames, NamesAndLookups) {
    EXPECT_EQ(EnumName(EnemyKind::Heavy), "Heavy");
    EXPECT_EQ(EnumFromName<EnemyKind>("Sniper"), EnemyKind::Sniper);
    EXPECT_FALSE(EnumFromName<EnemyKind>("sniper").has_value());
    EXPECT_EQ(EnumToString(static_cast<EnemyKind>(7)), "7");
    EXPECT_EQ(EnumNameList<EnemyKind>(), "Grunt, Sniper, Heavy");
    // Shows that the lookup also works at compile time.
    static_assert(EnumName(EnemyKind::Grunt) == "Grunt");
}

}  // namespace
}  // namespace engine
