#pragma once
// VirtualDisplay: an X server without a screen (Xvfb) for the desktop tests and benchmarks, started on a
// free display number and stopped (by its process id) when the object goes away, or with its process when
// that is killed. DISPLAY is pointed at it for this process and its children. Without Xvfb installed,
// available() is false and why() says so, so a test can skip with that message. One per process is enough.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace desktop::testing {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* geometry = "1280x720x24") {
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) {
            _why = "Xvfb is not installed (scripts/setup.sh installs it)";
            return;
        }
        // A display number nobody holds: no lock file and no socket.
        for (int number = 90 + static_cast<int>(getpid() % 97); number < 400; ++number) {
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            struct stat info {};
            if (stat(lock.c_str(), &info) == 0 || stat(socket.c_str(), &info) == 0) continue;
            const std::string display = ":" + std::to_string(number);
            pid_t child = fork();
            if (child == 0) {
                // The server goes when the test does, even when the test is killed.
                prctl(PR_SET_PDEATHSIG, SIGTERM);
                // The server's chatter is not the test's output.
                if (freopen("/dev/null", "w", stdout) == nullptr || freopen("/dev/null", "w", stderr) == nullptr) {
                    _exit(126);
                }
                // The sanitizer runtime and GL driver the tests preload are not the server's: under them it
                // does not start, and SDL would quietly fall back on its invisible driver.
                unsetenv("LD_PRELOAD");
                execl(xvfb, xvfb, display.c_str(), "-screen", "0", geometry, "-nolisten", "tcp", "-noreset",
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            if (child < 0) break;
            // Ready once its socket exists while it still runs; it exits when another process won the number.
            bool exited = false;
            for (int wait = 0; wait < 100 && !exited; ++wait) {
                int status = 0;
                exited = waitpid(child, &status, WNOHANG) == child;
                if (!exited && stat(socket.c_str(), &info) == 0 && LockHolder(lock) == child) {
                    _pid = child;
                    _display = display;
                    setenv("DISPLAY", display.c_str(), 1);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!exited) {
                kill(child, SIGTERM);
                waitpid(child, nullptr, 0);
            }
        }
        _why = "no virtual display could be started";
    }
    ~VirtualDisplay() {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool available() const { return _pid > 0; }
    const std::string& why() const { return _why; }
    const std::string& display() const { return _display; }

private:
    // The process id an X server writes into its display's lock file (-1 when unreadable).
    static pid_t LockHolder(const std::string& lock) {
        std::ifstream file(lock);
        long pid = -1;
        return file >> pid ? static_cast<pid_t>(pid) : -1;
    }

    pid_t _pid = -1;
    std::string _display;
    std::string _why;
};

}  // namespace desktop::testing
