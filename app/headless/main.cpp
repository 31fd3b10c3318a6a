// sniper-headless: the game without a window or a sound device, at a fixed frame time, as fast as it can.
#include "app/runner/Run.h"

int main(int argc, char** argv) {
    return runner::RunMain(argc, argv, runner::RunnerKind::Headless);
}
