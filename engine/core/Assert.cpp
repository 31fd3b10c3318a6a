/*
 * Routes failed assertions to one replaceable handler and falls back to logging when none is
 * installed. ScopedAssertCapture swaps in a handler that counts and optionally throws, then puts
 * the earlier one back. Captures may nest, but must end in reverse order of creation for the right
 * handler to return.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

AssertHandler& CurrentHandler() {
    // Built on first use, so an assertion raised while other globals are being initialised still
    // finds a constructed handler.
    static AssertHandler handler;
    return handler;
}

std::string Describe(const AssertionInfo& info) {
    std::string text = info.expression;
    if (info.message != nullptr && info.message[0] != '\0') {
        text += ": ";
        text += info.message;
    }
    return text;
}

void DefaultHandler(const AssertionInfo& info) {
    Log::Error("Assertion failed: " + Describe(info) + " (" + info.file + ":" + std::to_string(info.line) + ")");
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void ReportAssertionFailure(const char* expression, const char* message, const char* file, int line) {
    const AssertionInfo info{expression, message, file, line};
    if (CurrentHandler()) {
        CurrentHandler()(info);
    } else {
        DefaultHandler(info);
    }
}

ScopedAssertCapture::ScopedAssertCapture(Mode mode) : _mode(mode) {
    // The handler keeps a pointer to this capture, which is why captures cannot be copied. Count
    // and text are stored before the throw, so both modes record the failure.
    _previous = SetAssertHandler([this](const AssertionInfo& info) {
        ++_count;
        _last = Describe(info);
        if (_mode == Mode::Throw) throw AssertionFailure(_last);
    });
}

ScopedAssertCapture::~ScopedAssertCapture() {
    SetAssertHandler(std::move(_previous));
}

}  // namespace engine
