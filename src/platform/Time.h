#pragma once
// Game time, frame time, the fixed physics step, real time and the global time scale.
// The time scale belongs to the run, not to a scene, so it survives scene loads.
namespace platform {

class Time {
  public:
    static constexpr float kFixedStep = 0.02f;
    // Frame times above this are cut, as after a stall; it also bounds the physics steps of one frame.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;

    // Scaled seconds since the run started.
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    // Scaled duration of this frame; inside a physics step, the fixed step.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    float fixedDeltaTime() const { return kFixedStep; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double unscaledTimeAsDouble() const { return unscaledTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    int frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Driven by the frame loop.
    void beginFrame(float realDeltaSeconds);
    void beginFixedStep() { inFixedStep_ = true; }
    void endFixedStep() { inFixedStep_ = false; }
    void endFrame() { ++frameCount_; }

  private:
    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    int frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace platform
