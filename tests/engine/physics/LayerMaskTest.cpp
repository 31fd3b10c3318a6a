// The project's layer table and masks built from names.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/physics/LayerMask.h"

namespace engine {
namespace {

TEST(LayerMaskTest, NamesMasksAndConfigurationGaps) {
    Log::SetStderrEnabled(false);
    LogCapture log;
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Default").value, (1u << 8) | 1u);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Vehicle"), 16);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(log.Count(), 0u);

    // An unknown name: quiet -1 from NameToLayer (the caller words its own warning), a loud empty mask.
    EXPECT_EQ(LayerMask::NameToLayer("Enemies"), -1);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(LayerMask::GetMask("Enemy", "Enemies").value, 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("'Enemies'"));

    // The table is settable at start-up; a name may not be used twice.
    EXPECT_TRUE(Layers::SetLayerName(20, "Dead"));
    EXPECT_EQ(LayerMask::GetMask("Dead").value, 1u << 20);
    EXPECT_FALSE(Layers::SetLayerName(21, "Dead"));
    EXPECT_FALSE(Layers::SetLayerName(32, "Beyond"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    Layers::ResetToDefaults();
    EXPECT_EQ(LayerMask::NameToLayer("Dead"), -1);
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace engine
