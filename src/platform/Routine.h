#pragma once
// Timed sequences as C++20 coroutines:
//   Routine UIController::AfterGameComplete() { ...; co_await waitSeconds(2); ... }
// A routine is started by Behaviour::startRoutine; awaiting another routine runs it nested.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

// What a suspended sequence waits for; the scheduler reads it after each resume.
struct SequenceWait {
    enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
};

// Shared by a started sequence and the routines nested in it.
struct SequenceControl {
    SequenceWait wait;
    // The innermost suspended routine, resumed when the wait ends.
    std::coroutine_handle<> leaf;
    bool waitRequested = false;
    bool finished = false;
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceControl* control = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.control) p.control->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // The scheduler catches what a sequence throws, logs it and ends the sequence.
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a routine runs it now, nested, and resumes the caller when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().control = parent.promise().control;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    Handle handle() const { return handle_; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct SequenceAwait {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        SequenceControl* c = h.promise().control;
        c->wait = std::move(wait);
        c->leaf = h;
        c->waitRequested = true;
    }
    void await_resume() const noexcept {}
};

// Waits in scaled game time (a time scale of 0 never ends it); resumes after the frame updates.
inline SequenceAwait waitSeconds(float seconds) {
    return {{SequenceWait::Kind::ScaledSeconds, seconds, {}}};
}
// Waits in real time, whatever the time scale.
inline SequenceAwait waitRealSeconds(float seconds) {
    return {{SequenceWait::Kind::RealSeconds, seconds, {}}};
}
inline SequenceAwait nextFrame() {
    return {{SequenceWait::Kind::NextFrame, 0, {}}};
}
// Checked once a frame from the next frame on.
inline SequenceAwait waitUntil(std::function<bool()> condition) {
    return {{SequenceWait::Kind::Until, 0, std::move(condition)}};
}
inline SequenceAwait waitWhile(std::function<bool()> condition) {
    return waitUntil(std::function<bool()>([c = std::move(condition)] { return !c(); }));
}

// A condition that owns what it captures (a shared_ptr, a string, a function). GCC 12 destroys the
// captures of a lambda written inside a co_await expression twice, so `co_await waitUntil([p = ptr]
// {...})` releases p once too often and corrupts the heap later. Such a condition is refused here at
// compile time: capture a pointer or a reference to what lives on, or pass a named std::function.
template <class Condition>
concept OwningCondition = !std::is_trivially_destructible_v<std::remove_cvref_t<Condition>> &&
                          !std::is_same_v<std::remove_cvref_t<Condition>, std::function<bool()>>;
template <OwningCondition Condition>
SequenceAwait waitUntil(Condition&&) = delete;
template <OwningCondition Condition>
SequenceAwait waitWhile(Condition&&) = delete;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace platform
