#pragma once
// A private virtual X server for tests that need a window: started on first use, pointed to by
// DISPLAY, and stopped when the test program ends.
#include <sys/types.h>
#include <string>

namespace skraal::test {

class VirtualDisplay {
  public:
    // The program's display; empty name when no X server could be started (the reason in error()).
    static const VirtualDisplay& shared();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

  private:
    VirtualDisplay();
    pid_t server_ = -1;
    std::string name_, error_;
};

}  // namespace skraal::test
