#include "level/DistanceDrawByLayer.h"

#include "platform/Layers.h"
#include "platform/Reflection.h"

namespace {
constexpr int kRoomPropsLayer = 17;
constexpr int kRoomWallsLayer = 18;
}  // namespace

void DistanceDrawByLayer::awake() {
    camera_ = getComponent<platform::Camera>();
}

// Applied every frame, so a camera that something else reset gets the distances back at once.
void DistanceDrawByLayer::update() {
    if (!camera_) return;
    auto& distances = camera_->layerCullDistances;
    distances.assign(platform::layers::kCount, 0.0f);
    distances[kRoomPropsLayer] = roomPropsDis;
    distances[kRoomWallsLayer] = roomWallDis;
}

SKRAAL_CLASS(DistanceDrawByLayer) {
    c.base<platform::Behaviour>();
    c.field("roomPropsDis", &DistanceDrawByLayer::roomPropsDis);
    c.field("roomWallDis", &DistanceDrawByLayer::roomWallDis);
}
