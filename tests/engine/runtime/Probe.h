#pragma once
// A behaviour that writes each lifecycle call to a journal and can run a test's action inside any of them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace skraal::test {

// "<label>.<event>" lines in call order, shared by every probe of a test.
std::vector<std::string>& journal();

class ProbeAsset : public platform::Asset {
  public:
    float weight = 0;
    int count = 0;
    ProbeAsset* other = nullptr;
};

class Probe : public platform::Behaviour {
  public:
    // Journal label; the object's name when empty.
    std::string label;
    float speed = 1;
    int count = 0;
    platform::Ref<platform::GameObject> target;
    platform::Ref<Probe> buddy;
    ProbeAsset* asset = nullptr;

    // Runs inside the named event ("awake", "update", ...) after it was written to the journal.
    std::map<std::string, std::function<void(Probe&)>> actions;

    std::string who() const { return label.empty() ? name() : label; }
    void note(const std::string& event);

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    // Message receivers.
    void Ping() { note("Ping"); }
    void Hit(float amount) { note("Hit " + std::to_string(amount)); }
    void Count(int n) { note("Count " + std::to_string(n)); }
    void Say(const std::string& text) { note("Say " + text); }
    // A registered sequence: one journal line per frame, three times.
    platform::Routine Blink();
};

// Journal lines of one event kind only, to keep expectations short.
std::vector<std::string> journalOf(const std::string& event);

}  // namespace skraal::test
