#pragma once
// Assertions for programming mistakes (calling through an empty handle, breaking an invariant). Bad data
// and failed operations are not assertions: they are logged and given a safe result.
//
// Every failure goes to one process-wide handler. The default handler logs an error naming the expression
// and the place; in debug builds it then aborts. Tests install their own handler (ScopedAssertCapture) to
// count failures or to turn them into a catchable AssertionFailure.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>

namespace engine {

struct AssertionInfo {
    const char* expression = "";
    const char* message = "";
    const char* file = "";
    int line = 0;
};

using AssertHandler = std::function<void(const AssertionInfo&)>;

// Replaces the process-wide handler; an empty function restores the default. Returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);

// Reports a failed assertion to the current handler. Returns when the handler returns.
void ReportAssertionFailure(const char* expression, const char* message, const char* file, int line);

// Thrown by a ScopedAssertCapture in Throw mode; never thrown by the engine otherwise.
class AssertionFailure : public std::exception {
public:
    explicit AssertionFailure(std::string text) : _text(std::move(text)) {}
    const char* what() const noexcept override { return _text.c_str(); }

private:
    std::string _text;
};

// Test helper: while alive, assertion failures are counted instead of aborting. In Throw mode each failure
// also throws AssertionFailure, which is the only way to test a call that cannot continue (an empty
// handle dereferenced). Restores the previous handler when destroyed.
class ScopedAssertCapture {
public:
    enum class Mode { Record, Throw };
    explicit ScopedAssertCapture(Mode mode = Mode::Record);
    ~ScopedAssertCapture();
    ScopedAssertCapture(const ScopedAssertCapture&) = delete;
    ScopedAssertCapture& operator=(const ScopedAssertCapture&) = delete;

    std::size_t count() const { return _count; }
    // "expression: message" of the last failure, empty when none.
    const std::string& last() const { return _last; }

private:
    Mode _mode;
    std::size_t _count = 0;
    std::string _last;
    AssertHandler _previous;
};

}  // namespace engine

// Checked in every build; the default handler aborts only in debug builds, so release builds continue on the
// safe path the call site provides.
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::ReportAssertionFailure(#condition, message, __FILE__, __LINE__))
