#pragma once
// The package's version, reported with every ad revenue.

namespace monetization {
inline constexpr const char* kVersion = "5.5.0";
inline constexpr const char* kReleaseDate = "February 26, 2026";
}  // namespace monetization
