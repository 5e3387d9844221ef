// The cost of the runtime's core paths, each beside a plain baseline measured in the same run:
// frame dispatch against a loop of virtual calls, sequence resumes against bare coroutine resumes,
// find by name against a scan of names, and a message by name against a direct call.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <string>
#include <vector>

#include "engine/runtime/Context.h"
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

// Both dispatch benchmarks walk the very same objects, so memory layout does not tilt the ratio.
Scene& crowd() {
    static Scene scene(kBehaviours);
    return scene;
}

// One frame with one physics step: fixedUpdate, update, lateUpdate and onGui of every behaviour.
void FrameDispatch(benchmark::State& state) {
    Scene& scene = crowd();
    for (auto _ : state) scene.context.world().runFrame(kOneStepFrame);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(FrameDispatch);

void FrameDispatchBaseline(benchmark::State& state) {
    Scene& scene = crowd();
    for (auto _ : state) {
        for (platform::Behaviour* b : scene.spinners) b->fixedUpdate();
        for (platform::Behaviour* b : scene.spinners) b->update();
        for (platform::Behaviour* b : scene.spinners) b->lateUpdate();
        for (platform::Behaviour* b : scene.spinners) b->onGui();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(FrameDispatchBaseline);

platform::Routine everyFrame() {
    for (;;) co_await platform::nextFrame();
}

constexpr int kSequences = 1000;

// A frame of an otherwise empty scene in which a thousand sequences resume.
void SequenceResume(benchmark::State& state) {
    platform::Context context;
    auto& owner = context.world().createObject("Owner").addComponent<Spinner>();
    for (int i = 0; i < kSequences; ++i) owner.startRoutine(everyFrame());
    for (auto _ : state) context.world().runFrame(0.0f);
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(SequenceResume);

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

// The same frame with bare coroutines resumed in a loop.
void SequenceResumeBaseline(benchmark::State& state) {
    platform::Context context;
    std::vector<Bare> bare;
    for (int i = 0; i < kSequences; ++i) bare.push_back(bareEveryFrame());
    for (auto _ : state) {
        context.world().runFrame(0.0f);
        for (Bare& b : bare) b.handle.resume();
    }
    for (Bare& b : bare) b.handle.destroy();
    state.SetItemsProcessed(state.iterations() * kSequences);
}
BENCHMARK(SequenceResumeBaseline);

// The last of ten thousand objects by name.
void FindByName(benchmark::State& state) {
    Scene& scene = crowd();
    const std::string last = "S" + std::to_string(kBehaviours - 1);
    for (auto _ : state) benchmark::DoNotOptimize(scene.context.world().find(last));
}
BENCHMARK(FindByName);

void FindByNameBaseline(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < kBehaviours; ++i) names.push_back("S" + std::to_string(i));
    const std::string last = names.back();
    for (auto _ : state) {
        const std::string* found = nullptr;
        for (const std::string& n : names)
            if (n == last) {
                found = &n;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(FindByNameBaseline);

void MessageByName(benchmark::State& state) {
    Scene scene(1);
    platform::GameObject& target = scene.spinners.front()->gameObject();
    for (auto _ : state) benchmark::DoNotOptimize(target.sendMessage("Ping"));
}
BENCHMARK(MessageByName);

void MessageByNameBaseline(benchmark::State& state) {
    Scene scene(1);
    auto* spinner = static_cast<Spinner*>(scene.spinners.front());
    for (auto _ : state) {
        spinner->Ping();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MessageByNameBaseline);

}  // namespace
