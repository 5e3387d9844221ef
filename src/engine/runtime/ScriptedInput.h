#pragma once
// The headless runner's input: JSON lines, each applied at the start of its frame.
//   {"frame": 10, "axis": "Vertical", "value": 1}
//   {"frame": 12, "button": "Submit", "state": "down"}      held until a matching "up"
//   {"frame": 12, "key": "X", "state": "down"}
//   {"frame": 40, "send": "/Canvas/pnlGameOver/btnRetry", "method": "Retry"}
#include <string>
#include <vector>

#include "platform/Input.h"

namespace platform {

class World;

class ScriptedInput final : public InputSource {
public:
    struct Event {
        int frame = 0;
        enum class Kind { Axis, Button, Key, Send } kind = Kind::Axis;
        std::string name;
        float value = 0;
        bool down = false;
        std::string method;
    };

    ScriptedInput(World& world, std::vector<Event> events);
    // Throws ContentError naming the file and line of the first bad line.
    static std::vector<Event> parseFile(const std::string& file);
    static std::vector<Event> parse(const std::string& text, const std::string& source);

    void poll(int frame, Input& input) override;

private:
    void send(const Event& e);
    World& world_;
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace platform
