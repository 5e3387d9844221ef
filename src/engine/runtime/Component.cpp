/*
 * Answers a component's questions about its surroundings by asking its owner, so owner_ must be
 * set before any call.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace platform {

Transform& Component::transform() const {
    return owner_->transform();
}
World& Component::world() const {
    return owner_->world();
}
const std::string& Component::name() const {
    return owner_->name();
}
bool Component::compareTag(std::string_view tag) const {
    return owner_->compareTag(tag);
}

}  // namespace platform
