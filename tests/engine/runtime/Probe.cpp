/*
 * Keeps one list of lines for the whole process and lets probes append to it, so a test can check
 * the order of calls afterwards. Each event goes through note, which writes its line first and
 * then runs the action stored under that event's text. The two registration blocks at the end
 * expose fields, methods and the Blink routine by name.
 */
#include "tests/engine/runtime/Probe.h"

#include "platform/Reflection.h"

namespace skraal::test {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

std::vector<std::string> journalOf(const std::string& event) {
    std::vector<std::string> out;
    for (const std::string& line : journal())
        if (line.ends_with("." + event)) out.push_back(line);
    return out;
}

void Probe::note(const std::string& event) {
    journal().push_back(who() + "." + event);
    // The key is the full event text, so an action for Hit(2) must be stored under "Hit 2.000000".
    if (auto it = actions.find(event); it != actions.end()) it->second(*this);
}

platform::Routine Probe::Blink() {
    for (int i = 0; i < 3; ++i) {
        note("blink");
        co_await platform::nextFrame();
    }
}

}  // namespace skraal::test

SKRAAL_CLASS_AS(skraal::test::ProbeAsset, "ProbeAsset") {
    c.field("weight", &skraal::test::ProbeAsset::weight);
    c.field("count", &skraal::test::ProbeAsset::count);
    c.field("other", &skraal::test::ProbeAsset::other);
}

SKRAAL_CLASS_AS(skraal::test::Probe, "Probe") {
    using skraal::test::Probe;
    c.base<platform::Behaviour>();
    c.field("label", &Probe::label);
    c.field("speed", &Probe::speed);
    c.field("count", &Probe::count);
    c.field("target", &Probe::target);
    c.field("buddy", &Probe::buddy);
    c.field("asset", &Probe::asset);
    c.method("Ping", &Probe::Ping);
    c.method("Hit", &Probe::Hit);
    c.method("Count", &Probe::Count);
    c.method("Say", &Probe::Say);
    c.routine("Blink", &Probe::Blink);
}
