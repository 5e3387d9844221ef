#pragma once
// What one animator plays: its parameter values, the state of every layer, its copies of the state
// behaviours, and the root motion and look-at of the last evaluation.
#include <memory>
#include <set>
#include <vector>

#include "engine/animation/ControllerIndex.h"
#include "engine/animation/PoseBlender.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

namespace skraal::engine {

class AnimatorPlayback final : public platform::AnimatorDriver {
  public:
    // The controller's index comes from `indexes`, shared with the other animators of that controller.
    AnimatorPlayback(platform::Animator& owner, ControllerIndexes& indexes);
    ~AnimatorPlayback() override;

    // The value of a parameter of that kind (bools, ints and triggers are stored as numbers); null with a
    // warning, once per hash, when the controller has none.
    float* parameter(int hash, platform::ParameterKind kind) override;
    const float* parameter(int hash, platform::ParameterKind kind) const override;

    int layerCount() const override { return static_cast<int>(layers_.size()); }
    int layerIndex(std::string_view name) const override;
    float layerWeight(int layer) const override;
    void setLayerWeight(int layer, float weight) override;
    platform::AnimatorStateInfo currentInfo(int layer) const override;
    platform::AnimatorStateInfo nextInfo(int layer) const override;
    bool inTransition(int layer) const override;

    platform::Vector3 deltaPosition() const override { return deltaPosition_; }
    platform::Quaternion deltaRotation() const override { return deltaRotation_; }
    platform::Vector3 rootPosition() const override { return rootPosition_; }
    platform::Quaternion rootRotation() const override { return rootRotation_; }
    void setLookAt(platform::Vector3 position) override { lookAtPosition_ = position; }
    void setLookAtWeight(float weight) override { lookAtWeight_ = platform::mathf::clamp01(weight); }

    platform::Transform* bone(platform::HumanBodyBones bone) const override;
    const std::vector<platform::StateMachineBehaviour*>& behaviours() const override {
        return behaviourList_;
    }

    void evaluate(float deltaSeconds) override;

  private:
    struct StatePlay {
        int state = -1;
        float time = 0;
        float previousTime = 0;
        bool fresh = true;
    };
    struct LayerPlay {
        float weight = 1;
        StatePlay current;
        StatePlay next;
        bool transitioning = false;
        float elapsed = 0;
        float duration = 0;
    };
    struct CurveSum {
        int parameter;
        float sum;
        float weight;
    };

    const platform::AnimatorState& stateOf(int layer, int state) const;
    platform::AnimatorStateInfo info(int layer, const StatePlay& play) const;
    float clipLength(int layer, int state) const;
    void copyBehaviours();
    void enter(int layer, int state);
    void exit(int layer, int state);
    bool conditionsHold(const ControllerIndex::Transition& t);
    void startTransitions(int layer);
    void finishTransition(int layer);
    void advance(StatePlay& play, int layer, float dt);
    void sample(int layer, const StatePlay& play, float weight, float layerWeight);
    void moveRoot();
    void runIkPasses();
    // The object's behaviours, told of root motion and the IK pass, each with the callbacks its class
    // left to the empty defaults, which it is not called for again.
    struct Receiver {
        platform::Ref<platform::Behaviour> behaviour;
        bool moveLeftEmpty = false;
        bool ikLeftEmpty = false;
    };
    const std::vector<Receiver>& receivers();
    template <class Call>
    void tell(bool Receiver::*leftEmpty, const char* callback, Call&& call);
    void warnOnce(int hash, platform::ParameterKind kind) const;

    platform::Animator& owner_;
    const platform::AnimatorController* controller_;
    std::shared_ptr<const ControllerIndex> shared_;
    const ControllerIndex& index_;
    std::vector<float> values_;
    std::vector<LayerPlay> layers_;
    std::vector<std::unique_ptr<platform::Object>> ownedBehaviours_;
    // [layer][state] -> this animator's behaviours of that state.
    std::vector<std::vector<std::vector<platform::StateMachineBehaviour*>>> stateBehaviours_;
    std::vector<platform::StateMachineBehaviour*> behaviourList_;
    PoseBlender pose_;
    std::vector<CurveSum> curves_;
    bool started_ = false;

    platform::Vector3 motionPosition_;
    platform::Quaternion motionRotation_;
    platform::Vector3 deltaPosition_;
    platform::Quaternion deltaRotation_;
    platform::Vector3 rootPosition_;
    platform::Quaternion rootRotation_;

    platform::Vector3 lookAtPosition_;
    float lookAtWeight_ = 0;
    // The head's animated rotation before the look-at turned it, put back before the next pose.
    platform::Ref<platform::Transform> lookAtHead_;
    platform::Quaternion lookAtHeadRotation_;

    mutable std::vector<platform::Ref<platform::Transform>> bones_;
    mutable std::vector<bool> bonesResolved_;
    mutable std::set<int> warned_;
    bool receiversKnown_ = false;
    unsigned receiversVersion_ = 0;
    std::vector<Receiver> receivers_;
};

}  // namespace skraal::engine
