// The classes of animation content: clips, controllers and the base of state behaviours. A state lists its
// behaviours as {"class": "<registered class>", fields...}.
#include "platform/Reflection.h"
#include "platform/animation/AnimatorController.h"

namespace platform {

template <>
struct FieldCodec<std::shared_ptr<StateMachineBehaviour>>
    : PlainCopy<std::shared_ptr<StateMachineBehaviour>> {
    static void read(std::shared_ptr<StateMachineBehaviour>& v, const ValueReader& r) {
        // The reading below relies on fail not returning: type and bound are used right after
        // their checks without another test.
        if (r.kind() != ValueReader::Kind::Object) r.fail("a state behaviour {\"class\": ..., fields}");
        auto type = r.member("class");
        if (!type || type->kind() != ValueReader::Kind::String) r.fail("a state behaviour with a \"class\"");
        const ClassInfo* info = Registry::instance().byName(type->asString());
        // Three ways to be refused: an unknown name, a class that cannot be created, and a class
        // that is no state behaviour.
        if (!info || !info->create || !info->isA(typeid(StateMachineBehaviour)))
            type->fail("the name of a registered state behaviour class");
        std::shared_ptr<Object> made = info->create();
        // Goes by the keys in the file, so a field left out keeps the value the class gives it,
        // while a misspelt one is refused.
        for (const std::string& key : r.memberNames()) {
            if (key == "class") continue;
            const ClassInfo::BoundField* bound = info->findField(key);
            auto value = r.member(key);
            if (!bound) value->fail("a field of " + info->name);
            // A field may belong to a base class; self turns the object's address into that of the
            // class which declares the field.
            bound->field->read(bound->declaringClass->self(made.get()), *value);
        }
        // Set only after every field has been read, so a refused behaviour leaves the old value in
        // place.
        v = std::dynamic_pointer_cast<StateMachineBehaviour>(made);
    }
};

}  // namespace platform

using namespace platform;

SKRAAL_CLASS(StateMachineBehaviour) {}

SKRAAL_CLASS(VectorKey) {
    c.field("time", &VectorKey::time);
    c.field("value", &VectorKey::value);
}
SKRAAL_CLASS(TransformTrack) {
    c.field("path", &TransformTrack::path);
    c.field("property", &TransformTrack::property);
    // Keys are to be in time order, as the clip's length is taken from the last one.
    c.field("keys", &TransformTrack::keys);
}
SKRAAL_CLASS(FloatKey) {
    c.field("time", &FloatKey::time);
    c.field("value", &FloatKey::value);
}
// While the clip plays, the curve's value is written to the controller parameter of this name.
SKRAAL_CLASS(ParameterCurve) {
    c.field("parameter", &ParameterCurve::parameter);
    c.field("keys", &ParameterCurve::keys);
}
SKRAAL_CLASS(ClipEvent) {
    c.field("time", &ClipEvent::time);
    c.field("method", &ClipEvent::method);
}
SKRAAL_CLASS(AnimationClip) {
    c.field("name", &AnimationClip::name);
    // Left at 0, the length follows from the latest key of the tracks, curves and root motion.
    c.field("length", &AnimationClip::length);
    c.field("wrapMode", &AnimationClip::wrapMode);
    c.field("tracks", &AnimationClip::tracks);
    c.field("curves", &AnimationClip::curves);
    c.field("rootPosition", &AnimationClip::rootPosition);
    c.field("rootRotation", &AnimationClip::rootRotation);
    c.field("events", &AnimationClip::events);
}

SKRAAL_CLASS(AnimatorParameter) {
    c.field("name", &AnimatorParameter::name);
    c.field("kind", &AnimatorParameter::kind);
    // The key in the file is "default", a reserved word in C++, hence the longer member name.
    c.field("default", &AnimatorParameter::defaultValue);
}
SKRAAL_CLASS(TransitionCondition) {
    c.field("parameter", &TransitionCondition::parameter);
    c.field("mode", &TransitionCondition::mode);
    // Compared by Greater, Less, Equals and NotEqual; If and IfNot only test for zero and ignore
    // it.
    c.field("threshold", &TransitionCondition::threshold);
}
SKRAAL_CLASS(StateTransition) {
    c.field("from", &StateTransition::from);
    c.field("to", &StateTransition::to);
    c.field("hasExitTime", &StateTransition::hasExitTime);
    // Counted in clip lengths, not seconds: 0.75 of a 2 second clip is reached after 1.5 seconds.
    // Used only with hasExitTime.
    c.field("exitTime", &StateTransition::exitTime);
    // Seconds of blending; 0 or less switches at once.
    c.field("duration", &StateTransition::duration);
    c.field("conditions", &StateTransition::conditions);
}
SKRAAL_CLASS(AnimatorState) {
    c.field("name", &AnimatorState::name);
    c.field("clip", &AnimatorState::clip);
    // Multiplies the state's time; a negative value runs it backwards.
    c.field("speed", &AnimatorState::speed);
    c.field("behaviours", &AnimatorState::behaviours);
}
SKRAAL_CLASS(AnimatorLayer) {
    c.field("name", &AnimatorLayer::name);
    // Ignored for the first layer, which plays at full weight.
    c.field("weight", &AnimatorLayer::weight);
    c.field("defaultState", &AnimatorLayer::defaultState);
    c.field("ikPass", &AnimatorLayer::ikPass);
    c.field("states", &AnimatorLayer::states);
    // Their order can matter: the first one that applies is taken.
    c.field("transitions", &AnimatorLayer::transitions);
}
SKRAAL_CLASS(AnimatorController) {
    // A parameter's place in this list is also the place of its value while the controller plays.
    c.field("parameters", &AnimatorController::parameters);
    c.field("layers", &AnimatorController::layers);
}
