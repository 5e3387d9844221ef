/*
 * Runs the zombie's body: hunger and animator values each frame, damage, and the way from
 * animation into a ragdoll and back. _boneControlType says who moves the bones and steers the
 * rest. TakeDamage either flinches or calls becomeRagdoll, which hands the limbs to physics;
 * Reanimate waits, records the lying pose and restarts the animator; lateUpdate then blends from
 * that pose until finishGettingUp returns the zombie to its Alerted state. A hit can interrupt
 * this at each stage, so the wait is restarted through restartReanimation and no second one runs
 * beside it.
 */
#include "ai/Noct_AIZombieStateMachine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AIStateType.h"
#include "ai/Noct_AIDamageTrigger.h"
#include "ai/Noct_AIState.h"
#include "platform/Log.h"
#include "platform/Navigation.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"

using platform::HumanBodyBones;
using platform::Quaternion;
using platform::Rigidbody;
using platform::Vector3;

namespace {

// The read-out's opacity change per second.
constexpr float kCanvasFadeRate = 2.0f;
// Damage at which the head and upper-body lines of the read-out turn red.
constexpr int kSevereDamage = 70;
// How far from the ground under the ragdoll a navigation-mesh point is looked for when the zombie gets up.
constexpr float kNavMeshSearchRadius = 25.0f;

// Gives the world direction of the chosen bone axis, which Reanimate takes as the side the belly
// faces. An unknown alignment counts as the forward axis.
Vector3 boneAxis(const platform::Transform& bone, AIBoneAlignmentType alignment) {
    switch (alignment) {
        case AIBoneAlignmentType::XAxis:
            return bone.right();
        case AIBoneAlignmentType::YAxis:
            return bone.up();
        case AIBoneAlignmentType::XAxisInverted:
            return -bone.right();
        case AIBoneAlignmentType::YAxisInverted:
            return -bone.up();
        case AIBoneAlignmentType::ZAxisInverted:
            return -bone.forward();
        case AIBoneAlignmentType::ZAxis:
        default:
            return bone.forward();
    }
}

// A missing transform isn't the zombie's own, so such a hit still counts as ground.
bool isOwnHierarchy(const platform::Transform* hit, const platform::Transform& root) {
    return hit && (hit == &root || hit->isChildOf(root));
}

}  // namespace

void Noct_AIZombieStateMachine::start() {
    Noct_AIStateMachine::start();
    if (_rootBone) {
        // Depth first, parents before their children, so that blending can set world rotations in order.
        for (platform::Transform* bone :
             _rootBone->gameObject().getComponentsInChildren<platform::Transform>())
            _bodyPartSnapShots.push_back({bone, bone->position(), bone->rotation()});
    }
    // The damage values are authored fields, so a zombie can begin with broken legs; this tells
    // the animator before the first hit.
    UpdateAnimatorDamage();
    if (!ShowDamageCanvas && DamageCanvas) world().destroy(*DamageCanvas);
    // Looked up once. Without a player the distance stays 0, and the read-out treats that as near.
    Player = world().find("Player");
}

void Noct_AIZombieStateMachine::update() {
    Noct_AIStateMachine::update();
    if (platform::Animator* a = animator()) {
        a->setFloat(_speedHash, _speed);
        a->setBool(_feedingHash, _feeding);
        a->setInteger(_seekingHash, _seeking);
        a->setInteger(_attackHash, _attackType);
        // The animator gets the enum's numeric value, so reordering AIStateType changes what its
        // transitions see.
        a->setInteger(_stateHash, static_cast<int>(_currentStateType));
    }
    // Only a moving zombie gets hungrier, and a running one much faster.
    const float dt = world().time().deltaTime();
    // The cost grows with the cube of the speed: at the default rate of 0.1, speed 1 takes 0.001 a
    // second and speed 3 takes 0.027, which empties a fed zombie in about 37 seconds. It stops at
    // 0.
    _satisfaction = std::max(0.0f, _satisfaction - _depletionRate * dt / 100.0f * _speed * _speed * _speed);
    if (Player) distance = Vector3::distance(Player->transform().position(), transform().position());
    updateDamageCanvas();
}

void Noct_AIZombieStateMachine::updateDamageCanvas() {
    if (!DamageCanvas) return;
    auto* group = DamageCanvas->getComponent<platform::CanvasGroup>();
    const float fade = kCanvasFadeRate * world().time().deltaTime();
    // The dead branch comes first and ends the method, so the texts keep their last values while
    // the read-out fades. At 2 per second a full fade takes half a second.
    if (_currentStateType == AIStateType::Dead) {
        if (group) group->setAlpha(group->alpha() - fade);
        return;
    }
    if (!ShowDamageCanvas) return;
    if (group) group->setAlpha(group->alpha() + (distance <= distanceToShow ? fade : -fade));
    // Head damage isn't stored; it is what is gone from a health of 100.
    const int headDamage = 100 - _health;
    auto show = [](platform::Text* line, int value, bool severe) {
        if (!line) return;
        line->text = std::to_string(value) + " %";
        // Nothing here sets another colour, so a line that has turned red stays red.
        if (severe) line->color = platform::Color::red();
    };
    show(headDamageText.get(), headDamage, headDamage >= kSevereDamage);
    show(upperDamageText.get(), _upperBodyDamage, _upperBodyDamage >= kSevereDamage);
    // The leg line turns red at the crawl threshold, 90 by default, and not at 70 like the other
    // two.
    show(lowerDamageText.get(), _lowerBodyDamage, _lowerBodyDamage >= _crawlThreshold);
}

// update doesn't send these three, so code that changes the damage must call this for the animator
// to follow. Crawling is derived from the leg damage here, not taken from the _crawling field.
void Noct_AIZombieStateMachine::UpdateAnimatorDamage() {
    platform::Animator* a = animator();
    if (!a) return;
    a->setBool(_crawlingHash, isCrawling());
    a->setInteger(_lowerBodyDamageHash, _lowerBodyDamage);
    a->setInteger(_upperBodyDamageHash, _upperBodyDamage);
}

// Health and damage are settled first, because the choice between flinching, falling and staying
// dead reads them. While the zombie is getting up its mode is no longer Ragdoll, so a hit then
// takes the standing path and knocks it down again.
void Noct_AIZombieStateMachine::TakeDamage(Vector3 position, Vector3 force, int damage, Rigidbody* bodyPart,
                                           int hitDirection) {
    if (_boneControlType == AIBoneControlType::Ragdoll) {
        // A lying zombie hit on no particular part takes no damage, and its wait isn't restarted.
        if (!bodyPart) return;
        if (force.magnitude() > 1.0f) bodyPart->addForce(force, platform::ForceMode::Impulse);
        damageBodyPart(*bodyPart, damage, false);
        // damageBodyPart leaves this to its caller when the zombie is lying.
        UpdateAnimatorDamage();
        // Every hit on a lying zombie restarts its wait; one that empties its health keeps it down.
        if (_health > 0) {
            restartReanimation();
        } else {
            stopRoutine(_reanimationSequence);
            _reanimationSequence = {};
        }
        return;
    }

    if (bodyPart) damageBodyPart(*bodyPart, damage, true);
    // False while getting up, during a cinematic and once the legs are broken. Since the damage is
    // already added, a leg blow of 20 on top of 80 counts as broken at once.
    const bool canFlinch = _boneControlType == AIBoneControlType::Animated &&
                           _lowerBodyDamage < _crawlThreshold && !cinematicEnabled();
    if (canFlinch && !shouldRagdoll) {
        if (bodyPart) flinch(position, *bodyPart, hitDirection);
        return;
    }
    // This is remembered: a zombie hit once in such a moment falls at later hits too, even when it
    // could flinch again.
    if (!canFlinch) shouldRagdoll = true;

    becomeRagdoll(force, bodyPart);
    // A zombie without health gets no routine, and so never starts to get up.
    if (_health > 0) restartReanimation();
}

// The part's tag decides what suffers; a part with none of the three tags takes no damage. Upper
// and lower body damage have no upper limit, so the read-out can pass 100 %, while health stops at
// 0.
void Noct_AIZombieStateMachine::damageBodyPart(const Rigidbody& bodyPart, int damage, bool standing) {
    const platform::GameObject& part = bodyPart.gameObject();
    if (part.compareTag("Head")) {
        _health = std::max(_health - damage, 0);
        if (standing && _health == 0) shouldRagdoll = true;
    } else if (part.compareTag("Upper Body")) {
        _upperBodyDamage += damage;
        if (standing) UpdateAnimatorDamage();
    } else if (part.compareTag("Lower Body")) {
        _lowerBodyDamage += damage;
        // Every blow to the legs knocks the zombie down.
        if (standing) {
            UpdateAnimatorDamage();
            shouldRagdoll = true;
        }
    }
}

void Noct_AIZombieStateMachine::flinch(Vector3 position, const Rigidbody& bodyPart, int hitDirection) {
    // The side of the hit is measured about the vertical axis: a blow to the face from straight ahead is
    // a frontal hit however high the head is.
    Vector3 fromZombie = position - transform().position();
    fromZombie.y = 0;
    // A direction given by the caller replaces the measured one; the angle is then 0, so that it
    // can't pull the choices below to the other side.
    const float angle = hitDirection != 0
                            ? 0.0f
                            : Noct_AIState::FindSignedAngle(fromZombie.normalized(), transform().forward());
    const platform::GameObject& part = bodyPart.gameObject();
    // Stays 0 for a part that is neither head nor upper body, and the hit trigger is still raised.
    int hitType = 0;
    if (part.compareTag("Head")) {
        // The head takes a blow as sideways from 10 degrees on, the upper body only from 20: an
        // angle of -15 gives type 3 on the head but the middle type 5 on the upper body.
        hitType = (hitDirection == -1 || angle < -10) ? 3 : (hitDirection == 1 || angle > 10) ? 1 : 2;
    } else if (part.compareTag("Upper Body")) {
        hitType = (hitDirection == -1 || angle < -20) ? 4 : (hitDirection == 1 || angle > 20) ? 6 : 5;
    }
    if (platform::Animator* a = animator()) {
        a->setInteger(_hitTypeHash, hitType);
        a->setTrigger(_hitTriggerHash);
    }
}

void Noct_AIZombieStateMachine::becomeRagdoll(Vector3 force, Rigidbody* bodyPart) {
    // The state leaves while the agent and the animator still work. There may be none, as when a
    // zombie is struck down again while getting up.
    if (_currentState) _currentState->OnExitState();
    // With no current state the zombie lies idle until finishGettingUp sets one. Dead is also what
    // makes the read-out fade out.
    _currentStateType = _health <= 0 ? AIStateType::Dead : AIStateType::None;
    _currentState = nullptr;
    if (navAgent()) navAgent()->setEnabled(false);
    if (platform::Animator* a = animator()) {
        // A stopped animator keeps its parameters: a blow raised when the zombie fell would stay raised,
        // and the claws of a dead zombie would go on hurting the player they lie against.
        for (Noct_AIDamageTrigger* claw : gameObject().getComponentsInChildren<Noct_AIDamageTrigger>(true))
            a->setFloat(platform::Animator::stringToHash(claw->_parameter), 0.0f);
        a->setEnabled(false);
    }
    if (_collider) _collider->setEnabled(false);
    setInMeleeRange(false);
    // The animator is already off here, so it doesn't fight physics over the bones. The impulse
    // must come after this line, because a kinematic body ignores forces.
    setBodyPartsKinematic(false);
    if (force.magnitude() > 1.0f && bodyPart) bodyPart->addForce(force, platform::ForceMode::Impulse);
    // Must be set before restartReanimation is called, since Reanimate gives up at once in another
    // mode.
    _boneControlType = AIBoneControlType::Ragdoll;
    world().log().info(gameObject().name() + (_health <= 0 ? " falls dead" : " falls"), this);
}

// The old wait is dropped, not shortened: with the default 3 seconds, a fall at 0 and a hit at 2
// let the zombie get up at 5. Without the stop, the first routine would still raise it at 3.
void Noct_AIZombieStateMachine::restartReanimation() {
    stopRoutine(_reanimationSequence);
    _reanimationSequence = startRoutine(Reanimate(), "Reanimate");
}

// Kinematic limbs follow the animation; the others are moved by physics.
void Noct_AIZombieStateMachine::setBodyPartsKinematic(bool kinematic) {
    for (const auto& part : _bodyParts)
        if (part) part->setIsKinematic(kinematic);
}

// Needs an animator. Reanimate checks for one, and the getting-up stage is entered only through
// it. If either foot bone is missing, the root's position stands in.
Vector3 Noct_AIZombieStateMachine::feetMidpoint() const {
    platform::Transform* left = animator()->getBoneTransform(HumanBodyBones::LeftFoot);
    platform::Transform* right = animator()->getBoneTransform(HumanBodyBones::RightFoot);
    if (!left || !right) return transform().position();
    return (left->position() + right->position()) * 0.5f;
}

Vector3 Noct_AIZombieStateMachine::headPosition() const {
    platform::Transform* head = animator()->getBoneTransform(HumanBodyBones::Head);
    return head ? head->position() : transform().position();
}

platform::Routine Noct_AIZombieStateMachine::Reanimate() {
    if (_boneControlType != AIBoneControlType::Ragdoll || !animator()) co_return;
    co_await platform::waitSeconds(_reanimationWaitTime);

    // Both stages in lateUpdate are timed from this moment.
    _ragdollEndTime = world().time().time();
    // The limbs are taken from physics before their pose is recorded, and the animator is enabled
    // only after that, since it would overwrite the lying pose that the blend starts from.
    setBodyPartsKinematic(true);
    _boneControlType = AIBoneControlType::RagdollToAnim;
    for (BodyPartSnapshot& snapshot : _bodyPartSnapShots) {
        if (!snapshot.transform) continue;
        snapshot.position = snapshot.transform->position();
        snapshot.rotation = snapshot.transform->rotation();
    }
    _ragdollHeadPosition = headPosition();
    _ragdollFeetPosition = feetMidpoint();
    if (_rootBone) _ragdollHipPosition = _rootBone->position();
    animator()->setEnabled(true);

    if (_rootBone) {
        // An axis pointing up, such as one with y 0.8, means the zombie lies on its back; y -0.8
        // means it lies on its face. Exactly level counts as on its back.
        const bool faceUp = boneAxis(*_rootBone, _rootBoneAlignment).y >= 0.0f;
        animator()->setTrigger(faceUp ? _reanimateFromBackHash : _reanimateFromFrontHash);
    }
}

// Relies on the animator having posed the bones earlier in the frame, as it reads that pose and
// then overwrites it. With the default times and an end time of 10, the root is placed until 10.1,
// the blend is 0.5 at 10.85, and the zombie is up at 11.6.
void Noct_AIZombieStateMachine::lateUpdate() {
    if (_boneControlType != AIBoneControlType::RagdollToAnim) return;
    const float now = world().time().time();
    if (now <= _ragdollEndTime + _animatorTransitionTime) placeRootUnderRagdoll();
    const float blend =
        platform::mathf::clamp01((now - _ragdollEndTime - _animatorTransitionTime) / _reanimationBlendTime);
    // Runs during the placing too, with a blend of 0: moving the root carries the bones along, and
    // this puts them back into the lying pose.
    blendBonesIntoAnimation(blend);
    if (blend >= 1.0f) finishGettingUp();
}

// Moves the root onto the ground under the lying hips, turned so that the animated body lies along the
// ragdoll's.
void Noct_AIZombieStateMachine::placeRootUnderRagdoll() {
    if (!_rootBone) return;
    platform::Transform& root = transform();
    // Shifts the root by the gap between the animated hips and the lying ones, so that the two
    // meet.
    const Vector3 p = root.position() + (_ragdollHipPosition - _rootBone->position());

    // Without ground below, the zombie gets up at the height it stands at.
    float ground = root.position().y;
    bool groundFound = false;
    // The ray starts a quarter unit above the hips, so that ground they have sunk into slightly is
    // still found.
    for (const platform::RaycastHit& hit :
         world().physics().raycastAll(p + Vector3{0, 0.25f, 0}, Vector3::down(), platform::Physics::kInfinity,
                                      _geometryLayers.value, platform::QueryTriggerInteraction::Ignore)) {
        // The zombie's own colliders would otherwise pass for ground and lift it onto its own
        // limbs.
        if (isOwnHierarchy(hit.transform, root)) continue;
        // The highest point wins, whatever order the hits come in.
        if (!groundFound || hit.point.y > ground) ground = hit.point.y;
        groundFound = true;
    }
    const Vector3 offset = navAgent() ? Vector3{0, navAgent()->baseOffset, 0} : Vector3::zero();
    const Vector3 below{p.x, ground, p.z};
    platform::NavMeshHit onMesh;
    const bool found = world().navigation().samplePosition(below, onMesh, kNavMeshSearchRadius);
    // A point on the navigation mesh is preferred, because finishGettingUp enables the agent there
    // and an agent needs the mesh under it. The base offset is added in both cases.
    root.setPosition((found ? onMesh.position : below) + offset);

    Vector3 ragdollDir = _ragdollHeadPosition - _ragdollFeetPosition;
    // Both directions run from feet to head and are flattened, so the correction is a turn about
    // the vertical: a body lying east under an animation lying north turns the root by 90 degrees.
    ragdollDir.y = 0;
    Vector3 animDir = headPosition() - feetMidpoint();
    animDir.y = 0;
    root.setRotation(root.rotation() *
                     Quaternion::fromToRotation(animDir.normalized(), ragdollDir.normalized()));
}

void Noct_AIZombieStateMachine::blendBonesIntoAnimation(float blend) {
    // The animated pose is read in full first: setting a bone moves the bones below it.
    std::vector<Quaternion> animated;
    // Holds one entry for each snapshot, with a placeholder for a lost bone, so that the same
    // index fits both lists below.
    animated.reserve(_bodyPartSnapShots.size());
    for (const BodyPartSnapshot& snapshot : _bodyPartSnapShots)
        animated.push_back(snapshot.transform ? snapshot.transform->rotation() : Quaternion::identity());
    // Only the root bone's position is blended; the other bones keep their offsets from their
    // parents and need just a rotation.
    if (_rootBone)
        for (const BodyPartSnapshot& snapshot : _bodyPartSnapShots)
            if (snapshot.transform.get() == _rootBone.get())
                _rootBone->setPosition(Vector3::lerp(snapshot.position, _rootBone->position(), blend));
    // Relies on the parents-first order from start: turning a parent after its child would spoil
    // the world rotation the child was just given.
    for (std::size_t i = 0; i < _bodyPartSnapShots.size(); ++i)
        if (platform::Transform* bone = _bodyPartSnapShots[i].transform.get())
            bone->setRotation(Quaternion::slerp(_bodyPartSnapShots[i].rotation, animated[i], blend));
}

void Noct_AIZombieStateMachine::finishGettingUp() {
    _boneControlType = AIBoneControlType::Animated;
    if (navAgent()) navAgent()->setEnabled(true);
    if (_collider) _collider->setEnabled(true);
    auto alerted = _states.find(AIStateType::Alerted);
    // Without an Alerted state the zombie is animated again but has no current state from here.
    if (alerted == _states.end() || !alerted->second) return;
    if (_currentState) _currentState->OnExitState();
    _currentState = alerted->second;
    _currentState->OnEnterState();
    _currentStateType = AIStateType::Alerted;
}

// Lists the authored tuning, damage and read-out fields. What builds up in play, such as the
// ragdoll poses, shouldRagdoll and the animator requests, is left out.
SKRAAL_CLASS(Noct_AIZombieStateMachine) {
    c.base<Noct_AIStateMachine>();
    c.field("_fov", &Noct_AIZombieStateMachine::_fov);
    c.field("_sight", &Noct_AIZombieStateMachine::_sight);
    c.field("_hearing", &Noct_AIZombieStateMachine::_hearing);
    c.field("_aggression", &Noct_AIZombieStateMachine::_aggression);
    c.field("_health", &Noct_AIZombieStateMachine::_health);
    c.field("_lowerBodyDamage", &Noct_AIZombieStateMachine::_lowerBodyDamage);
    c.field("_upperBodyDamage", &Noct_AIZombieStateMachine::_upperBodyDamage);
    c.field("_crawlThreshold", &Noct_AIZombieStateMachine::_crawlThreshold);
    c.field("_intelligence", &Noct_AIZombieStateMachine::_intelligence);
    c.field("_satisfaction", &Noct_AIZombieStateMachine::_satisfaction);
    c.field("_replenishRate", &Noct_AIZombieStateMachine::_replenishRate);
    c.field("_depletionRate", &Noct_AIZombieStateMachine::_depletionRate);
    c.field("_reanimationBlendTime", &Noct_AIZombieStateMachine::_reanimationBlendTime);
    c.field("_reanimationWaitTime", &Noct_AIZombieStateMachine::_reanimationWaitTime);
    c.field("_geometryLayers", &Noct_AIZombieStateMachine::_geometryLayers);
    c.field("ShowDamageCanvas", &Noct_AIZombieStateMachine::ShowDamageCanvas);
    c.field("distanceToShow", &Noct_AIZombieStateMachine::distanceToShow);
    c.field("DamageCanvas", &Noct_AIZombieStateMachine::DamageCanvas);
    c.field("headDamageText", &Noct_AIZombieStateMachine::headDamageText);
    c.field("lowerDamageText", &Noct_AIZombieStateMachine::lowerDamageText);
    c.field("upperDamageText", &Noct_AIZombieStateMachine::upperDamageText);
}
