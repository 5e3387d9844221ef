#pragma once
// Records a session as an input script that replays it: the start line (seed, scene, content hash,
// stored progress), then per frame the frame time and every input that reached the game (the axes,
// buttons and keys the sources wrote that changed, the UI presses and values). Each frame is flushed, so
// a session that crashes or is killed still leaves a file that replays up to its last frame.
#include <fstream>
#include <string>

#include "engine/runtime/ScriptedInput.h"
#include "platform/Input.h"
#include "platform/SessionRecording.h"

namespace platform {

class GameObject;
class World;

class InputRecorder final : public InputSource, public SessionRecording {
  public:
    // Opens (truncates) the file and writes the start line; see ok(). It is the session's recording
    // (SessionRecording::current()) while it lives.
    InputRecorder(World& world, std::string file, const RecordingStart& start);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Added after every other source, so it sees all they wrote this frame.
    void poll(int frame, Input& input) override;
    // A player's use of a control in the window's UI pass: a button or toggle pressed, or the new value
    // of a slider or dropdown.
    void recordUiUse(const GameObject& control, float value);
    // A press or value a played script made.
    void recordScripted(const ScriptedInput::Event& e);

    // Where the recording goes, to show a player what to attach to a bug report.
    const std::string& file() const override { return file_; }
    // Pushes everything recorded to the file now (each frame does already); false when it failed.
    bool flush() override;
    bool ok() const { return failure_.empty(); }
    // Why the file could not be opened or written; empty while ok().
    const std::string& failure() const { return failure_; }

  private:
    void beginFrameLines();
    void writeChanges(const Input& input);
    void writeLine(const std::string& line);

    World& world_;
    std::string file_;
    std::ofstream out_;
    std::string failure_;
    Input::Written recorded_;
    int timedFrame_ = -1;
};

}  // namespace platform
