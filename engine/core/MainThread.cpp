/*
 * Answers by comparing the calling thread's id with the one the Engine holds.
 */
#include "engine/core/MainThread.h"

#include <thread>

#include "engine/core/Engine.h"

namespace engine {

bool IsMainThread() {
    const Engine* engine = Engine::TryCurrent();
    return engine == nullptr || engine->mainThread() == std::this_thread::get_id();
}

}  // namespace engine
