// The cost of the runtime's core paths, each beside a plain baseline timed alternately in the same run:
// frame dispatch against a loop of virtual calls, sequence resumes against bare coroutine resumes,
// find by name against a scan of names, a message by name against a direct call, and the reading of a
// scene's text against the JSON library's parser. No goal is set for these ratios; they show where the
// runtime's time goes.
#include <coroutine>
#include <string>
#include <vector>

#include "bench/SideBySide.h"
#include "engine/runtime/Context.h"
#include "engine/runtime/JsonText.h"
#include "platform/Behaviour.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace {

constexpr int kBehaviours = 10000;
constexpr float kOneStepFrame = 0.02f;

class Spinner : public platform::Behaviour {
  public:
    void fixedUpdate() override { ++calls; }
    void update() override { ++calls; }
    void lateUpdate() override { ++calls; }
    void onGui() override { ++calls; }
    void Ping() { ++calls; }
    long calls = 0;
};

SKRAAL_CLASS(Spinner) {
    c.base<platform::Behaviour>();
    c.method("Ping", &Spinner::Ping);
}

struct Scene {
    explicit Scene(int count) {
        for (int i = 0; i < count; ++i)
            spinners.push_back(
                &context.world().createObject("S" + std::to_string(i)).addComponent<Spinner>());
        context.world().runFrame(kOneStepFrame);  // everything started
    }
    platform::Context context;
    std::vector<platform::Behaviour*> spinners;
};

// Both sides of the dispatch walk the very same objects, so memory layout does not tilt the ratio.
Scene& crowd() {
    static Scene scene(kBehaviours);
    return scene;
}

// Each lap repeats both sides often enough to be timed on the processor clock.
template <class Game, class Baseline>
void sideBySide(benchmark::State& state, int repeats, Game&& game, Baseline&& baseline) {
    skraal::bench::SideBySide sides(skraal::bench::SideBySide::kNoGoal);
    for (auto _ : state)
        sides.lap(
            state,
            [&] {
                for (int i = 0; i < repeats; ++i) game();
            },
            [&] {
                for (int i = 0; i < repeats; ++i) baseline();
            });
    sides.report(state);
}

// One frame with one physics step (fixedUpdate, update, lateUpdate and onGui of every behaviour)
// against the same four calls made in plain loops.
void FrameDispatch(benchmark::State& state) {
    Scene& scene = crowd();
    sideBySide(
        state, 10, [&] { scene.context.world().runFrame(kOneStepFrame); },
        [&] {
            for (platform::Behaviour* b : scene.spinners) b->fixedUpdate();
            for (platform::Behaviour* b : scene.spinners) b->update();
            for (platform::Behaviour* b : scene.spinners) b->lateUpdate();
            for (platform::Behaviour* b : scene.spinners) b->onGui();
            benchmark::ClobberMemory();
        });
}
BENCHMARK(FrameDispatch)->UseManualTime();

platform::Routine everyFrame() {
    for (;;) co_await platform::nextFrame();
}

constexpr int kSequences = 1000;

struct Bare {
    struct promise_type {
        Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Bare bareEveryFrame() {
    for (;;) co_await std::suspend_always{};
}

// A frame of a scene in which a thousand sequences resume, against a frame of an empty scene followed
// by a thousand bare coroutines resumed in a loop.
void SequenceResume(benchmark::State& state) {
    platform::Context withSequences;
    auto& owner = withSequences.world().createObject("Owner").addComponent<Spinner>();
    for (int i = 0; i < kSequences; ++i) owner.startRoutine(everyFrame());
    platform::Context empty;
    std::vector<Bare> bare;
    for (int i = 0; i < kSequences; ++i) bare.push_back(bareEveryFrame());
    sideBySide(
        state, 100, [&] { withSequences.world().runFrame(0.0f); },
        [&] {
            empty.world().runFrame(0.0f);
            for (Bare& b : bare) b.handle.resume();
        });
    for (Bare& b : bare) b.handle.destroy();
}
BENCHMARK(SequenceResume)->UseManualTime();

// The last of ten thousand objects by name, against a scan of their names.
void FindByName(benchmark::State& state) {
    Scene& scene = crowd();
    const std::string last = "S" + std::to_string(kBehaviours - 1);
    std::vector<std::string> names;
    for (int i = 0; i < kBehaviours; ++i) names.push_back("S" + std::to_string(i));
    sideBySide(
        state, 100, [&] { benchmark::DoNotOptimize(scene.context.world().find(last)); },
        [&] {
            const std::string* found = nullptr;
            for (const std::string& n : names)
                if (n == last) {
                    found = &n;
                    break;
                }
            benchmark::DoNotOptimize(found);
        });
}
BENCHMARK(FindByName)->UseManualTime();

// A message by name to one behaviour, against calling its method.
void MessageByName(benchmark::State& state) {
    Scene scene(1);
    platform::GameObject& target = scene.spinners.front()->gameObject();
    auto* spinner = static_cast<Spinner*>(scene.spinners.front());
    sideBySide(
        state, 100000, [&] { benchmark::DoNotOptimize(target.sendMessage("Ping")); },
        [&] {
            spinner->Ping();
            benchmark::ClobberMemory();
        });
}
BENCHMARK(MessageByName)->UseManualTime();

// The night island's scene text as every content reader reads it (the quick reader of plain JSON, with
// the library's parser behind it), against the library's parser alone.
void SceneTextParse(benchmark::State& state) {
    const std::string text =
        platform::readContentFile(std::string(SKRAAL_CONTENT_DIR) + "/scenes/GamePlay.json");
    sideBySide(
        state, 1,
        [&] {
            std::string error;
            benchmark::DoNotOptimize(platform::parseJson(text, error));
        },
        [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
}
BENCHMARK(SceneTextParse)->UseManualTime();

}  // namespace
