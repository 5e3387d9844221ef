#pragma once
// The behaviours of one object that hear physics reports, collected once and again only when the
// object's components change, so a report reaches them without testing every component's type.
#include <cstddef>
#include <vector>

#include "platform/Object.h"

namespace platform {
class Behaviour;
class GameObject;
}  // namespace platform

namespace skraal::engine {

class ReportReceivers {
  public:
    template <class Arg>
    using Report = void (platform::Behaviour::*)(Arg&);

    // Calls the report on every behaviour of the object, in component order. Behaviours of an inactive
    // object hear nothing; one enabled but no longer live is being torn down and is skipped. Behaviours
    // a receiver adds to the object hear the same report.
    template <class Arg>
    void deliver(platform::GameObject& object, Report<Arg> report, Arg& arg);

  private:
    void refresh(const platform::GameObject& object);

    const platform::GameObject* object_ = nullptr;
    std::size_t count_ = 0;
    platform::InstanceId lastId_ = 0;
    std::vector<platform::Behaviour*> behaviours_;
};

}  // namespace skraal::engine
