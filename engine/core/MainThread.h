#pragma once
// The main-thread check. All engine and game code runs on the thread that constructed the Engine; only the
// stand-ins of outside services call back on threads of their own, and their callbacks must hand their work
// to the main thread before they touch an object, a handle or an event. ENGINE_ASSERT_MAIN_THREAD makes a
// callback that forgets it fail loudly (an assertion, see Assert.h) in debug builds; release builds compile
// it out, so it costs nothing where it matters.

#include "engine/core/Assert.h"

namespace engine {

// True on the thread that constructed the current Engine, and when no Engine exists (nothing to guard).
bool IsMainThread();

}  // namespace engine

#ifndef NDEBUG
#define ENGINE_ASSERT_MAIN_THREAD(what) \
    (::engine::IsMainThread()           \
         ? static_cast<void>(0)         \
         : ::engine::ReportAssertionFailure("IsMainThread()", what " off the main thread", __FILE__, __LINE__))
#else
#define ENGINE_ASSERT_MAIN_THREAD(what) static_cast<void>(0)
#endif
