/*
 * Exercises how the default data and cache folders follow from the environment, and leaves the
 * environment as it was. Each test walks a table; for each row, scoped overrides set the XDG
 * variable and HOME, the folder function is called, and the overrides are undone before the next
 * row. The variables belong to the whole process, so no other thread may read or change them
 * meanwhile.
 */
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Sets or clears an environment variable for one scope, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // The text is copied because the pointer from getenv may stop being valid once setenv or
        // unsetenv runs.
        if (const char* old = getenv(name)) _old = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // No stored value means the variable was unset before, which differs from set but empty,
        // so it is removed instead of blanked.
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultDataFolder, FollowsTheBaseDirectoryConvention) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* folder;
    };
    // A relative, empty or unset first value falls through to HOME; with neither variable, the
    // result is a relative folder name.
    const Case cases[] = {
        {"/data/home", "/home/player", "/data/home/sniper"},
        {"relative/ignored", "/home/player", "/home/player/.local/share/sniper"},
        {"", "/home/player", "/home/player/.local/share/sniper"},
        {nullptr, "/home/player", "/home/player/.local/share/sniper"},
        {nullptr, nullptr, "sniper-data"},
    };
    Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(c.folder));
    }
    Log::SetStderrEnabled(true);
}

TEST(DefaultCacheFolder, FollowsTheBaseDirectoryConvention) {
    struct Case {
        const char* cacheHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/cache/home", "/home/player", "/cache/home/sniper"},
        {"relative/ignored", "/home/player", "/home/player/.cache/sniper"},
        {nullptr, "/home/player", "/home/player/.cache/sniper"},
        {nullptr, nullptr, "sniper-cache"},
    };
    LogCapture log;
    Log::SetStderrEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultCacheFolder(), std::filesystem::path(c.folder));
    }
    Log::SetStderrEnabled(true);
    // The capture spans the whole loop, so one matching warning from any row is enough.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "XDG_CACHE_HOME"));
}

}  // namespace
}  // namespace engine
