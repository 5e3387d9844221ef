/*
 * Turns a script of JSON lines into timed input and plays it into a world. parseScript checks each
 * line and sorts it into a recording's start, its frame times or an event. The constructor splits
 * the events into two queues ordered by frame: poll works through the first, and a hook in the
 * Present slot through the second, each with its own position. Events end up either as state in
 * Input, as a move of the device's clock, or as an action on an object found by its path. Mistakes
 * in a script throw while reading; targets missing during play are logged and skipped.
 */
#include "engine/runtime/ScriptedInput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/runtime/JsonText.h"
#include "platform/Clickable.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {

namespace {

using Event = ScriptedInput::Event;

// One line of a script; `bad` throws with the file and line.
template <class Bad>
class LineReader {
  public:
    // Keeps references to the line and to `bad`, so it must not outlive the pass of the loop that
    // made it.
    LineReader(nlohmann::json& j, Bad& bad) : j_(j), bad_(bad) {}

    std::string text(const char* key) const {
        // Looking up a missing key adds a null under it, so an absent text fails this check with
        // the same message as a wrong one. That is why the line is held as non-const.
        if (!j_[key].is_string()) bad_(std::string("expected \"") + key + "\" to be a text");
        return j_[key].template get<std::string>();
    }
    bool state() const {
        // A missing state becomes the empty text and is refused just below, so a button or key
        // event has to say which way it goes.
        std::string s = j_.contains("state") ? text("state") : "";
        if (s != "down" && s != "up") bad_("expected \"state\": \"down\" or \"up\"");
        return s == "down";
    }
    template <class T>
    T number(const char* key, const std::string& what) const {
        if (!j_.contains(key) || !j_[key].is_number()) bad_("expected " + what + " number");
        // Read as a double first and then narrowed; an empty answer refuses the line instead of
        // storing a changed number.
        std::optional<T> v = numberAs<T>(j_[key].template get<double>());
        if (!v) bad_("expected " + what + " of " + numberRange<T>());
        return *v;
    }
    bool inUiPass() const {
        if (!j_.contains("at")) return false;
        // Leaving "at" out means the ordinary queue; another value than "ui" is an error, so a
        // typing mistake does not move the event silently.
        if (text("at") != "ui") bad_("expected \"at\": \"ui\"");
        return true;
    }

  private:
    nlohmann::json& j_;
    Bad& bad_;
};

// Checks each member before converting it, so a fault is reported through `bad` with file and line
// and not as the JSON library's own exception. `bad` must throw: the lines after a check take it
// as passed.
template <class Bad>
RecordingStart readStart(nlohmann::json& j, Bad& bad) {
    // The type is tested too, because 1.0 would compare equal to 1.
    if (!j["recording"].is_number_integer() || j["recording"] != 1)
        bad("expected \"recording\": 1 (a recording of another version)");
    RecordingStart start;
    // The JSON value keeps whole numbers without a minus as unsigned, so this refuses negative and
    // fractional seeds while allowing the full 64 bits.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned())
        bad("expected a \"seed\" of " + numberRange<std::uint64_t>());
    start.seed = j["seed"].get<std::uint64_t>();
    for (const char* key : {"scene", "content"})
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
            bad(std::string("expected a \"") + key + "\" text");
    start.scene = j["scene"].get<std::string>();
    start.content = j["content"].get<std::string>();
    if (!j.contains("progress") || !j["progress"].is_object()) bad("expected a \"progress\" object");
    // A replay writes each value into the store before it starts, one write at a time.
    if (j["progress"].size() > ScriptedInput::kMaxProgressValues)
        bad("expected a \"progress\" of at most " + std::to_string(ScriptedInput::kMaxProgressValues) +
            " values");
    if (j.contains("clock")) {
        nlohmann::json& clock = j["clock"];
        // Up to 2200-01-01, so the moment fits the clock's resolution; the offset at most a day.
        constexpr double kLatest = 7258118400000.0;
        // The order matters: members may be looked up only once the clock is known to be an
        // object, and converted only once they are known to be integers. A missing member reads as
        // null and fails the integer test.
        if (!clock.is_object() || !clock["utcMilliseconds"].is_number_integer() ||
            !clock["offsetSeconds"].is_number_integer() || clock["utcMilliseconds"].get<double>() < 0 ||
            clock["utcMilliseconds"].get<double>() > kLatest ||
            std::abs(clock["offsetSeconds"].get<double>()) > 24 * 3600)
            bad("expected a \"clock\" of whole \"utcMilliseconds\" from 1970 to 2200 and \"offsetSeconds\" "
                "of at most a day");
        start.clock = WallClockTime{std::chrono::system_clock::time_point(std::chrono::milliseconds(
                                        clock["utcMilliseconds"].get<std::int64_t>())),
                                    std::chrono::seconds(clock["offsetSeconds"].get<std::int64_t>())};
    }
    for (auto& [key, value] : j["progress"].items()) {
        if (value.is_string()) {
            start.progress[key] = value.template get<std::string>();
            continue;
        }
        // A value is either a text or an int. Anything else, such as true or a nested object,
        // gives no number and is refused by name.
        std::optional<int> i = value.is_number() ? numberAs<int>(value.template get<double>()) : std::nullopt;
        if (!i) bad("expected \"progress\" value \"" + key + "\" to be a text or " + numberRange<int>());
        start.progress[key] = *i;
    }
    return start;
}

}  // namespace

ScriptedInput::ScriptedInput(World& world, std::vector<Event> events) : world_(world) {
    // Stable, so events of one frame keep the order of the script; a key's "down" and "up" in the
    // same frame would otherwise be able to change places.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    // Splitting in sorted order leaves both queues sorted, which poll and applyUiPass need because
    // they stop at the first event of a later frame.
    for (Event& e : events) (e.inUiPass ? uiEvents_ : events_).push_back(std::move(e));
    if (!uiEvents_.empty())
        world_.addFrameHook(FrameSlot::Present, [this](float) { applyUiPass(world_.time().frameCount()); });
}

ScriptedInput::Script ScriptedInput::readScript(const std::string& file) {
    return parseScript(readContentFile(file), file);
}

std::vector<ScriptedInput::Event> ScriptedInput::parseFile(const std::string& file) {
    return readScript(file).events;
}

std::vector<ScriptedInput::Event> ScriptedInput::parse(const std::string& text, const std::string& source) {
    return parseScript(text, source).events;
}

// Works line by line and throws at the first bad one, apart from a cut-off end of a recording.
// Blank lines are skipped but counted, so the number in a message matches the line in the file.
ScriptedInput::Script ScriptedInput::parseScript(const std::string& text, const std::string& source) {
    Script script;
    std::size_t begin = 0;
    for (int number = 1; begin < text.size(); ++number) {
        std::size_t end = text.find('\n', begin);
        // True for a last line without a newline. In "a\nb" the second line is such a one; in
        // "a\nb\n" none is, and the loop ends without an extra empty line.
        const bool cutOff = end == std::string::npos;
        const std::string line = text.substr(begin, cutOff ? std::string::npos : end - begin);
        begin = cutOff ? text.size() : end + 1;
        auto where = [&] { return source + ":" + std::to_string(number) + ": "; };
        // Does not return. The checks below rely on that and read the members right after it.
        auto bad = [&](const std::string& why) { throw ContentError(where() + why); };
        // The carriage return counts as blank, so empty lines with Windows line ends are skipped
        // as well.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        std::optional<nlohmann::json> parsed = parseJson(line, error);
        // Three things must hold: the line does not parse, it has no newline, and a recording line
        // came before. A hand-written script with a broken last line still gets the error, and a
        // whole last line that merely lacks its newline is used as usual.
        if (!parsed && cutOff && script.start) {
            // A recording flushes whole lines; one without its end is where the program was stopped.
            script.warning = where() + "left out a cut-off last line (the recording was stopped mid-write)";
            break;
        }
        if (!parsed) bad("expected one JSON object per line (" + error + ")");
        nlohmann::json& j = *parsed;
        if (j.is_object() && j.contains("recording")) {
            if (number != 1) bad("expected the \"recording\" line first");
            script.start = readStart(j, bad);
            continue;
        }
        // Parsed whole numbers without a minus are unsigned, so the signed test catches the
        // negative ones; a frame of 1.0 is no integer and is refused.
        if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer() ||
            (!j["frame"].is_number_unsigned() && j["frame"].get<std::int64_t>() < 0))
            bad("expected an object with a \"frame\" number of 0 or more");
        // Compared at 64 bits before the conversion to int below, which would otherwise change a
        // larger number without notice.
        if (j["frame"].get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            bad("expected a \"frame\" number up to " + std::to_string(std::numeric_limits<int>::max()));
        LineReader read(j, bad);
        Event e;
        e.frame = j["frame"].get<int>();
        if (j.contains("dt")) {
            // A frame time's position in the vector is its frame, so the lines must come as 0, 1,
            // 2 without gap or repeat. After frames 0 and 1 the size is 2, and only frame 2 is
            // accepted.
            if (static_cast<std::size_t>(e.frame) != script.frameTimes.size())
                bad("expected the frame time of frame " + std::to_string(script.frameTimes.size()) + " next");
            float dt = read.number<float>("dt", "a \"dt\"");
            // Written as a negation so that a value that is not a number fails too.
            if (!(dt >= 0.0f)) bad("expected a \"dt\" of 0 seconds or more");
            script.frameTimes.push_back(dt);
            // A frame time is no event, so the rest of such a line is not looked at.
            continue;
        }
        // The first name found in this order decides the kind: a line with both "send" and "set"
        // is a send. Only these two kinds read "at", so the others go to the ordinary queue.
        if (j.contains("axis")) {
            e.kind = Event::Kind::Axis;
            e.name = read.text("axis");
            e.value = read.number<float>("value", "an axis \"value\"");
        } else if (j.contains("button")) {
            e.kind = Event::Kind::Button;
            e.name = read.text("button");
            e.down = read.state();
        } else if (j.contains("key")) {
            e.kind = Event::Kind::Key;
            e.name = read.text("key");
            e.down = read.state();
        } else if (j.contains("send")) {
            e.kind = Event::Kind::Send;
            e.name = read.text("send");
            // Tested apart from the text check, to say that the method belongs with "send".
            if (!j.contains("method")) bad("expected a \"method\" with \"send\"");
            e.method = read.text("method");
            e.inUiPass = read.inUiPass();
        } else if (j.contains("set")) {
            e.kind = Event::Kind::Set;
            e.name = read.text("set");
            e.value = read.number<float>("value", "a \"value\"");
            e.inUiPass = read.inUiPass();
        } else if (j.contains("clock")) {
            e.kind = Event::Kind::Clock;
            e.clockSeconds = read.number<int>("clock", "a \"clock\" move in whole seconds,");
        } else {
            bad("expected one of \"axis\", \"button\", \"key\", \"send\", \"set\", \"clock\", \"dt\"");
        }
        script.events.push_back(std::move(e));
    }
    return script;
}

// Takes events up to and including this frame, so those of a skipped frame are made up for at the
// next call. The position moves on before the event is applied, and each event is applied once.
void ScriptedInput::poll(int frame, Input& input) {
    while (next_ < events_.size() && events_[next_].frame <= frame) apply(events_[next_++], input);
}

void ScriptedInput::applyUiPass(int frame) {
    while (nextUi_ < uiEvents_.size() && uiEvents_[nextUi_].frame <= frame) {
        const Event& e = uiEvents_[nextUi_++];
        // The observer hears of the event before it takes effect, here and in apply.
        if (observer_) observer_(e);
        // A parsed script puts only sends and sets into this queue, so what is no send is treated
        // as a set.
        e.kind == Event::Kind::Send ? pressInUi(e) : set(e);
    }
}

// Axis, button and key just change state in `input` and are not told to the observer; the kinds
// that act on the world are.
void ScriptedInput::apply(const Event& e, Input& input) {
    switch (e.kind) {
        case Event::Kind::Axis:
            input.setAxis(e.name, e.value);
            break;
        case Event::Kind::Button:
            input.setButton(e.name, e.down);
            break;
        case Event::Kind::Key:
            input.setKey(e.name, e.down);
            break;
        case Event::Kind::Send:
            if (observer_) observer_(e);
            send(e);
            break;
        case Event::Kind::Set:
            if (observer_) observer_(e);
            set(e);
            break;
        case Event::Kind::Clock:
            if (observer_) observer_(e);
            // A world can run without a device; the move is then dropped with a warning and the
            // script goes on.
            if (Device* device = world_.services().device)
                device->moveClock(std::chrono::seconds(e.clockSeconds));
            else
                world_.log().warning("input: no device whose clock to move");
            break;
    }
}

// Logs the miss itself, so callers simply return on null.
GameObject* ScriptedInput::target(const Event& e) {
    GameObject* found = world_.find(e.name);
    if (!found)
        world_.log().error("input: no active object at \"" + e.name + "\" to " +
                           (e.kind == Event::Kind::Send ? "send \"" + e.method + "\"" : "set"));
    return found;
}

// A press on the control at the path, as a player would make it; an object without a control gets the
// message directly.
void ScriptedInput::send(const Event& e) {
    GameObject* found = target(e);
    if (!found) return;
    bool hasControl = false;
    for (auto& c : found->components())
        if (auto* control = dynamic_cast<Clickable*>(c.get())) {
            hasControl = true;
            // The first control that accepts the method ends the search. One that declines leaves
            // it to the object's other controls.
            if (control->click(e.method)) return;
        }
    // Controls were there but none took the method. That is reported and not passed on as a
    // message, which would reach the method without a click.
    if (hasControl) {
        world_.log().error("input: \"" + e.name + "\" is not a clickable control bound to \"" + e.method +
                           "\"");
        return;
    }
    found->sendMessage(e.method, {}, SendOptions::RequireReceiver);
}

// What the window's UI does with a click on the control: the first button or toggle of the object is
// pressed, whatever its calls name (the method is there for the reader).
void ScriptedInput::pressInUi(const Event& e) {
    GameObject* found = target(e);
    if (!found) return;
    if (auto* button = found->getComponent<Button>()) {
        // A button that is not interactable swallows the press without a log line, and no other
        // way is tried.
        if (button->isInteractable()) button->press();
    } else if (auto* toggle = found->getComponent<Toggle>()) {
        toggle->press();
    } else {
        // Without a button or toggle the event is handled like one of the ordinary queue, and
        // there the method's name does count.
        send(e);
    }
}

// A slider dragged to the value, or a dropdown's option of that index chosen.
void ScriptedInput::set(const Event& e) {
    GameObject* found = target(e);
    if (!found) return;
    // The slider is looked for first, so an object with both kinds of control has its slider
    // moved.
    if (auto* slider = found->getComponent<Slider>()) {
        if (slider->isInteractable()) slider->setValue(e.value);
    } else if (auto* dropdown = found->getComponent<Dropdown>()) {
        // The event carries a float, while an option is chosen by its index: a value of 2 picks
        // index 2, and one that gives no int is logged and changes nothing.
        std::optional<int> index = numberAs<int>(e.value);
        if (index)
            dropdown->setValue(*index);
        else
            world_.log().error("input: \"" + e.name + "\" is a dropdown, its option is a whole number");
    } else {
        world_.log().error("input: \"" + e.name + "\" is no slider or dropdown to set");
    }
}

}  // namespace platform
