#pragma once
// Declares the package's data files to the data check.

namespace monetization {
void RegisterConfigurationChecks();
}
