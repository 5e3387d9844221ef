/*
 * Plays one animator's controller. Each evaluate moves the state times of the layers, starts and
 * ends transitions, blends the clips into a pose, and then applies the pose, the root motion and
 * the look-at, in that order. Parameter values sit as floats in values_, written by the animator's
 * setters, by clip curves and by triggers being used up, and read by the transition conditions.
 * The controller and its index are shared and only read; times, values and behaviour copies belong
 * to this object. Game callbacks run in the midst of a step and may call back into the animator.
 */
#include "engine/animation/AnimatorPlayback.h"

#include <cmath>
#include <string>

#include "engine/animation/ClipSampling.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"

namespace skraal::engine {

using platform::Animator;
using platform::AnimatorState;
using platform::AnimatorStateInfo;
using platform::Behaviour;
using platform::ConditionMode;
using platform::HumanBodyBones;
using platform::Object;
using platform::ParameterKind;
using platform::Quaternion;
using platform::Ref;
using platform::StateMachineBehaviour;
using platform::Transform;
namespace mathf = platform::mathf;

namespace {

// Used for an animator without a controller, so controller_ is never null.
const platform::AnimatorController kNoController;

// Behaviour copies refer to nothing inside the controller, so every reference stays as it is.
class SameObjects final : public platform::CopyContext {
  public:
    Object* remap(Object* original) const override { return original; }
};

// Game code called by the animator may throw: the failure is logged and the animation goes on, as for
// every other callback of the game. The state, when there is one, is named in the line.
template <class Call>
void guarded(const Object& context, const char* callback, const Animator& animator, std::string_view state,
             Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // Gives a line such as: onStateEnter of "Zombie" in state "Walk" failed: followed by the
        // exception's text.
        std::string line = std::string(callback) + " of \"" + animator.gameObject().name() + "\"";
        if (!state.empty()) line += " in state \"" + std::string(state) + "\"";
        animator.world().log().error(line + " failed: " + e.what(), &context);
    }
}

// Searches depth first and does not test the parent itself. A match deep under the first child
// comes before a match that is the second child.
Transform* findDescendant(Transform& parent, std::string_view name) {
    for (Transform* child : parent.children()) {
        if (child->name() == name) return child;
        if (Transform* found = findDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

AnimatorPlayback::AnimatorPlayback(Animator& owner, ControllerIndexes& indexes)
    : owner_(owner),
      controller_(owner.controller ? owner.controller : &kNoController),
      shared_(indexes.of(*controller_)),
      index_(*shared_),
      pose_(owner.transform()),
      bones_(static_cast<std::size_t>(platform::enumCount<HumanBodyBones>())),
      bonesResolved_(bones_.size(), false) {
    // Problems are logged but playing goes on, as a controller need not have come through the file
    // loader's check.
    for (const std::string& problem : index_.problems())
        owner_.world().log().error("animator controller \"" + controller_->id() + "\": " + problem);
    // Same order as the controller's parameters, so one index serves both lists.
    for (const platform::AnimatorParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (std::size_t l = 0; l < controller_->layers.size(); ++l) {
        LayerPlay play;
        // The first layer is the base and counts fully, whatever its content says.
        play.weight = l == 0 ? 1.0f : controller_->layers[l].weight;
        // -1 means no state; such a layer is passed over in every step.
        play.current.state = controller_->layers[l].states.empty() ? -1 : index_.layers()[l].defaultState;
        layers_.push_back(play);
    }
    copyBehaviours();
}

AnimatorPlayback::~AnimatorPlayback() = default;

// Gives this animator its own copy of each behaviour, since the prototypes belong to a controller
// that other animators may share. A state gets an entry even when it has no behaviours, so enter
// and exit can index by layer and state.
void AnimatorPlayback::copyBehaviours() {
    SameObjects same;
    for (const platform::AnimatorLayer& layer : controller_->layers) {
        auto& perState = stateBehaviours_.emplace_back();
        for (const AnimatorState& state : layer.states) {
            auto& list = perState.emplace_back();
            for (const auto& prototype : state.behaviours) {
                const platform::ClassInfo* info = platform::Registry::instance().of(*prototype);
                if (!info || !info->create) continue;
                std::unique_ptr<Object> copy = info->create();
                // Base class fields are copied as well, each through the class that declares it.
                for (const auto& bound : info->allFields())
                    bound.field->copy(bound.declaringClass->self(copy.get()),
                                      bound.declaringClass->self(prototype.get()), same);
                auto* behaviour = dynamic_cast<StateMachineBehaviour*>(copy.get());
                if (!behaviour) continue;
                list.push_back(behaviour);
                behaviourList_.push_back(behaviour);
                // The raw pointers above stay valid when this list grows, because only the owning
                // pointers move.
                ownedBehaviours_.push_back(std::move(copy));
            }
        }
    }
}

float* AnimatorPlayback::parameter(int hash, ParameterKind kind) {
    // Shares the const lookup; the cast is allowed because values_ belongs to this object, which
    // is not const here.
    return const_cast<float*>(std::as_const(*this).parameter(hash, kind));
}

const float* AnimatorPlayback::parameter(int hash, ParameterKind kind) const {
    int i = index_.parameterIndex(hash);
    // Asking with the wrong kind counts as not found, so setFloat cannot write to a trigger.
    if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].kind != kind) {
        warnOnce(hash, kind);
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(i)];
}

void AnimatorPlayback::warnOnce(int hash, ParameterKind kind) const {
    // Remembered by hash alone, so a call made every frame fills no log, and a second wrong kind
    // for the same hash stays silent.
    if (!warned_.insert(hash).second) return;
    owner_.world().log().warning("Animator on \"" + owner_.gameObject().name() + "\" has no " +
                                 std::string(platform::enumName(kind)) + " parameter with hash " +
                                 std::to_string(hash));
}

// The first layer of that name wins; -1 when there is none.
int AnimatorPlayback::layerIndex(std::string_view name) const {
    for (std::size_t l = 0; l < controller_->layers.size(); ++l)
        if (controller_->layers[l].name == name) return static_cast<int>(l);
    return -1;
}

float AnimatorPlayback::layerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void AnimatorPlayback::setLayerWeight(int layer, float weight) {
    // The base layer always counts fully.
    if (layer > 0 && layer < layerCount())
        layers_[static_cast<std::size_t>(layer)].weight = mathf::clamp01(weight);
}

const AnimatorState& AnimatorPlayback::stateOf(int layer, int state) const {
    return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

float AnimatorPlayback::clipLength(int layer, int state) const {
    const platform::AnimationClip* clip = stateOf(layer, state).clip;
    // A state without a clip, or with an empty one, counts as 1 second long. This keeps the
    // divisions by length valid and lets exit times work there too.
    return clip && clip->duration() > 0.0f ? clip->duration() : 1.0f;
}

AnimatorStateInfo AnimatorPlayback::info(int layer, const StatePlay& play) const {
    AnimatorStateInfo out;
    if (play.state < 0) return out;
    const AnimatorState& state = stateOf(layer, play.state);
    const ControllerIndex::State& names =
        index_.layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(play.state)];
    float length = clipLength(layer, play.state);
    out.shortNameHash = names.shortNameHash;
    out.fullPathHash = names.fullPathHash;
    // Not wrapped: 5 seconds into a looping 2 second clip gives 2.5, that is two full rounds and a
    // half.
    out.normalizedTime = play.time / length;
    out.speed = state.speed;
    // The time the state really takes: a 2 second clip at speed 2 or -2 lasts 1 second. At speed 0
    // the plain clip length is given.
    out.length = state.speed != 0.0f ? length / std::fabs(state.speed) : length;
    out.loop = state.clip && state.clip->loops();
    return out;
}

AnimatorStateInfo AnimatorPlayback::currentInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo AnimatorPlayback::nextInfo(int layer) const {
    // After a transition next still holds its old target, so it must not be reported.
    if (!inTransition(layer)) return {};
    return info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

bool AnimatorPlayback::inTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].transitioning;
}

void AnimatorPlayback::enter(int layer, int state) {
    // Describes the state at time 0 without looking at the layer, as enter serves both the default
    // state and the target of a transition.
    AnimatorStateInfo stateInfo = info(layer, StatePlay{state, 0, 0, true});
    for (StateMachineBehaviour* b :
         stateBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)])
        guarded(owner_, "onStateEnter", owner_, stateOf(layer, state).name,
                [&] { b->onStateEnter(owner_, stateInfo, layer); });
}

void AnimatorPlayback::exit(int layer, int state) {
    // Reads the layer's current state, so exit has to be called before current is replaced.
    AnimatorStateInfo stateInfo = info(layer, layers_[static_cast<std::size_t>(layer)].current);
    for (StateMachineBehaviour* b :
         stateBehaviours_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)])
        guarded(owner_, "onStateExit", owner_, stateOf(layer, state).name,
                [&] { b->onStateExit(owner_, stateInfo, layer); });
}

bool AnimatorPlayback::conditionsHold(const ControllerIndex::Transition& t) {
    // With no conditions the loop does not run and the answer is true; the transition then hangs
    // on its exit time alone.
    for (const ControllerIndex::Condition& c : t.conditions) {
        float v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v != 0.0f;
                break;
            case ConditionMode::IfNot:
                holds = v == 0.0f;
                break;
            case ConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case ConditionMode::Less:
                holds = v < c.threshold;
                break;
            case ConditionMode::Equals:
                // An exact comparison, fit for whole numbers; a float fed by a curve may step past
                // the threshold without meeting it.
                holds = v == c.threshold;
                break;
            case ConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition for the layer. Called only when none is running, so a trigger set
// during a blend stays set until the blend is over.
void AnimatorPlayback::startTransitions(int layer) {
    LayerPlay& play = layers_[static_cast<std::size_t>(layer)];
    if (play.current.state < 0) return;
    const float normalized = play.current.time / clipLength(layer, play.current.state);
    auto pick = [&](bool fromAny) -> const ControllerIndex::Transition* {
        for (const ControllerIndex::Transition& t :
             index_.layers()[static_cast<std::size_t>(layer)].transitions) {
            // A from of -1 means any state. Those transitions skip the state already playing, or a
            // lasting condition would restart it every frame. A transition from the state itself
            // may lead back to it.
            if (fromAny ? (t.from != -1 || t.to == play.current.state) : t.from != play.current.state)
                continue;
            // Since the time is not wrapped, an exit time of 0.75 stays passed in later rounds of
            // a loop.
            if (t.source->hasExitTime && normalized < t.source->exitTime) continue;
            if (conditionsHold(t)) return &t;
        }
        return nullptr;
    };
    // Transitions from any state go before those of the current state, whatever their order in the
    // list.
    const ControllerIndex::Transition* chosen = pick(true);
    if (!chosen) chosen = pick(false);
    if (!chosen) return;
    // Only the chosen transition's triggers are used up. This comes before enter, so a trigger set
    // again in onStateEnter is kept for a later transition.
    for (const ControllerIndex::Condition& c : chosen->conditions)
        if (controller_->parameters[static_cast<std::size_t>(c.parameter)].kind == ParameterKind::Trigger)
            values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
    play.next = StatePlay{chosen->to, 0, 0, true};
    play.transitioning = true;
    play.elapsed = 0;
    play.duration = chosen->source->duration;
    // The new state is entered when the blend begins and the old one is left when it ends, so both
    // overlap.
    enter(layer, chosen->to);
    // No blend: the switch is complete in this step, and the division by duration in evaluate
    // never sees 0.
    if (play.duration <= 0.0f) finishTransition(layer);
}

void AnimatorPlayback::finishTransition(int layer) {
    LayerPlay& play = layers_[static_cast<std::size_t>(layer)];
    // Before the assignment below, so behaviours are told the time at which the old state ended.
    exit(layer, play.current.state);
    play.current = play.next;
    play.transitioning = false;
}

void AnimatorPlayback::advance(StatePlay& play, int layer, float dt) {
    // Kept so that root motion and events cover just the stretch between the two times.
    play.previousTime = play.time;
    play.time += dt * stateOf(layer, play.state).speed;
}

void AnimatorPlayback::sample(int layer, const StatePlay& play, float weight, float layerWeight) {
    const AnimatorState& state = stateOf(layer, play.state);
    // A state without a clip or without a share adds nothing: no pose, no motion, no curves, no
    // events.
    if (!state.clip || weight <= 0.0f) return;
    const platform::AnimationClip& clip = *state.clip;
    bool loop = clip.loops();
    // Takes the weight within the layer only; the layer's own weight is applied by endLayer.
    pose_.addClip(clip, clips::localTime(play.time, clip.duration(), loop), weight);
    // Root motion skips the pose, so both weights are multiplied here: half of a blend on a layer
    // of weight 0.5 moves the root by 0.25 of the clip's motion.
    float share = weight * layerWeight;
    clips::RootMotion motion = clips::rootMotionBetween(clip, play.previousTime, play.time, loop);
    motionPosition_ += motion.position * share;
    // Slerp from identity scales the turn: a share of 0.25 makes 10 degrees out of 40.
    motionRotation_ = motionRotation_ * Quaternion::slerp(Quaternion::identity(), motion.rotation, share);
    const ControllerIndex::State& indexed =
        index_.layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(play.state)];
    const bool known = indexed.clip == &clip && indexed.curveParameters.size() == clip.curves.size();
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        // A clip set or given curves after the index was made looks its parameters up as it goes.
        const int p = known ? indexed.curveParameters[i] : index_.curveParameter(clip.curves[i]);
        // The curve names no parameter of this controller.
        if (p < 0) continue;
        float value =
            clips::sampleFloat(clip.curves[i].keys, clips::localTime(play.time, clip.duration(), loop));
        auto it =
            std::find_if(curves_.begin(), curves_.end(), [p](const CurveSum& s) { return s.parameter == p; });
        if (it == curves_.end()) it = curves_.insert(curves_.end(), CurveSum{p, 0.0f, 0.0f});
        // Gathers a weighted sum for each parameter, which evaluate divides by the total weight
        // once the layer is sampled.
        it->sum += value * weight;
        it->weight += weight;
    }
    // Last, because events call methods on the object, and the sampling of this clip should be
    // done by then.
    clips::fireEvents(clip, play.previousTime, play.time, loop, play.fresh, owner_.gameObject());
}

void AnimatorPlayback::evaluate(float deltaSeconds) {
    // Without layers nothing happens at all, not even the onAnimatorMove callback.
    if (layers_.empty()) return;
    // Takes back last step's look-at turn. If no clip moves the head, the turns would otherwise
    // add up from frame to frame.
    if (Transform* head = lookAtHead_.get()) head->setLocalRotation(lookAtHeadRotation_);
    lookAtHead_ = nullptr;
    // The default states are entered here and not in the constructor: the animator has no handle
    // until construction ends, so a behaviour calling it from there would make a second playback.
    if (!started_) {
        started_ = true;
        for (int l = 0; l < layerCount(); ++l)
            if (layers_[static_cast<std::size_t>(l)].current.state >= 0)
                enter(l, layers_[static_cast<std::size_t>(l)].current.state);
    }
    // The animator's speed also scales transitions: at speed 2 a blend of 0.5 seconds takes 0.25.
    float dt = deltaSeconds * owner_.speed;
    motionPosition_ = {};
    motionRotation_ = Quaternion::identity();
    for (int l = 0; l < layerCount(); ++l) {
        LayerPlay& play = layers_[static_cast<std::size_t>(l)];
        if (play.current.state < 0) continue;
        advance(play.current, l, dt);
        if (play.transitioning) {
            // The target plays on during the blend, so it starts at 0 and has already moved when
            // it takes over.
            advance(play.next, l, dt);
            play.elapsed += dt;
            if (play.elapsed >= play.duration) finishTransition(l);
        }
        // Also reached when a transition has just ended, so the next can begin in the same step.
        if (!play.transitioning) startTransitions(l);
        // 0.1 seconds into a blend of 0.4 gives the target 0.25 and leaves 0.75 to the current
        // state.
        float nextWeight = play.transitioning ? mathf::clamp01(play.elapsed / play.duration) : 0.0f;
        sample(l, play.current, 1.0f - nextWeight, play.weight);
        if (play.transitioning) sample(l, play.next, nextWeight, play.weight);
        play.current.fresh = false;
        play.next.fresh = false;
        pose_.endLayer(play.weight);
        // An average over the clips that have the curve: 2 at weight 0.75 and 6 at 0.25 give 3,
        // while 6 at 0.25 alone stays 6. Written after this layer chose its transitions, so this
        // layer's conditions see it in the next step and those of later layers in this one.
        for (const CurveSum& s : curves_) values_[static_cast<std::size_t>(s.parameter)] = s.sum / s.weight;
        curves_.clear();
    }
    // The pose goes first, so the callbacks and the look-at below work on the bones of this frame.
    pose_.apply();
    moveRoot();
    runIkPasses();
}

void AnimatorPlayback::moveRoot() {
    Transform& t = owner_.transform();
    // Clip motion is in the object's own space; its rotation turns it into world space.
    deltaPosition_ = t.rotation() * motionPosition_;
    deltaRotation_ = motionRotation_;
    rootPosition_ = t.position() + deltaPosition_;
    rootRotation_ = t.rotation() * deltaRotation_;
    // The four values above are set by now, so onAnimatorMove can read them through the animator
    // and move the object itself.
    tell(&Receiver::moveLeftEmpty, "onAnimatorMove", [](Behaviour& b) { b.onAnimatorMove(); });
    // Uses the place worked out before the callback, so with applyRootMotion on, a move made in
    // the callback is replaced.
    if (owner_.applyRootMotion) t.setPositionAndRotation(rootPosition_, rootRotation_);
}

void AnimatorPlayback::runIkPasses() {
    for (int l = 0; l < layerCount(); ++l) {
        if (!controller_->layers[static_cast<std::size_t>(l)].ikPass) continue;
        // Each pass begins without look-at, so the callback must ask for it every time.
        lookAtWeight_ = 0.0f;
        tell(&Receiver::ikLeftEmpty, "onAnimatorIk", [l](Behaviour& b) { b.onAnimatorIk(l); });
        Transform* head = bone(HumanBodyBones::Head);
        if (!head || lookAtWeight_ <= 0.0f) continue;
        platform::Vector3 toTarget = lookAtPosition_ - head->position();
        // The target sits in the head, so there is no direction to turn to.
        if (toTarget.sqrMagnitude() < mathf::kEpsilon) continue;
        // Saved by the first turning pass only; a second pass would save a head that is already
        // turned.
        if (!lookAtHead_) {
            lookAtHead_ = head;
            lookAtHeadRotation_ = head->localRotation();
        }
        Quaternion turn = Quaternion::fromToRotation(head->forward(), toTarget);
        // At weight 0.5 a target 40 degrees off turns the head by 20.
        head->setRotation(Quaternion::slerp(Quaternion::identity(), turn, lookAtWeight_) * head->rotation());
    }
}

template <class Call>
void AnimatorPlayback::tell(bool Receiver::*leftEmpty, const char* callback, Call&& call) {
    // By index: a callback may add or remove components, and the list is made again when next asked for.
    const std::vector<Receiver>& list = receivers();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Found earlier to have no callback of its own, so the call is saved.
        if (list[i].*leftEmpty) continue;
        Behaviour* b = list[i].behaviour.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        // Clears a mark left by an earlier call, so the one read afterwards belongs to this call.
        Behaviour::takeAnimatorCallLeftEmpty();
        guarded(*b, callback, owner_, {}, [&] { call(*b); });
        // Checks the place again, because the callback may have caused the list to be made anew
        // and another behaviour may stand at this index.
        if (Behaviour::takeAnimatorCallLeftEmpty() && i < receivers_.size() &&
            receivers_[i].behaviour.get() == b)
            receivers_[i].*leftEmpty = true;
    }
}

const std::vector<AnimatorPlayback::Receiver>& AnimatorPlayback::receivers() {
    // The object's hierarchy version changes whenever a component joins or leaves it, so an unchanged
    // version means the same components as when the receivers were collected.
    const unsigned version = owner_.gameObject().hierarchyVersion();
    if (!receiversKnown_ || version != receiversVersion_) {
        receiversKnown_ = true;
        receiversVersion_ = version;
        receivers_.clear();
        // A new list starts without marks, so each callback is tried once more.
        for (Behaviour* b : owner_.gameObject().getComponents<Behaviour>()) receivers_.push_back({b});
    }
    return receivers_;
}

Transform* AnimatorPlayback::bone(HumanBodyBones which) const {
    auto i = static_cast<std::size_t>(which);
    if (i >= bones_.size()) return nullptr;
    // Looked up on first request and then remembered, even when nothing was found; bones added
    // later are not seen.
    if (!bonesResolved_[i]) {
        bonesResolved_[i] = true;
        Transform* found = nullptr;
        for (const platform::HumanBoneMapping& m : owner_.bones)
            if (m.bone == which) found = owner_.transform().find(m.path);
        // Without a working mapping, a descendant named like the bone will do.
        if (!found) found = findDescendant(owner_.transform(), platform::enumName(which));
        bones_[i] = found;
    }
    return bones_[i].get();
}

}  // namespace skraal::engine
