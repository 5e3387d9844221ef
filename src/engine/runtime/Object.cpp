/*
 * Numbers objects upward from 1 as they are constructed and marks each dead on destruction.
 */
#include "platform/Object.h"

namespace platform {

namespace {
InstanceId nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++), lifeline_(std::make_shared<Lifeline>()) {}

InstanceId Object::newestInstanceId() {
    // 0 before the first object.
    return nextInstanceId - 1;
}

Object::~Object() {
    markDead();
}

}  // namespace platform
