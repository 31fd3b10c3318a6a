#pragma once
// `sniper-headless --check-data`: reads every authored data file afresh and builds every scene once,
// printing each problem with its file and field (or scene), then a one-line summary. Exit status 0 when
// nothing is wrong, 1 when any error was found.

#include "app/runner/RunnerOptions.h"

namespace runner {

int RunDataCheck(const RunnerOptions& options);

}  // namespace runner
