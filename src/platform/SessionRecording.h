#pragma once
// The recording of the running session, when the run records one (skraal --record FILE): a player's
// bug report or play-test as a file anyone replays. The pause menu's "save recording" flushes it and
// shows where it is.
#include <string>

namespace platform {

class SessionRecording {
  public:
    virtual ~SessionRecording() = default;
    // The file the session is recorded into.
    virtual const std::string& file() const = 0;
    // Pushes everything recorded so far to the file; false when the file could not be written.
    virtual bool flush() = 0;

    // The run's recording; null when the run records none.
    static SessionRecording* current() { return current_; }

  protected:
    static inline SessionRecording* current_ = nullptr;
};

}  // namespace platform
