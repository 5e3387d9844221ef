#pragma once
// Identity and lifetime shared by scene objects, components and assets.
#include <cstdint>
#include <memory>

namespace platform {

using InstanceId = std::int32_t;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Lifeline {
    bool alive = true;
};

class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique in the run; assigned in creation order, so a run with the same inputs gets the same ids.
    InstanceId instanceId() const { return id_; }
    // The id of the object made last in the run.
    static InstanceId newestInstanceId();
    bool alive() const { return lifeline_->alive; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

  protected:
    void markDead() { lifeline_->alive = false; }

  private:
    InstanceId id_;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace platform
