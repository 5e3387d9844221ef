/*
 * Turns the names in an animator controller into indices and hashes once, so later lookups compare
 * numbers instead of text. The constructor records the parameters first, then walks the layers,
 * finding states by name within their layer and parameters by hash. A transition with a name that
 * resolves to nothing is left out and noted as a problem, while the rest of the index stays
 * usable. ControllerIndexes builds an index on the first request for a controller and hands out
 * the same one while somebody still holds it.
 */
#include "engine/animation/ControllerIndex.h"

#include "platform/animation/Animator.h"

namespace skraal::engine {

using platform::ParameterKind;
using platform::StateTransition;

namespace {

// The first match wins, so of two states with one name in a layer, transitions and the default
// reach the earlier one.
int stateIndex(const platform::AnimatorLayer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool isSwitch(ParameterKind kind) {
    return kind == ParameterKind::Bool || kind == ParameterKind::Trigger;
}

ControllerIndex::State stateOf(const platform::AnimatorLayer& layer, const platform::AnimatorState& state,
                               const ControllerIndex& index) {
    ControllerIndex::State out;
    out.shortNameHash = platform::Animator::stringToHash(state.name);
    // A state "Run" in a layer "Base" is hashed as "Base.Run", so equal state names in different
    // layers stay distinct here.
    out.fullPathHash = platform::Animator::stringToHash(layer.name + "." + state.name);
    out.clip = state.clip;
    // Without a clip the curve list stays empty; with one it gets an entry per curve, -1 included,
    // so that positions match the clip's curves.
    if (!state.clip) return out;
    for (const platform::ParameterCurve& curve : state.clip->curves)
        out.curveParameters.push_back(index.curveParameter(curve));
    return out;
}

}  // namespace

ControllerIndex::ControllerIndex(const platform::AnimatorController& controller) {
    // Parameters come before the layers because stateOf and the conditions below look them up in
    // the members filled here.
    for (const platform::AnimatorParameter& p : controller.parameters) {
        int hash = platform::Animator::stringToHash(p.name);
        if (parameterIndex(hash) >= 0) problems_.push_back("parameter \"" + p.name + "\" is declared twice");
        // A repeated parameter is stored all the same, which keeps positions equal to those in
        // controller.parameters; lookups find the first of the two.
        parameterHashes_.push_back(hash);
        parameterKinds_.push_back(p.kind);
    }
    for (const platform::AnimatorLayer& layer : controller.layers) {
        const std::string where = "layer \"" + layer.name + "\": ";
        Layer resolved;
        for (const platform::AnimatorState& state : layer.states)
            resolved.states.push_back(stateOf(layer, state, *this));
        if (layer.states.empty()) problems_.push_back(where + "has no states");
        // An empty default name is no problem and leaves index 0, the first state; an unknown name
        // is reported and falls back to 0 too.
        if (!layer.defaultState.empty()) {
            resolved.defaultState = stateIndex(layer, layer.defaultState);
            if (resolved.defaultState < 0) {
                problems_.push_back(where + "default state \"" + layer.defaultState + "\" is not a state");
                resolved.defaultState = 0;
            }
        }
        for (const StateTransition& t : layer.transitions) {
            Transition r;
            // Points into the controller's own list, so that list must stay in place for as long
            // as the pointer is used.
            r.source = &t;
            // -1 stands both for any state and for a name that was not found, so the check below
            // asks for kAnyState again to tell them apart.
            r.from = t.from == StateTransition::kAnyState ? -1 : stateIndex(layer, t.from);
            r.to = stateIndex(layer, t.to);
            // A problem clears this flag instead of leaving the loop, so one pass reports all the
            // problems of a transition before it is dropped.
            bool usable = true;
            if (t.from != StateTransition::kAnyState && r.from < 0) {
                problems_.push_back(where + "transition from \"" + t.from + "\", which is not a state");
                usable = false;
            }
            if (r.to < 0) {
                problems_.push_back(where + "transition to \"" + t.to + "\", which is not a state");
                usable = false;
            }
            for (const platform::TransitionCondition& c : t.conditions) {
                int p = parameterIndex(platform::Animator::stringToHash(c.parameter));
                if (p < 0) {
                    problems_.push_back(where + "condition on \"" + c.parameter +
                                        "\", which is not a parameter");
                    usable = false;
                    continue;
                }
                bool switchMode =
                    c.mode == platform::ConditionMode::If || c.mode == platform::ConditionMode::IfNot;
                ParameterKind kind = controller.parameters[static_cast<std::size_t>(p)].kind;
                // Both sides must agree: a Trigger tested with If gives true and true and passes,
                // a Float tested with If gives true and false and is refused.
                if (switchMode != isSwitch(kind)) {
                    problems_.push_back(where + "condition on \"" + c.parameter +
                                        "\" does not fit its kind (If and IfNot test bools and triggers, the "
                                        "comparisons floats and ints)");
                    usable = false;
                }
                r.conditions.push_back({p, c.mode, c.threshold});
            }
            if (usable) resolved.transitions.push_back(std::move(r));
        }
        layers_.push_back(std::move(resolved));
    }
}

int ControllerIndex::curveParameter(const platform::ParameterCurve& curve) const {
    const int p = parameterIndex(platform::Animator::stringToHash(curve.parameter));
    return p >= 0 && parameterKinds_[static_cast<std::size_t>(p)] == ParameterKind::Float ? p : -1;
}

std::shared_ptr<const ControllerIndex> ControllerIndexes::of(const platform::AnimatorController& controller) {
    // Entries whose controller or index is gone go first, so the lock below finds a live index and
    // a new controller at a reused address cannot match an old entry. The list holds indexes
    // weakly: once the last user lets go, the next call builds a new one.
    std::erase_if(known_, [](const Known& k) { return !k.controller || k.index.expired(); });
    for (const Known& k : known_)
        if (k.controller.get() == &controller) return k.index.lock();
    auto index = std::make_shared<const ControllerIndex>(controller);
    known_.push_back({&controller, index});
    return index;
}

int ControllerIndex::parameterIndex(int hash) const {
    for (std::size_t i = 0; i < parameterHashes_.size(); ++i)
        if (parameterHashes_[i] == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace skraal::engine
