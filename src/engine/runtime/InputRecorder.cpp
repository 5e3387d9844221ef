/*
 * Writes a session to a file as one JSON object per line: a header with the starting state, then
 * the inputs as they happen. poll compares the input's current snapshot with the last one recorded
 * and writes the differences, while recordUiUse and recordScripted add lines for single presses
 * and values. All three go through beginFrameLines, which puts the frame's time ahead of the
 * frame's other lines. The first failure is kept in failure_, and nothing more is written after
 * it.
 */
#include "engine/runtime/InputRecorder.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

// Keys in the order a reader expects them: the frame first.
using Line = nlohmann::ordered_json;

// What a script line names a press by; a press in the UI pass does not need it to be bound.
std::string firstMethod(const std::vector<UiCall>& calls) {
    return calls.empty() ? "" : calls.front().method;
}

template <class Value, class Write>
void writeChanged(const std::map<std::string, Value, std::less<>>& now,
                  const std::map<std::string, Value, std::less<>>& before, Write write) {
    for (const auto& [name, value] : now) {
        auto it = before.find(name);
        // A name not recorded before is compared with the default value: an axis first written as
        // 0 gives no line, one first written as 0.5 does.
        if (value != (it == before.end() ? Value{} : it->second)) write(name, value);
    }
}

}  // namespace

InputRecorder::InputRecorder(World& world, std::string file, const RecordingStart& start)
    : world_(world), file_(std::move(file)) {
    // Set ahead of the open, so the recorder is the current one even when its file cannot be
    // opened.
    current_ = this;
    // Cleared first, since a stale errno from an earlier call would otherwise be reported as the
    // reason here.
    errno = 0;
    out_.open(file_, std::ios::out | std::ios::trunc);
    if (!out_) {
        failure_ = errno != 0 ? std::strerror(errno) : "cannot open";
        return;
    }
    Line progress = Line::object();
    // The visitor stores each progress value with the type it holds, rather than turning them all
    // into text.
    for (const auto& [key, value] : start.progress)
        std::visit([&, &name = key](const auto& v) { progress[name] = v; }, value);
    Line header{{"recording", 1},
                {"seed", start.seed},
                {"scene", start.scene},
                {"content", start.content},
                {"progress", progress}};
    if (start.clock)
        header["clock"] = {{"utcMilliseconds", std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   start.clock->utc.time_since_epoch())
                                                   .count()},
                           {"offsetSeconds", start.clock->utcOffset.count()}};
    writeLine(header.dump());
    flush();
}

InputRecorder::~InputRecorder() {
    // Another recorder may have become the current one since, and must stay so.
    if (current_ == this) current_ = nullptr;
}

void InputRecorder::poll(int, Input& input) {
    writeChanges(input);
    flush();
}

// The frame's time comes first, so whatever a killed run recorded of its last frame replays in that frame.
void InputRecorder::beginFrameLines() {
    const int frame = world_.time().frameCount();
    // Makes the time line appear once per frame: a poll and two button presses in frame 12 give
    // one, not three. The start value of -1 lets frame 0 have its line too.
    if (frame == timedFrame_) return;
    timedFrame_ = frame;
    writeLine(Line{{"frame", frame}, {"dt", world_.time().unscaledDeltaTime()}}.dump());
}

void InputRecorder::writeChanges(const Input& input) {
    beginFrameLines();
    Input::Written now = input.written();
    const int frame = world_.time().frameCount();
    writeChanged(now.axes, recorded_.axes, [&](const std::string& name, float value) {
        writeLine(Line{{"frame", frame}, {"axis", name}, {"value", value}}.dump());
    });
    // Makes the writer for buttons or keys. kind is captured by value because this outer call has
    // returned by the time the inner function runs.
    auto state = [&](const char* kind) {
        return [&, kind](const std::string& name, bool down) {
            writeLine(Line{{"frame", frame}, {kind, name}, {"state", down ? "down" : "up"}}.dump());
        };
    };
    writeChanged(now.buttons, recorded_.buttons, state("button"));
    writeChanged(now.keys, recorded_.keys, state("key"));
    // The base of the next comparison: a button held for 60 frames gives two lines, one down and
    // one up.
    recorded_ = std::move(now);
}

void InputRecorder::recordUiUse(const GameObject& control, float value) {
    beginFrameLines();
    const int frame = world_.time().frameCount();
    Line line{{"frame", frame}};
    // For a button or toggle the line names the path and the first bound method, and value is not
    // used; any other control is recorded by its new value.
    if (auto* button = control.getComponent<Button>()) {
        line["send"] = control.path();
        line["method"] = firstMethod(button->onClick);
    } else if (auto* toggle = control.getComponent<Toggle>()) {
        line["send"] = control.path();
        line["method"] = firstMethod(toggle->onValueChanged);
    } else {
        line["set"] = control.path();
        line["value"] = value;
    }
    // The same mark that recordScripted puts on events of the UI pass.
    line["at"] = "ui";
    writeLine(line.dump());
    flush();
}

void InputRecorder::recordScripted(const ScriptedInput::Event& e) {
    // What the script set before this press is part of what the press sees.
    writeChanges(world_.input());
    Line line{{"frame", world_.time().frameCount()}};
    if (e.kind == ScriptedInput::Event::Kind::Send) {
        line["send"] = e.name;
        line["method"] = e.method;
    } else if (e.kind == ScriptedInput::Event::Kind::Clock) {
        line["clock"] = e.clockSeconds;
    } else {
        line["set"] = e.name;
        line["value"] = e.value;
    }
    if (e.inUiPass) line["at"] = "ui";
    writeLine(line.dump());
    // On the file before what it does is logged.
    flush();
}

void InputRecorder::writeLine(const std::string& line) {
    // After a failure later lines are dropped, so failure_ keeps the first reason.
    if (!ok()) return;
    errno = 0;
    out_ << line << '\n';
    if (!out_) failure_ = errno != 0 ? std::strerror(errno) : "write failed";
}

bool InputRecorder::flush() {
    if (!ok()) return false;
    errno = 0;
    out_.flush();
    // Lines are buffered by the stream, so a full disk may show only here and not in writeLine.
    if (!out_) failure_ = errno != 0 ? std::strerror(errno) : "write failed";
    return ok();
}

}  // namespace platform
