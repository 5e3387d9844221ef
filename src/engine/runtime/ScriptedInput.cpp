#include "engine/runtime/ScriptedInput.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/JsonText.h"
#include "platform/Clickable.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace platform {

ScriptedInput::ScriptedInput(World& world, std::vector<Event> events)
    : world_(world), events_(std::move(events)) {
    std::stable_sort(events_.begin(), events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
}

std::vector<ScriptedInput::Event> ScriptedInput::parseFile(const std::string& file) {
    return parse(readContentFile(file), file);
}

std::vector<ScriptedInput::Event> ScriptedInput::parse(const std::string& text, const std::string& source) {
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto bad = [&](const std::string& why) {
            throw ContentError(source + ":" + std::to_string(number) + ": " + why);
        };
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string error;
        std::optional<nlohmann::json> parsed = parseJson(line, error);
        if (!parsed) bad("expected one JSON object per line (" + error + ")");
        nlohmann::json& j = *parsed;
        if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer() ||
            (!j["frame"].is_number_unsigned() && j["frame"].get<std::int64_t>() < 0))
            bad("expected an object with a \"frame\" number of 0 or more");
        if (j["frame"].get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            bad("expected a \"frame\" number up to " + std::to_string(std::numeric_limits<int>::max()));
        Event e;
        e.frame = j["frame"].get<int>();
        auto text_of = [&](const char* key) {
            if (!j[key].is_string()) bad(std::string("expected \"") + key + "\" to be a text");
            return j[key].get<std::string>();
        };
        auto state = [&] {
            std::string s = j.contains("state") ? text_of("state") : "";
            if (s != "down" && s != "up") bad("expected \"state\": \"down\" or \"up\"");
            return s == "down";
        };
        if (j.contains("axis")) {
            e.kind = Event::Kind::Axis;
            e.name = text_of("axis");
            if (!j.contains("value") || !j["value"].is_number()) bad("expected an axis \"value\" number");
            std::optional<float> value = numberAs<float>(j["value"].get<double>());
            if (!value) bad("expected an axis \"value\" of " + numberRange<float>());
            e.value = *value;
        } else if (j.contains("button")) {
            e.kind = Event::Kind::Button;
            e.name = text_of("button");
            e.down = state();
        } else if (j.contains("key")) {
            e.kind = Event::Kind::Key;
            e.name = text_of("key");
            e.down = state();
        } else if (j.contains("send")) {
            e.kind = Event::Kind::Send;
            e.name = text_of("send");
            if (!j.contains("method")) bad("expected a \"method\" with \"send\"");
            e.method = text_of("method");
        } else {
            bad("expected one of \"axis\", \"button\", \"key\", \"send\"");
        }
        events.push_back(std::move(e));
    }
    return events;
}

void ScriptedInput::poll(int frame, Input& input) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const Event& e = events_[next_++];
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
                send(e);
                break;
        }
    }
}

// A press on the control at the path, as a player would make it; an object without a control gets the
// message directly.
void ScriptedInput::send(const Event& e) {
    GameObject* target = world_.find(e.name);
    if (!target) {
        world_.log().error("input: no active object at \"" + e.name + "\" to send \"" + e.method + "\"");
        return;
    }
    bool hasControl = false;
    for (auto& c : target->components())
        if (auto* control = dynamic_cast<Clickable*>(c.get())) {
            hasControl = true;
            if (control->click(e.method)) return;
        }
    if (hasControl) {
        world_.log().error("input: \"" + e.name + "\" is not a clickable control bound to \"" + e.method +
                           "\"");
        return;
    }
    target->sendMessage(e.method, {}, SendOptions::RequireReceiver);
}

}  // namespace platform
