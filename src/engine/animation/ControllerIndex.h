#pragma once
// A controller with its names resolved: states, transitions and conditions by index. Names that resolve to
// nothing are reported as problems (the loader refuses such a file; a controller made in code skips them).
#include <string>
#include <vector>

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
    struct Layer {
        int defaultState = 0;
        std::vector<Transition> transitions;
    };

    explicit ControllerIndex(const platform::AnimatorController& controller);

    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<std::string>& problems() const { return problems_; }
    int parameterIndex(int hash) const;

  private:
    std::vector<Layer> layers_;
    std::vector<int> parameterHashes_;
    std::vector<std::string> problems_;
};

}  // namespace skraal::engine
