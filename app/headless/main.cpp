#include "engine/log/Log.h"

int main() {
    engine::Log::Info("sniper-headless: nothing to run yet");
    return 0;
}
