/*
 * Starts Xvfb in a child process, reads the display number it chose from a pipe and exports it as
 * DISPLAY. A failed start leaves the name empty and sets the error. The shared instance is a
 * function-local static, so its destructor stops the server at normal program exit.
 */
#include "tests/support/VirtualDisplay.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>

namespace skraal::test {

const VirtualDisplay& VirtualDisplay::shared() {
    static VirtualDisplay display;
    return display;
}

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "cannot make a pipe for the X server";
        return;
    }
    server_ = fork();
    if (server_ == 0) {
        // Goes with the test program, even one that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // If the parent kept its write end open, the read loop would never see end of file when the
    // server fails to start.
    close(fds[1]);
    // The server writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (server_ < 0 || number.empty()) {
        error_ = "cannot start Xvfb";
        return;
    }
    name_ = ":" + number;
    setenv("DISPLAY", name_.c_str(), 1);
}

VirtualDisplay::~VirtualDisplay() {
    // server_ is -1 when no child was made, and kill with -1 would signal every process it may
    // reach.
    if (server_ <= 0) return;
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
}

}  // namespace skraal::test
