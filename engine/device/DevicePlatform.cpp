/*
 * Logs toasts, and on the desktop opens each address by spawning a separate opener process. The
 * ids of started processes are kept, and the next open or the destructor collects those that have
 * finished, so the caller is not held up by an opener.
 */
#include "engine/device/DevicePlatform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

namespace {

std::string ToastLine(std::string_view message, ToastLength length) {
    return std::string("Toast (") + (length == ToastLength::Long ? "long" : "short") + "): " + std::string(message);
}

}  // namespace

void HeadlessDevicePlatform::ShowToast(std::string_view message, ToastLength length) {
    Log::Info(ToastLine(message, length));
}

DesktopDevicePlatform::DesktopDevicePlatform(std::string urlOpener) : _urlOpener(std::move(urlOpener)) {}

DesktopDevicePlatform::~DesktopDevicePlatform() {
    ReapChildren();
}

// The flag is shared with VibratePattern, which forwards here, so only the first request of either
// kind is logged.
void DesktopDevicePlatform::Vibrate(int) {
    if (_noVibratorLogged) return;
    _noVibratorLogged = true;
    Log::Info("Device: this desktop has no vibrator; vibrations are not felt.");
}

void DesktopDevicePlatform::VibratePattern(std::span<const int>, int) {
    Vibrate(0);
}

void DesktopDevicePlatform::ShowToast(std::string_view message, ToastLength length) {
    Log::Info(ToastLine(message, length));
}

bool DesktopDevicePlatform::OpenUrl(std::string_view url) {
    ReapChildren();
    // The address is one argument of its own: nothing in it is ever read by a shell.
    std::string program = _urlOpener;
    // posix_spawnp needs writable, null-terminated arguments, so the view is copied.
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("Device: cannot start '" + program + "' to open " + address + ": " + std::strerror(error) + ".");
        return false;
    }
    // An exited child stays a zombie until it is waited for. True means only that the process
    // started; its exit status is not examined.
    _children.push_back(child);
    return true;
}

bool DesktopDevicePlatform::OpenNetworkSettings() {
    Log::Info("Device: this desktop has no network settings picker to show.");
    return false;
}

void DesktopDevicePlatform::ReapChildren() {
    std::erase_if(_children, [](pid_t child) {
        int status = 0;
        // With WNOHANG a running child gives 0 and stays listed; ECHILD means nothing is left to
        // wait for, so that id is dropped.
        const pid_t done = waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

}  // namespace engine
