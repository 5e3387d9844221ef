#pragma once
// A controller with its names resolved: states, transitions and conditions by index, the states' name hashes
// and the parameters their clips' curves drive. Names that resolve to nothing are reported as problems (the
// loader refuses such a file; a controller made in code skips them). Every animator of a controller reads
// the same index (ControllerIndexes), so a crowd shares one copy of what it looks up each frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/animation/AnimatorController.h"

namespace skraal::engine {

class ControllerIndex {
  public:
    struct Condition {
        int parameter = -1;
        platform::ConditionMode mode = platform::ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        // -1 for any state.
        int from = -1;
        int to = -1;
        const platform::StateTransition* source = nullptr;
        std::vector<Condition> conditions;
    };
    struct State {
        int shortNameHash = 0;
        int fullPathHash = 0;
        // The clip the state played when the index was made, and the float parameter each of its curves
        // drives, in curve order (-1 for none).
        const platform::AnimationClip* clip = nullptr;
        std::vector<int> curveParameters;
    };
    struct Layer {
        int defaultState = 0;
        std::vector<Transition> transitions;
        std::vector<State> states;
    };

    explicit ControllerIndex(const platform::AnimatorController& controller);

    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<std::string>& problems() const { return problems_; }
    int parameterIndex(int hash) const;
    // The float parameter a clip's curve drives; -1 when the controller has no float of that name.
    int curveParameter(const platform::ParameterCurve& curve) const;

  private:
    std::vector<Layer> layers_;
    std::vector<int> parameterHashes_;
    std::vector<platform::ParameterKind> parameterKinds_;
    std::vector<std::string> problems_;
};

// One index per controller, shared by the animators playing it while any of them lives.
class ControllerIndexes {
  public:
    std::shared_ptr<const ControllerIndex> of(const platform::AnimatorController& controller);

  private:
    struct Known {
        platform::Ref<const platform::AnimatorController> controller;
        std::weak_ptr<const ControllerIndex> index;
    };
    std::vector<Known> known_;
};

}  // namespace skraal::engine
