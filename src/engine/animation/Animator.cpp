#include "platform/animation/Animator.h"

#include "engine/animation/AnimatorPlayback.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/animation/Animation.h"

SKRAAL_CLASS_AS(platform::HumanBoneMapping, "HumanBoneMapping") {
    c.field("bone", &platform::HumanBoneMapping::bone);
    c.field("path", &platform::HumanBoneMapping::path);
}

SKRAAL_CLASS_AS(platform::Animator, "Animator") {
    c.base<platform::Behaviour>();
    c.field("controller", &platform::Animator::controller);
    c.field("applyRootMotion", &platform::Animator::applyRootMotion);
    c.field("speed", &platform::Animator::speed);
    c.field("bones", &platform::Animator::bones);
}

namespace platform {

bool AnimatorStateInfo::isName(std::string_view stateName) const {
    return shortNameHash == Animator::stringToHash(stateName);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Bound to the controller when first used, so scene fields are in place by then.
skraal::engine::AnimatorPlayback& Animator::playback() const {
    if (!playback_)
        playback_ = std::make_unique<skraal::engine::AnimatorPlayback>(const_cast<Animator&>(*this));
    return *playback_;
}

void Animator::setFloat(int hash, float value) {
    if (float* p = playback().parameter(hash, ParameterKind::Float)) *p = value;
}
float Animator::getFloat(int hash) const {
    const float* p = std::as_const(playback()).parameter(hash, ParameterKind::Float);
    return p ? *p : 0.0f;
}
void Animator::setInteger(int hash, int value) {
    if (float* p = playback().parameter(hash, ParameterKind::Int)) *p = static_cast<float>(value);
}
int Animator::getInteger(int hash) const {
    const float* p = std::as_const(playback()).parameter(hash, ParameterKind::Int);
    return p ? static_cast<int>(*p) : 0;
}
void Animator::setBool(int hash, bool value) {
    if (float* p = playback().parameter(hash, ParameterKind::Bool)) *p = value ? 1.0f : 0.0f;
}
bool Animator::getBool(int hash) const {
    const float* p = std::as_const(playback()).parameter(hash, ParameterKind::Bool);
    return p && *p != 0.0f;
}
void Animator::setTrigger(int hash) {
    if (float* p = playback().parameter(hash, ParameterKind::Trigger)) *p = 1.0f;
}
void Animator::resetTrigger(int hash) {
    if (float* p = playback().parameter(hash, ParameterKind::Trigger)) *p = 0.0f;
}

int Animator::layerCount() const {
    return playback().layerCount();
}
int Animator::getLayerIndex(std::string_view layerName) const {
    return playback().layerIndex(layerName);
}
float Animator::getLayerWeight(int layerIndex) const {
    return playback().layerWeight(layerIndex);
}
void Animator::setLayerWeight(int layerIndex, float weight) {
    playback().setLayerWeight(layerIndex, weight);
}

AnimatorStateInfo Animator::getCurrentStateInfo(int layerIndex) const {
    return playback().currentInfo(layerIndex);
}
AnimatorStateInfo Animator::getNextStateInfo(int layerIndex) const {
    return playback().nextInfo(layerIndex);
}
bool Animator::isInTransition(int layerIndex) const {
    return playback().inTransition(layerIndex);
}

Vector3 Animator::deltaPosition() const {
    return playback().deltaPosition();
}
Quaternion Animator::deltaRotation() const {
    return playback().deltaRotation();
}
Vector3 Animator::rootPosition() const {
    return playback().rootPosition();
}
Quaternion Animator::rootRotation() const {
    return playback().rootRotation();
}

void Animator::setLookAtPosition(Vector3 worldPosition) {
    playback().setLookAt(worldPosition);
}
void Animator::setLookAtWeight(float weight) {
    playback().setLookAtWeight(weight);
}

Transform* Animator::getBoneTransform(HumanBodyBones bone) const {
    return playback().bone(bone);
}

const std::vector<StateMachineBehaviour*>& Animator::behaviours() const {
    return playback().behaviours();
}

void Animator::evaluate(float deltaSeconds) {
    playback().evaluate(deltaSeconds);
}

void Animator::onEnable() {
    if (Animation* service = world().services().animation) service->attach(*this);
}

void Animator::onDisable() {
    if (Animation* service = world().services().animation) service->detach(*this);
}

}  // namespace platform
