// A writer process is killed with SIGKILL in the middle of its writes; every write it had seen return
// must be in the file afterwards.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/TempFolder.h"

namespace engine {
namespace {

constexpr std::int32_t WritesBeforeKill = 400;
constexpr std::int32_t WriterLimit = 200000;  // the writer stops by itself should nobody kill it

// Runs in the child: writes "k<i>" = i and "last" = i, reporting i on the pipe once the write (or the
// batch holding it) has returned.
[[noreturn]] void Writer(const std::filesystem::path& file, int reportFd, int batchSize) {
    Log::SetStderrEnabled(false);
    PreferenceStore store({.file = file});
    for (std::int32_t i = 0; i < WriterLimit;) {
        {
            std::optional<PreferenceStore::Batch> batch;
            if (batchSize > 1) batch.emplace(store);
            for (int n = 0; n < batchSize; ++n, ++i) {
                store.SetInt(std::string("k").append(std::to_string(i)), i);
                store.SetInt("last", i);
            }
        }
        const std::int32_t done = i - 1;
        if (write(reportFd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) _exit(1);
    }
    _exit(0);
}

bool ReadReport(int fd, std::int32_t& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

TEST(PreferenceStoreDurability, EveryReportedWriteSurvivesSigkill) {
    Log::SetStderrEnabled(false);
    for (int batchSize : {1, 10}) {
        SCOPED_TRACE(::testing::Message() << "batch size " << batchSize);
        testing::TempFolder folder;
        const std::filesystem::path file = folder / "prefs.sqlite";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Writer(file, fds[1], batchSize);
        }
        close(fds[1]);

        std::int32_t reported = -1;
        std::int32_t value = 0;
        while (reported < WritesBeforeKill && ReadReport(fds[0], value)) reported = value;
        kill(pid, SIGKILL);
        // Reports already in the pipe were written before the kill: they count too.
        while (ReadReport(fds[0], value)) reported = value;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished or failed before it was killed";
        ASSERT_GE(reported, WritesBeforeKill);

        PreferenceStore store({.file = file});
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_GE(store.GetInt("last", -1), reported);
        std::int32_t missing = 0;
        for (std::int32_t i = 0; i <= reported; ++i) {
            if (store.GetInt(std::string("k").append(std::to_string(i)), -1) != i) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << reported + 1 << " reported writes";
    }
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
