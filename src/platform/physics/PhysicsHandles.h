#pragma once
// The handles a physics service gives its colliders, bodies and joints (see ServiceHandle.h).
#include "platform/ServiceHandle.h"

namespace platform {

using ColliderHandle = ServiceHandle<struct ColliderKind>;
using BodyHandle = ServiceHandle<struct BodyKind>;
using JointHandle = ServiceHandle<struct JointKind>;

}  // namespace platform
