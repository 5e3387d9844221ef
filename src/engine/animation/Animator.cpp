/*
 * The component side of animation: it holds the scene's fields and passes every call on to a
 * driver that the animation service makes on first use. Parameters, states, layers and root motion
 * all live in that driver. Without a service the setters do nothing and the getters give neutral
 * values, so game code need not check. Being enabled puts the component on the service's step
 * list, and the service then calls evaluate each frame.
 */
#include "platform/animation/Animator.h"

#include "engine/runtime/EntryRefusal.h"
#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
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
    // Compares the hash of the state's own name, not the one of its full path.
    return shortNameHash == Animator::stringToHash(stateName);
}

Animator::Animator() = default;
Animator::~Animator() {
    // A handle exists only after service_ was set, so the pointer needs no test; the service has
    // to outlive the animator.
    if (handle_) service_->destroyAnimator(handle_);
}

// Bound to the controller when first used, so scene fields are in place by then.
AnimatorDriver* Animator::driver() const {
    if (handle_) return &service_->animator(handle_);
    // Without a service nothing is stored, so the next call looks again.
    service_ = world().services().animation;
    if (!service_) return nullptr;
    // The driver takes up the controller while it is being made, so this happens once, and a
    // controller assigned later is not picked up here.
    handle_ = service_->createAnimator(const_cast<Animator&>(*this));
    return &service_->animator(handle_);
}

namespace {
// Null without a driver, and also when the controller has no parameter with this hash and this
// kind.
float* parameterOf(AnimatorDriver* d, int hash, ParameterKind kind) {
    return d ? d->parameter(hash, kind) : nullptr;
}
const float* parameterOf(const AnimatorDriver* d, int hash, ParameterKind kind) {
    return d ? d->parameter(hash, kind) : nullptr;
}
// behaviours() returns a reference, so the empty answer needs an object that lasts.
const std::vector<StateMachineBehaviour*> kNoBehaviours;
}  // namespace

void Animator::setFloat(int hash, float value) {
    if (float* p = parameterOf(driver(), hash, ParameterKind::Float)) *p = value;
}
float Animator::getFloat(int hash) const {
    // The cast picks the const form of parameter().
    const float* p = parameterOf(static_cast<const AnimatorDriver*>(driver()), hash, ParameterKind::Float);
    return p ? *p : 0.0f;
}
void Animator::setInteger(int hash, int value) {
    // All kinds share float storage. Whole numbers are exact up to 16777216; 16777217 would be
    // stored as 16777216.
    if (float* p = parameterOf(driver(), hash, ParameterKind::Int)) *p = static_cast<float>(value);
}
int Animator::getInteger(int hash) const {
    const float* p = parameterOf(static_cast<const AnimatorDriver*>(driver()), hash, ParameterKind::Int);
    // Cuts off the fraction: a stored 2.9 reads as 2.
    return p ? static_cast<int>(*p) : 0;
}
void Animator::setBool(int hash, bool value) {
    if (float* p = parameterOf(driver(), hash, ParameterKind::Bool)) *p = value ? 1.0f : 0.0f;
}
bool Animator::getBool(int hash) const {
    const float* p = parameterOf(static_cast<const AnimatorDriver*>(driver()), hash, ParameterKind::Bool);
    return p && *p != 0.0f;
}
// Stays set until a transition that tests it is taken or resetTrigger clears it, however many
// frames that takes.
void Animator::setTrigger(int hash) {
    if (float* p = parameterOf(driver(), hash, ParameterKind::Trigger)) *p = 1.0f;
}
void Animator::resetTrigger(int hash) {
    if (float* p = parameterOf(driver(), hash, ParameterKind::Trigger)) *p = 0.0f;
}

int Animator::layerCount() const {
    const AnimatorDriver* d = driver();
    return d ? d->layerCount() : 0;
}
int Animator::getLayerIndex(std::string_view layerName) const {
    const AnimatorDriver* d = driver();
    // -1 stands for a layer that is not there; the other layer calls accept it and answer
    // neutrally.
    return d ? d->layerIndex(layerName) : -1;
}
float Animator::getLayerWeight(int layerIndex) const {
    const AnimatorDriver* d = driver();
    return d ? d->layerWeight(layerIndex) : 0.0f;
}
void Animator::setLayerWeight(int layerIndex, float weight) {
    if (AnimatorDriver* d = driver()) d->setLayerWeight(layerIndex, weight);
}

AnimatorStateInfo Animator::getCurrentStateInfo(int layerIndex) const {
    const AnimatorDriver* d = driver();
    return d ? d->currentInfo(layerIndex) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::getNextStateInfo(int layerIndex) const {
    const AnimatorDriver* d = driver();
    return d ? d->nextInfo(layerIndex) : AnimatorStateInfo{};
}
bool Animator::isInTransition(int layerIndex) const {
    const AnimatorDriver* d = driver();
    return d && d->inTransition(layerIndex);
}

// The movement of the latest step, in world space. During onAnimatorMove it is already that of the
// current step.
Vector3 Animator::deltaPosition() const {
    const AnimatorDriver* d = driver();
    return d ? d->deltaPosition() : Vector3{};
}
Quaternion Animator::deltaRotation() const {
    const AnimatorDriver* d = driver();
    return d ? d->deltaRotation() : Quaternion{};
}
Vector3 Animator::rootPosition() const {
    const AnimatorDriver* d = driver();
    // With no driver, the place where the object stands now.
    return d ? d->rootPosition() : transform().position();
}
Quaternion Animator::rootRotation() const {
    const AnimatorDriver* d = driver();
    return d ? d->rootRotation() : transform().rotation();
}

void Animator::setLookAtPosition(Vector3 worldPosition) {
    if (AnimatorDriver* d = driver()) d->setLookAt(worldPosition);
}
void Animator::setLookAtWeight(float weight) {
    // The weight is put back to 0 before each IK pass, so it has to be set from onAnimatorIk to
    // have an effect.
    if (AnimatorDriver* d = driver()) d->setLookAtWeight(weight);
}

Transform* Animator::getBoneTransform(HumanBodyBones bone) const {
    const AnimatorDriver* d = driver();
    // Null also when the skeleton has no such bone.
    return d ? d->bone(bone) : nullptr;
}

const std::vector<StateMachineBehaviour*>& Animator::behaviours() const {
    const AnimatorDriver* d = driver();
    return d ? d->behaviours() : kNoBehaviours;
}

// Called by the animation service once per frame, and only while the component is active and
// enabled.
void Animator::evaluate(float deltaSeconds) {
    if (AnimatorDriver* d = driver()) d->evaluate(deltaSeconds);
}

void Animator::onEnable() {
    // Only joins the step list. The playback is made at the first call that needs the driver,
    // usually the first evaluate.
    if (Animation* service = world().services().animation)
        service->attach(*this);
    else
        refuse(world().log(), "Animator.onEnable", gameObject().path(), "no animation service");
}

void Animator::onDisable() {
    // Leaves the handle alone, so states, times and parameters are still there when the component
    // is enabled again.
    if (Animation* service = world().services().animation) service->detach(*this);
}

}  // namespace platform
