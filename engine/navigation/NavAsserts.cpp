// Recast and Detour check their inputs with assertions that abort the process unless a handler is installed.
// Bad data must never take the game down, so the handlers only log; the library then goes on with its own
// safe fallback for that check.

#include "engine/log/Log.h"
#include "engine/navigation/NavMeshImpl.h"
#include "engine/navigation/NavText.h"

#include <DetourAssert.h>
#include <RecastAssert.h>

// With NDEBUG the headers leave these out, but the packaged libraries are built with their checks on and
// still export them.
void rcAssertFailSetCustom(void (*assertFailFunc)(const char* expression, const char* file, int line));
void dtAssertFailSetCustom(void (*assertFailFunc)(const char* expression, const char* file, int line));

namespace engine {
namespace {

void LogRecastAssert(const char* expression, const char* file, int line) {
    Log::Error(
        NavText("Navigation: Recast check failed: %s (%s:%d)", expression ? expression : "?", file ? file : "?", line));
}

void LogDetourAssert(const char* expression, const char* file, int line) {
    Log::Error(
        NavText("Navigation: Detour check failed: %s (%s:%d)", expression ? expression : "?", file ? file : "?", line));
}

}  // namespace

void InstallNavigationAssertHandlers() {
    static const bool installed = [] {
        rcAssertFailSetCustom(&LogRecastAssert);
        dtAssertFailSetCustom(&LogDetourAssert);
        return true;
    }();
    (void)installed;
}

}  // namespace engine
