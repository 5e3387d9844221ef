#pragma once
// The headless runner's input: JSON lines, each applied at the start of its frame.
//   {"frame": 10, "axis": "Vertical", "value": 1}
//   {"frame": 12, "button": "Submit", "state": "down"}      held until a matching "up"
//   {"frame": 12, "key": "X", "state": "down"}
//   {"frame": 40, "send": "/Canvas/pnlGameOver/btnRetry", "method": "Retry"}
//   {"frame": 50, "clock": 90000}                           the device's wall clock set forward (or back,
//                                                             negative) by whole seconds
// A recorded session adds (see InputRecorder):
//   {"recording": 1, "seed": 5, "scene": "Menu", "content": "<16 hex digits>", "progress": {"key": 1},
//    "clock": {"utcMilliseconds": 1798761600000, "offsetSeconds": 3600}}
//                                                             first line: how the session started (the
//                                                             clock optional)
//   {"frame": 0, "dt": 0.016}                                 the frame time that frame used
//   {"frame": 40, "send": "/Canvas/btnPlay", "method": "Play", "at": "ui"}
//                                                             a press in the frame's UI pass, as a click
//                                                             lands
//   {"frame": 41, "set": "/Canvas/sldVolume", "value": 0.5, "at": "ui"}   a slider's or dropdown's new value
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Device.h"
#include "platform/Input.h"

namespace platform {

class GameObject;
class World;

// How a recorded session started: what a replay needs to begin where the player began.
struct RecordingStart {
    std::uint64_t seed = 0;
    std::string scene;
    // The content's hash (16 hex digits), so a replay against other content is refused.
    std::string content;
    // The preferences store at the start, key by key.
    std::map<std::string, std::variant<int, std::string>> progress;
    // The device's wall clock at the start, which a replay's clock starts from.
    std::optional<WallClockTime> clock;
};

class ScriptedInput final : public InputSource {
  public:
    struct Event {
        int frame = 0;
        enum class Kind { Axis, Button, Key, Send, Set, Clock } kind = Kind::Axis;
        std::string name;
        float value = 0;
        bool down = false;
        std::string method;
        // How far a Clock line moves the wall clock.
        int clockSeconds = 0;
        // Applied in the frame's UI pass rather than at its start.
        bool inUiPass = false;
    };

    struct Script {
        std::optional<RecordingStart> start;
        std::vector<Event> events;
        // The frame time of frames 0, 1, ... as recorded; empty for a hand-written script.
        std::vector<float> frameTimes;
        // Set when a cut-off last line (a recording whose program was killed) was left out.
        std::string warning;
    };

    // Registers the UI pass of the events that need it on the world's present slot.
    ScriptedInput(World& world, std::vector<Event> events);
    // Throw ContentError naming the file and line of the first bad line.
    // The game keeps a few dozen values in its store; a recording's start holds at most this many.
    static constexpr std::size_t kMaxProgressValues = 1024;

    static Script readScript(const std::string& file);
    static Script parseScript(const std::string& text, const std::string& source);
    // The events alone.
    static std::vector<Event> parseFile(const std::string& file);
    static std::vector<Event> parse(const std::string& text, const std::string& source);

    void poll(int frame, Input& input) override;
    // Told of each press and value this script makes, as it makes it (a recording of the run keeps them).
    void observeUiUse(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }

  private:
    void apply(const Event& e, Input& input);
    void applyUiPass(int frame);
    void send(const Event& e);
    void pressInUi(const Event& e);
    void set(const Event& e);
    GameObject* target(const Event& e);

    World& world_;
    std::vector<Event> events_;
    std::vector<Event> uiEvents_;
    std::size_t next_ = 0;
    std::size_t nextUi_ = 0;
    std::function<void(const Event&)> observer_;
};

}  // namespace platform
