#pragma once
// The short downward camera offset after a landing: it rises linearly to bobAmount over bobDuration and
// falls back over the same time. Advanced by the controller once per physics step.
struct LandingBob {
    float bobDuration = 0.2f;
    float bobAmount = 0.1f;

    void start();
    // Holds the offset where it is, as stopping any other sequence of the controller does.
    void stop() { running_ = false; }
    void advance(float stepSeconds);
    float offset() const { return offset_; }
    bool running() const { return running_; }

  private:
    float elapsed_ = 0;
    float offset_ = 0;
    bool running_ = false;
};
