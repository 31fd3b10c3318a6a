/*
 * Checks that a log capture holds the lines written during its own lifetime, with counts and
 * substring searches by level or overall, even with stderr off.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogCapture, RecordsLinesWhileAliveOnly) {
    Log::SetStderrEnabled(false);
    Log::Info("before");
    {
        LogCapture capture;
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
        EXPECT_EQ(capture.Count(), 3u);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "thr"));
        EXPECT_FALSE(capture.Contains("before"));
    }
    // A new capture starts empty.
    LogCapture later;
    EXPECT_EQ(later.Count(), 0u);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
